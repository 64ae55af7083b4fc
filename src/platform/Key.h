#pragma once
// One key as the keyboard gives it to the line editor. A foreign key is a
// character the line editor cannot take (one outside printable ASCII): it
// sounds the bell.
struct Key {
    enum class Kind { printable, backspace, left, escape, enter, foreign, ignored };
    Kind kind = Kind::ignored;
    unsigned char byte = 0;  // the character of a printable key

    friend bool operator==(const Key&, const Key&) = default;
};
