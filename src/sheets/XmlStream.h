#pragma once
// One XML part of a package, parsed by expat as it inflates: a large sheet
// never sits whole in memory. Guards: entity expansion bounded (expat's
// protection against amplification, external entities never loaded), no
// token (a tag, a comment) longer than 1 MiB, elements nested at most 256 deep.
//
// A handler has start(name, attributes), end(name) and text(piece), and may
// have done(), true when it needs nothing more of the part. Text comes in
// pieces of any size. A handler that finds content it cannot take raises
// error 13 with a short detail; the part's name and the line are put before it.
#include <cstddef>
#include <optional>
#include <string_view>

#include "sheets/ZipPackage.h"

// An element's or attribute's name: its namespace (empty for none) and its local name.
struct XmlName {
    std::string_view space;
    std::string_view local;

    bool is(std::string_view inSpace, std::string_view localName) const {
        return local == localName && space == inSpace;
    }
};

class XmlAttributes {
public:
    explicit XmlAttributes(const char** pairs) : pairs_(pairs) {}
    std::optional<std::string_view> find(std::string_view space, std::string_view local) const;

private:
    const char** pairs_;
};

// A handler seen through plain functions, for the one parsing routine.
struct XmlEvents {
    void* handler;
    void (*start)(void*, const XmlName&, const XmlAttributes&);
    void (*end)(void*, const XmlName&);
    void (*text)(void*, std::string_view);
    bool (*done)(void*);
};

void parseXmlEvents(const ZipPackage& package, std::string_view partName, const XmlEvents& events);

template <class Handler>
void parseXmlPart(const ZipPackage& package, std::string_view partName, Handler& handler) {
    const XmlEvents events{
        &handler,
        [](void* h, const XmlName& name, const XmlAttributes& attributes) {
            static_cast<Handler*>(h)->start(name, attributes);
        },
        [](void* h, const XmlName& name) { static_cast<Handler*>(h)->end(name); },
        [](void* h, std::string_view piece) { static_cast<Handler*>(h)->text(piece); },
        [](void* h) {
            if constexpr (requires(const Handler& x) { x.done(); }) {
                return static_cast<const Handler*>(h)->done();
            } else {
                return false;
            }
        },
    };
    parseXmlEvents(package, partName, events);
}
