#pragma once
// Where the command line's lines go: standard output or standard error, every
// text handed on at once, or a text kept in memory (for the tests). A text
// that cannot be written (a closed pipe, a full disk) is remembered.
#include <string>
#include <string_view>

class MessageOutput {
public:
    static MessageOutput standardOutput();
    static MessageOutput standardError();
    explicit MessageOutput(std::string& kept) : kept_(&kept) {}

    MessageOutput& operator<<(std::string_view text);
    bool failed() const { return failed_; }

private:
    explicit MessageOutput(int stream) : stream_(stream) {}

    int stream_ = -1;
    std::string* kept_ = nullptr;
    bool failed_ = false;
};
