/*
 * Appends each text to the kept string or hands it to a standard stream; after one failed write,
 * later texts are dropped.
 */
#include "commandline/MessageOutput.h"

#include "platform/FileSystem.h"

MessageOutput MessageOutput::standardOutput() { return MessageOutput(1); }

MessageOutput MessageOutput::standardError() { return MessageOutput(2); }

MessageOutput& MessageOutput::operator<<(std::string_view text) {
    if (kept_) {
        kept_->append(text);
    } else if (!failed_ && platform::writeToStandardStream(stream_, text)) {
        failed_ = true;
    }
    return *this;
}
