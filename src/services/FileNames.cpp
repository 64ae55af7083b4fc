/*
 * Finds the file a typed name stands for and settles where a write goes. trySpellings runs the
 * search and hands each candidate path to a callback; openMatching opens the candidates,
 * findSpelling only looks at them, and both keep their result in a captured variable. writeTarget
 * starts from the spelling found, or from the name itself, and follows symbolic links step by step
 * until it reaches a place to write or raises an error.
 */
#include "services/FileNames.h"

#include <algorithm>
#include <string_view>

#include "services/AsciiCase.h"
#include "services/FailureTables.h"
#include "services/RunTimeError.h"

namespace {

constexpr int maxLinksFollowed = 40;

// Only this failure lets the search go on; access denied, say, ends it and is reported for that
// spelling.
bool notFound(const platform::FileFailure& failure) {
    return failure.kind == platform::FileFailure::Kind::systemFailure &&
           failure.code == platform::systemFailureCode::fileNotFound;
}

// Tries the spellings in their order until try gives true; the listing of the
// folder is read only when the exact name and the capitals found nothing.
template <class Try>
platform::FileFailure trySpellings(const SplitName& name, Try tryName) {
    // An empty failure means only that no listing failed, not that a file was found. A name that
    // ends in '/' has no own name to vary, so it gets one try.
    if (tryName(name.folder + name.ownName) || name.ownName.empty()) return {};
    const std::string upper = asciiCapitals(name.ownName);
    if (upper != name.ownName && tryName(name.folder + upper)) return {};
    platform::FolderListing listing = platform::listFolder(name.folder);
    if (listing.failure) return listing.failure;
    // Sorted, so that the choice among several variants does not depend on the order of the
    // listing.
    std::sort(listing.names.begin(), listing.names.end());
    for (const std::string& other : listing.names) {
        if (other == name.ownName || other == upper || !sameIgnoringAsciiCase(other, name.ownName)) continue;
        if (tryName(name.folder + other)) return {};
    }
    return {};
}

}  // namespace

SplitName splitName(const std::string& name) {
    const auto slash = name.rfind('/');
    if (slash == std::string::npos) return {"", name};
    return {name.substr(0, slash + 1), name.substr(slash + 1)};
}

platform::OpenedFile openMatching(const SplitName& name, platform::OpenedFile (*open)(const std::string&)) {
    platform::OpenedFile opened;
    const platform::FileFailure failure = trySpellings(name, [&](const std::string& path) {
        opened = open(path);
        return !notFound(opened.failure);
    });
    // After a failed listing the last attempt says just "not found", so the listing's failure is
    // given instead.
    if (failure) return {platform::FileHandle(), failure};
    return opened;
}

FoundSpelling findSpelling(const SplitName& name) {
    FoundSpelling found;
    const platform::FileFailure failure = trySpellings(name, [&](const std::string& path) {
        const platform::Entry entry = platform::entryAt(path);
        if (entry.failure) {
            found.failure = entry.failure;
            // True stops the search: a failed look must not pass for a missing file.
            return true;
        }
        if (entry.kind == platform::Entry::Kind::missing) return false;
        found.path = path;
        found.entry = entry;
        return true;
    });
    if (failure && !found.failure) found.failure = failure;
    return found;
}

WriteTarget writeTarget(const std::string& name, TextFileSpelling spelling) {
    std::string path = name;
    // The entry already looked at, so that no name is examined twice.
    std::optional<platform::Entry> known;
    if (spelling == TextFileSpelling::anyCase) {
        const FoundSpelling found = findSpelling(splitName(name));
        if (found.failure) raiseFailure(found.failure, Location::openForWriting);
        // A new drawing gets exactly the name it was given.
        path = found.path.value_or(name);
        if (found.path) known = found.entry;
    }
    for (int linksFollowed = 0;; ++linksFollowed) {
        const platform::Entry entry = known ? *known : platform::entryAt(path);
        // The first look holds for the first path only; after a link the new path needs its own.
        known.reset();
        if (entry.failure) raiseFailure(entry.failure, Location::openForWriting);
        switch (entry.kind) {
        case platform::Entry::Kind::missing:
            return {path, WriteTarget::Kind::newFile, entry};
        case platform::Entry::Kind::regularFile:
            return {path, WriteTarget::Kind::existingFile, entry};
        case platform::Entry::Kind::other:
            return {path, WriteTarget::Kind::device, entry};
        case platform::Entry::Kind::folder:
            raiseError(errorNumber::accessDenied, Location::openForWriting);
        case platform::Entry::Kind::symbolicLink: {
            // Another user's link (in a shared folder, say) could aim the drawing at any file.
            if (!entry.ownedByUserOrRoot) raiseError(errorNumber::accessDenied, Location::foreignLink);
            // A descriptor's link (/dev/stdout on a pipe) names no path, but leads to the device.
            if (platform::leadsToDevice(path)) return {path, WriteTarget::Kind::device, entry};
            // Ends a loop of links: 40 are followed, the 41st raises.
            if (linksFollowed == maxLinksFollowed) raiseError(errorNumber::systemFailure, Location::openForWriting);
            const platform::LinkTarget target = platform::linkTarget(path);
            if (target.failure) raiseFailure(target.failure, Location::openForWriting);
            // The next round looks at the target afresh, its owner too if it is a link; a missing
            // target becomes the new file.
            path = target.path;
            break;
        }
        }
    }
}
