#include "services/RunTimeError.h"

void raiseError(int number, Location location) {
    throw RunTimeError{number, location};
}
