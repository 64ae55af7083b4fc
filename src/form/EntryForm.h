#pragma once
// The coloured entry form of one conversion, its closing report and the question.
#include "conversion/Conversion.h"
#include "conversion/ConversionSettings.h"
#include "conversion/ScaleTable.h"
#include "services/Console.h"

class EntryForm {
public:
    explicit EntryForm(Console& console) : console_(console) {}

    // Draws the form and takes the base name, the built-in scale and the X and Y answers.
    void fill(ConversionSettings& settings, const ScaleTable& table);

    // Rows 17 and 19 (and 21 when cells lay outside the grid); leaves the cursor at row 22, column 1.
    void showReport(const ConversionResult& result);

    // True only for the answer "y" or "Y", whole and exact.
    bool askForAnother();

private:
    void at(int row, int column, int foreground);
    void eraseLongEcho(std::size_t length);

    Console& console_;
};
