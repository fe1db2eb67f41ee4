/*
 * Converts text between UTF-8 and UTF-16 one character at a time, putting U+FFFD where the input
 * is malformed instead of failing. toUtf16 decodes with takeFirst, and fromUtf16 encodes with
 * append. Both directions share one table of smallest characters, which exposes overlong forms in
 * decoding and picks the length in encoding.
 */
#include "engine/Utf8.h"

#include <bit>

namespace engine::utf8 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kHighSurrogate = 0xD800;
constexpr char32_t kLowSurrogate = 0xDC00;
constexpr char32_t kFirstAstral = 0x10000;
constexpr char32_t kLast = 0x10FFFF;
/// The smallest character that needs 2, 3 and 4 bytes.
constexpr char32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, kFirstAstral};

bool isSurrogate(char32_t character) {
    return (character & ~0x7FFu) == kHighSurrogate;
}

}  // namespace

char32_t takeFirst(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    // Only the lead byte goes until the whole sequence has proved valid, so after an error
    // decoding resumes at the very next byte.
    text.remove_prefix(1);
    const size_t length = std::countl_one(lead);
    if (length == 0) return lead;
    // A single leading one marks a continuation byte, which cannot begin a character.
    if (length == 1 || length > 4 || text.size() < length - 1) return kReplacement;

    char32_t character = lead & (0x7F >> length);
    for (const unsigned char byte : text.substr(0, length - 1)) {
        if ((byte & 0xC0) != 0x80) return kReplacement;
        character = character << 6 | (byte & 0x3F);
    }
    // Refuses overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must reach.
    if (character < kSmallestOfLength[length] || character > kLast || isSurrogate(character))
        return kReplacement;
    text.remove_prefix(length - 1);
    return character;
}

void append(std::string& text, char32_t character) {
    int following = 0;
    while (following < 3 && character >= kSmallestOfLength[following + 2]) ++following;
    // The cast below keeps the low byte: for U+20AC `following` is 2, 0xFF80 >> 2 ends in E0, and
    // the lead becomes E2.
    const unsigned lead = following == 0 ? 0 : 0xFF80u >> following;
    text += static_cast<char>(lead | character >> 6 * following);
    while (following-- > 0) text += static_cast<char>(0x80 | (character >> 6 * following & 0x3F));
}

std::u16string toUtf16(std::string_view text) {
    std::u16string units;
    while (!text.empty()) {
        const char32_t character = takeFirst(text);
        if (character < kFirstAstral) {
            units += static_cast<char16_t>(character);
        } else {
            units += static_cast<char16_t>(kHighSurrogate + ((character - kFirstAstral) >> 10));
            // 0x10000 has no low ten bits, so nothing need be subtracted here: U+1F600 gives D83D
            // DE00.
            units += static_cast<char16_t>(kLowSurrogate + (character & 0x3FF));
        }
    }
    return units;
}

std::string fromUtf16(std::u16string_view text) {
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t character = text[i];
        const bool paired = (character & ~0x3FFu) == kHighSurrogate && i + 1 < text.size() &&
                            (text[i + 1] & ~0x3FFu) == kLowSurrogate;
        if (paired) character = kFirstAstral + ((character & 0x3FF) << 10 | (text[++i] & 0x3FF));
        append(bytes, isSurrogate(character) ? kReplacement : character);
    }
    return bytes;
}

}  // namespace engine::utf8
