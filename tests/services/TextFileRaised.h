/*
 * Turns a raised RunTimeError into an optional value, which IsError compares by number and
 * location and PrintTo describes in messages; exceptions of other types pass through to the test.
 */
#pragma once
// Runs a step that must fail and gives the error it raised.
#include <gtest/gtest.h>

#include <optional>

#include "services/RunTimeError.h"

template <class Step>
std::optional<RunTimeError> raisedBy(Step&& step) {
    try {
        step();
    } catch (const RunTimeError& error) {
        return error;
    }
    return std::nullopt;
}

MATCHER_P2(IsError, number, location, "") {
    return arg.has_value() && arg->number == number && arg->location == location;
}

inline void PrintTo(const std::optional<RunTimeError>& error, std::ostream* out) {
    if (!error) *out << "no error";
    else *out << "error " << error->number << " at " << static_cast<int>(error->location);
}
