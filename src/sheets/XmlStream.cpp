/*
 * Streams one part through expat in a single pass. ZipPackage::readPart inflates the part piece by
 * piece, and each piece goes to XML_Parse, which calls startElement, endElement and characterData.
 * These pass events to the handler through the one ParseState, which also records why parsing
 * stopped. Exceptions and the depth limit are noted there inside the callback and raised only
 * after expat has returned. A last empty call then tells expat that the document is complete,
 * unless the handler had enough before that.
 */
#include "sheets/XmlStream.h"

#include <expat.h>

#include <exception>
#include <memory>
#include <string>

namespace {

constexpr char namespaceSeparator = '\x01';  // no XML 1.0 document can hold it
// Far beyond any real token (Excel's longest text is 32767 characters), and small
// enough that expat's scanning of a token anew with every piece stays cheap.
constexpr XML_Index maxTokenBytes = XML_Index{1} << 20;
constexpr int maxDepth = 256;

// Expat joins namespace and local name with the separator: "urn:a\x01row" gives {"urn:a", "row"},
// and a plain "row" gives an empty namespace. Both views point into expat's own string, so a
// handler that keeps a name beyond its callback has to copy it.
XmlName splitName(const char* name) {
    const std::string_view whole(name);
    const std::size_t separator = whole.find(namespaceSeparator);
    if (separator == std::string_view::npos) return {{}, whole};
    return {whole.substr(0, separator), whole.substr(separator + 1)};
}

struct ParserFree {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

// What the callbacks share: the handler, the depth, and a failure raised
// inside a callback, kept to be raised again once expat has returned.
struct ParseState {
    XML_Parser parser = nullptr;
    const XmlEvents* events = nullptr;
    // Elements open at this moment; startElement raises it and endElement lowers it.
    int depth = 0;
    bool stopped = false;
    bool tooDeep = false;
    std::exception_ptr failure;
    // The line is taken inside the callback, while expat still stands at the event that failed.
    XML_Size failureLine = 0;

    void stop() {
        stopped = true;
        // XML_FALSE makes the stop final, not a pause. XML_Parse then reports an error status even
        // for a wanted stop, which is why parse looks at this state before it looks at the status.
        XML_StopParser(parser, XML_FALSE);
    }

    // Runs one handler call and then asks whether the handler is done. An exception must not
    // unwind through expat's C frames, so it is stored here and expat is stopped instead.
    template <class Call>
    void deliver(Call call) {
        if (stopped) return;  // expat may pass on an event or two after a stop
        try {
            call();
            if (events->done(events->handler)) stop();
        } catch (...) {
            failure = std::current_exception();
            failureLine = XML_GetCurrentLineNumber(parser);
            stop();
        }
    }
};

void startElement(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto& state = *static_cast<ParseState*>(data);
    if (state.stopped) return;
    // The 256th nested element is still delivered; the 257th stops the parser before the handler
    // hears of it.
    if (++state.depth > maxDepth) {
        state.tooDeep = true;
        state.failureLine = XML_GetCurrentLineNumber(state.parser);
        state.stop();
        return;
    }
    state.deliver([&] { state.events->start(state.events->handler, splitName(name), XmlAttributes(attributes)); });
}

void endElement(void* data, const XML_Char* name) {
    auto& state = *static_cast<ParseState*>(data);
    --state.depth;
    state.deliver([&] { state.events->end(state.events->handler, splitName(name)); });
}

void characterData(void* data, const XML_Char* text, int length) {
    auto& state = *static_cast<ParseState*>(data);
    state.deliver(
        [&] { state.events->text(state.events->handler, std::string_view(text, static_cast<std::size_t>(length))); });
}

std::string where(std::string_view partName, XML_Size line) {
    return std::string(partName) + ": line " + std::to_string(line) + ": ";
}

std::string expatErrorText(XML_Error code) {
#if XML_MAJOR_VERSION > 2 || (XML_MAJOR_VERSION == 2 && XML_MINOR_VERSION >= 4)
    if (code == XML_ERROR_AMPLIFICATION_LIMIT_BREACH) return "entities expand beyond the allowed limit";
#endif
    return XML_ErrorString(code);
}

}  // namespace

std::optional<std::string_view> XmlAttributes::find(std::string_view space, std::string_view local) const {
    // Expat's list alternates names and values and ends with a null pointer, hence the steps of
    // two. An attribute without a prefix has no namespace, so it is found with an empty space.
    for (const char** pair = pairs_; *pair; pair += 2)
        if (splitName(pair[0]).is(space, local)) return std::string_view(pair[1]);
    return std::nullopt;
}

void parseXmlEvents(const ZipPackage& package, std::string_view partName, const XmlEvents& events) {
    const std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreateNS(nullptr, namespaceSeparator));
    if (!parser) throw std::bad_alloc();
#ifdef XML_DTD
    // Expat's defaults, set here so that they stay whatever a later expat chooses.
    XML_SetBillionLaughsAttackProtectionMaximumAmplification(parser.get(), 100.0f);
    XML_SetBillionLaughsAttackProtectionActivationThreshold(parser.get(), 1u << 20);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
#endif
    // The callbacks reach this local through the user data pointer, so it has to live as long as
    // parsing goes on.
    ParseState state;
    state.parser = parser.get();
    state.events = &events;
    XML_SetUserData(parser.get(), &state);
    XML_SetElementHandler(parser.get(), startElement, endElement);
    XML_SetCharacterDataHandler(parser.get(), characterData);

    // Bytes given to expat so far. Less expat's current position, this is the length of the
    // unfinished token: with 1114112 bytes fed and a tag begun at byte 1000, 1113112 are pending,
    // more than the 1048576 allowed.
    XML_Index fed = 0;
    const auto parse = [&](std::string_view piece, bool last) {
        const XML_Status status =
            XML_Parse(parser.get(), piece.data(), static_cast<int>(piece.size()), last ? XML_TRUE : XML_FALSE);
        fed += static_cast<XML_Index>(piece.size());
        // The order of these checks matters: a stored exception and excessive depth also set
        // stopped, so testing stopped first would pass them off as a normal early end.
        if (state.failure) {
            try {
                std::rethrow_exception(state.failure);
            } catch (RunTimeError& error) {
                // The error is caught by reference, so the bare throw below raises the same object
                // with its longer detail. Errors of other numbers or types pass unchanged.
                if (error.number == errorNumber::badFileContent)
                    error.detail = where(partName, state.failureLine) + error.detail;
                throw;
            }
        }
        if (state.tooDeep)
            raiseError(errorNumber::badFileContent, Location::xmlTooDeep,
                       where(partName, state.failureLine) + "elements nested more than 256 deep");
        if (state.stopped) return false;
        if (status != XML_STATUS_OK) {
            const XML_Error code = XML_GetErrorCode(parser.get());
            raiseError(errorNumber::badFileContent, Location::xmlNotWellFormed,
                       where(partName, XML_GetCurrentLineNumber(parser.get())) + expatErrorText(code));
        }
        // Past the last event, expat holds the bytes of a token not yet ended.
        if (fed - XML_GetCurrentByteIndex(parser.get()) > maxTokenBytes)
            raiseError(errorNumber::badFileContent, Location::xmlTokenTooLong,
                       where(partName, XML_GetCurrentLineNumber(parser.get())) + "an XML token longer than 1 MiB");
        return true;
    };
    bool stopped = false;
    package.readPart(partName, [&](std::string_view piece) {
        stopped = !parse(piece, false);
        return !stopped;
    });
    // Without this call expat could not report a document that breaks off, such as one with an
    // element left open. After an early stop it is skipped, so the rest of the part is neither
    // read nor checked.
    if (!stopped) parse({}, true);
}
