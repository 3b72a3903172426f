/*
 * Vets an address by text alone, without parsing or changing it. The scheme is matched first, then
 * the character after it is checked, and last the full string is scanned for bytes that are
 * refused anywhere.
 */
#include "platform/device/UrlPolicy.h"

#include <cstddef>

namespace engine {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

bool hasForbiddenByte(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, because where char is signed a UTF-8 byte such as 0xC3 would be negative and
        // count as below 0x20.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F || byte == ' ' || byte == '\\') {
            return true;
        }
        // U+0080..U+009F arrive as C2 80..C2 9F; some terminals and launchers act on them.
        if (byte == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

bool isOpenableUrl(std::string_view url) {
    std::string_view rest;
    if (startsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (startsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    // A host is needed; "http:///path" or "http://?x" opens nothing sensible.
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') {
        return false;
    }
    return !hasForbiddenByte(url);
}

} // namespace engine
