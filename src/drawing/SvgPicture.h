#pragma once
// A picture of exactly what a drawing holds, for a browser: every TEXT at its
// insertion point with its height, every LINE, black on white, Y pointing up
// as in CAD, the view fitted to the drawing's extents with a small margin.
#include "drawing/DrawingRecord.h"
#include "services/TextFile.h"

// The record must have kept its entities. UTF-8 lines ended by LF.
void writeSvgPicture(TextFile& picture, const DrawingRecord& record);
