#pragma once
// How the text files find a file by name: the folders of a name are used as
// typed; its own name (after the last '/') is matched without regard to the
// case of a to z.
#include <optional>
#include <string>

#include "platform/FileSystem.h"
#include "services/TextFileModes.h"

struct SplitName {
    std::string folder;  // up to and with the last '/', or empty
    std::string ownName;
};

SplitName splitName(const std::string& name);

// Opens the first spelling that exists: the exact one, else the capitals,
// else the first other case variant in byte order. "Not found" when none does.
platform::OpenedFile openMatching(const SplitName& name, platform::OpenedFile (*open)(const std::string&));

struct FoundSpelling {
    std::optional<std::string> path;  // nothing: no spelling exists
    platform::Entry entry;            // what is at the path found
    platform::FileFailure failure;
};

// The same order for an entry of any kind, a link itself included (not followed).
FoundSpelling findSpelling(const SplitName& name);

// Where a file to be written goes: the file its name leads to (any spelling of
// its own name, or the name exactly), links followed. A folder, another user's
// link or a loop of links is raised.
struct WriteTarget {
    enum class Kind { newFile, existingFile, device };
    std::string path;
    Kind kind;
    platform::Entry entry;  // what is there: the one look the target takes
};
WriteTarget writeTarget(const std::string& name, TextFileSpelling spelling);
