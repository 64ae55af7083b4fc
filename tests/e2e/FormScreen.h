#pragma once
// The form's rows as they should read, for comparing with the pane.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "services/RunTimeError.h"

// The row as it should read: blanks with texts at their columns.
std::string expectedRow(const std::vector<std::pair<int, std::string>>& pieces = {});

// The report's X: the running X after columns of the given widths in
// characters, each step rounded to single: single(single(x + single(9u)) + ...).
std::string runningX(float upperLeftX, std::initializer_list<int> characters);

// All 25 rows at the question after a conversion with the default positions:
// the names as the form shows them, the report's X and Y as they read.
std::vector<std::string> screenAtQuestion(const std::string& listingShown, const std::string& drawingShown,
                                          const std::string& lowerRightX, const std::string& lowerRightY);

// The error report's line as a log of the screen holds it, without the blank that ends it.
std::string errorLine(int number, Location location);
