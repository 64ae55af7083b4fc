#pragma once
// The rows of the number-format table tests: a value in a format code and the
// text a spreadsheet program showed for it, or the problem it reported.
#include <gtest/gtest.h>

#include <string_view>

#include "sheets/NumberFormat.h"

struct NumberCase {
    std::string_view code;
    double value;
    std::string_view shown;
};

// 15 March 2023, 9:05:30 in the 1900 system, as the fixture writes it.
inline constexpr double moment = 45000.37881944444;

inline void expectShown(const NumberCase& c, DateSystem dates) {
    const ShownValue shown = showNumber(c.value, c.code, dates);
    EXPECT_EQ(shown.text, c.shown) << "code " << c.code << " value " << c.value;
    EXPECT_EQ(shown.problem, ShownValue::Problem::none) << "code " << c.code << " value " << c.value;
}

struct ProblemCase {
    std::string_view code;
    double value;
    DateSystem dates;
    std::string_view shown;
    ShownValue::Problem problem;
};

inline void expectProblem(const ProblemCase& c) {
    const ShownValue shown = showNumber(c.value, c.code, c.dates);
    EXPECT_EQ(shown.text, c.shown) << "code " << c.code << " value " << c.value;
    EXPECT_EQ(shown.problem, c.problem) << "code " << c.code << " value " << c.value;
}
