#pragma once
// The HEADER and TABLES sections that make a drawing complete in itself:
// written before the ENTITIES section header, they define the layer and the
// text style the entities name and give the extents for "zoom to extents".
#include <optional>
#include <string_view>

#include "drawing/DrawingRecord.h"
#include "drawing/DxfWriter.h"

// The layer is the writer's; the units, when given, are the header's $INSUNITS code.
void writeStandaloneSections(DxfWriter& writer, const DrawingExtents& extents, std::string_view textStyleName,
                             std::optional<std::int16_t> insertionUnits = std::nullopt);
