/*
 * Trims, searches, splits, fills and converts text. Most of it works on bytes in plain C++, while
 * the case conversions call a Java helper through JNI, and so do the query functions built on
 * them. Number parsing goes through one strict conversion that the tests and the getters share. No
 * state is kept between calls.
 */
#include "brenlib/Misc/BVString.h"

#include <boost/lexical_cast/try_lexical_convert.hpp>
#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <optional>

#include "brenlib/Misc/BVDebug.h"
#include "engine/Jni.h"
#include "engine/Utf8.h"

namespace {

constexpr const char* kJavaClass = "com/brenvikstudios/brenlib/helpers/StringHelper";
// U+02AF, the end of the IPA block, is the last character still taken as Latin.
constexpr char32_t kFirstNonLatinCharacter = 0x2B0;

template <class Number>
std::optional<Number> toNumber(const std::string& text) {
    Number number{};
    // The whole text must convert, so "12a", " 12" and an empty text give nothing. "1e3" converts
    // to a double but not to an int.
    if (!boost::conversion::try_lexical_convert(text, number)) return std::nullopt;
    return number;
}

}  // namespace

void BVString::trim(std::string& text, const std::string& characters) {
    // When nothing else is found, npos + 1 is 0 and all of it goes.
    text.erase(text.find_last_not_of(characters) + 1);
    text.erase(0, text.find_first_not_of(characters));
}

std::string BVString::trimmed(const std::string& text, const std::string& characters) {
    std::string copy = text;
    trim(copy, characters);
    return copy;
}

bool BVString::contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

bool BVString::startsWith(const std::string& text, const std::string& prefix) {
    return text.starts_with(prefix);
}

bool BVString::endsWith(const std::string& text, const std::string& suffix) {
    return text.ends_with(suffix);
}

void BVString::replace(std::string& text, const std::string& what, const std::string& with) {
    // The result is built apart from `text`, so `what` or `with` may refer to the same string.
    text = replacing(text, what, with);
}

std::string BVString::replacing(const std::string& text, const std::string& what, const std::string& with) {
    // An empty `what` would be found at every position without moving `from` on, and the loop
    // would never end.
    if (what.empty()) return text;
    std::string result;
    std::size_t from = 0;
    // Searching resumes behind the match: replacing "aa" by "b" in "aaa" gives "ba".
    for (std::size_t at; (at = text.find(what, from)) != std::string::npos; from = at + what.size()) {
        result.append(text, from, at - from).append(with);
    }
    return result.append(text, from);
}

std::vector<std::string> BVString::split(const std::string& text, char separator) {
    // Starting with one piece keeps `back()` valid and makes an empty text yield one empty piece;
    // "a,,b" yields "a", "" and "b".
    std::vector<std::string> pieces(1);
    for (const char c : text) {
        if (c == separator) {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

std::string BVString::captureStringArguments(std::string text, const std::vector<std::string>& arguments) {
    // Each pass also sees what earlier ones inserted: "{0}" with the arguments "{1}" and "x" ends
    // as "x".
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        replace(text, "{" + std::to_string(i) + "}", arguments[i]);
    }
    return text;
}

std::vector<std::string> BVString::untilNull(std::initializer_list<const char*> texts) {
    // The cut comes before the strings are built, as a std::string must not be constructed from a
    // null pointer.
    return {texts.begin(), std::find(texts.begin(), texts.end(), nullptr)};
}

std::string BVString::uuid() {
    // Each call has its own generator, so threads share none.
    return boost::uuids::to_string(boost::uuids::random_generator()());
}

bool BVString::isNumber(const std::string& text) {
    return toNumber<double>(text).has_value();
}

bool BVString::isInteger(const std::string& text) {
    return toNumber<int>(text).has_value();
}

int BVString::getInt(const std::string& text) {
    // A 0 may also be the number itself; `isInteger` tells the two apart.
    return toNumber<int>(text).value_or(0);
}

float BVString::getFloat(const std::string& text) {
    return toNumber<float>(text).value_or(0);
}

std::string BVString::toString(const void* pointer) {
    return brenlib::formatString("%#zx", reinterpret_cast<std::size_t>(pointer));
}

bool BVString::hasNonLatinCharacter(const std::string& text) {
    // A malformed byte decodes as U+FFFD, which is not Latin either.
    for (std::string_view rest = text; !rest.empty();) {
        // `takeFirst` also shortens `rest`, which ends the loop. "é" (U+00E9) passes as Latin, "Ж"
        // (U+0416) does not.
        if (engine::utf8::takeFirst(rest) >= kFirstNonLatinCharacter) return true;
    }
    return false;
}

std::string BVString::lowercased(const std::string& text) {
    return engine::jni::callStatic<std::string>(kJavaClass, "toLower", text);
}

std::string BVString::uppercased(const std::string& text) {
    return engine::jni::callStatic<std::string>(kJavaClass, "toUpper", text);
}

std::string BVString::normalizeForQuery(const std::string& text) {
    // Only spaces are trimmed; tabs and line breaks at the ends stay.
    return lowercased(trimmed(text, " "));
}

bool BVString::queryMatches(const std::string& text, const std::string& query) {
    // Each comparison makes two calls into Java, which adds up over a long list.
    return contains(normalizeForQuery(query), normalizeForQuery(text));
}
