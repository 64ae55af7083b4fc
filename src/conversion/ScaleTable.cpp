/*
 * Holds the scale texts in a fixed array and hands them out by reference, so a result is valid
 * only while the table lives.
 */
#include "conversion/ScaleTable.h"

#include "services/RunTimeError.h"

ScaleTable::ScaleTable() {
    constexpr int halfScale = 1;
    entries_[static_cast<int>(ScaleAttribute::MenuName)][halfScale] = "HALF SCALE";
    entries_[static_cast<int>(ScaleAttribute::Height)][halfScale] = ".125";
    entries_[static_cast<int>(ScaleAttribute::Value2)][halfScale] = ".25";
    entries_[static_cast<int>(ScaleAttribute::Value3)][halfScale] = ".375";
    entries_[static_cast<int>(ScaleAttribute::ScaleDivisor)][halfScale] = "24";
}

const std::string& ScaleTable::entry(ScaleAttribute attribute, int scaleNumber) const {
    // The scale number can come from a typed answer, so it is checked before it indexes the array.
    if (scaleNumber < 0 || scaleNumber >= scaleCount) raiseError(errorNumber::argumentOutOfRange, Location::scaleEntry);
    return entries_[static_cast<int>(attribute)][scaleNumber];
}
