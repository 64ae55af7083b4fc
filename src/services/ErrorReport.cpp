/*
 * Builds the report as one string and writes it through the console's single-character step.
 */
#include "services/ErrorReport.h"

#include <string>

#include "services/NumberText.h"

void reportRunTimeError(Console& console, const RunTimeError& error) {
    // Set before the line end, as a scroll fills the new row with these colours.
    console.setColours(7, 0);
    console.newLine();
    const std::string report = "Error" + formatNumber(static_cast<Extended>(error.number)) + " at pgm-ctr:" +
                               formatNumber(static_cast<Extended>(static_cast<int>(error.location)));
    for (char c : report) console.writeCharacter(static_cast<unsigned char>(c));
}
