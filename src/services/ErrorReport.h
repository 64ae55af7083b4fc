#pragma once
// The one-line report of a run-time error on the console.
#include "services/Console.h"
#include "services/RunTimeError.h"

// Colours 7 on 0, a line end, then "Error", the number, " at pgm-ctr:" and the
// location, character by character without the fit test; no line end after.
void reportRunTimeError(Console& console, const RunTimeError& error);
