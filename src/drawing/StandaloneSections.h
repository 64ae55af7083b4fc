#pragma once
// The HEADER and TABLES sections that make a drawing complete in itself:
// written before the ENTITIES section header, they define the layer and the
// text style the entities name and give the extents for "zoom to extents".
#include <string_view>

#include "drawing/DrawingRecord.h"
#include "drawing/DxfWriter.h"

void writeStandaloneSections(DxfWriter& writer, const DrawingExtents& extents, std::string_view textStyleName);
