/*
 * Throws a RunTimeError by value; the short form leaves its detail empty.
 */
#include "services/RunTimeError.h"

#include <utility>

void raiseError(int number, Location location) { throw RunTimeError{number, location, {}}; }

void raiseError(int number, Location location, std::string detail) {
    throw RunTimeError{number, location, std::move(detail)};
}
