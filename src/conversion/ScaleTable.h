#pragma once
// The built-in drawing scales: texts by attribute and scale number; only scale 1 is filled.
#include <array>
#include <string>

enum class ScaleAttribute { MenuName = 0, Height = 1, Value2 = 2, Value3 = 3, ScaleDivisor = 4 };

class ScaleTable {
public:
    static constexpr int attributeCount = 5;
    static constexpr int scaleCount = 2;  // scale numbers 0 (never filled) and 1

    ScaleTable();
    // A scale number outside 0..1 is error 5.
    const std::string& entry(ScaleAttribute attribute, int scaleNumber) const;

private:
    std::array<std::array<std::string, scaleCount>, attributeCount> entries_;
};
