#pragma once

#include <string>
#include <string_view>

namespace engine::utf8 {

/// Takes the first character off `text`, which must not be empty. A malformed byte gives U+FFFD.
char32_t takeFirst(std::string_view& text);
void append(std::string& text, char32_t character);

std::u16string toUtf16(std::string_view text);
std::string fromUtf16(std::u16string_view text);

}  // namespace engine::utf8
