#pragma once

#include <initializer_list>
#include <string>
#include <vector>

/// Operations on UTF-8 text. They work on bytes, except the case conversions, which the Java side
/// does so that every script follows the platform's rules. Any thread.
class BVString {
public:
    /// Removes the bytes that occur in `characters` from both ends.
    static void trim(std::string& text, const std::string& characters);
    static std::string trimmed(const std::string& text, const std::string& characters);

    static bool contains(const std::string& text, const std::string& part);
    static bool startsWith(const std::string& text, const std::string& prefix);
    static bool endsWith(const std::string& text, const std::string& suffix);

    /// Replaces every occurrence from left to right; inserted text is not searched again.
    static void replace(std::string& text, const std::string& what, const std::string& with);
    static std::string replacing(const std::string& text, const std::string& what, const std::string& with);

    /// Always one piece more than there are separators, empty pieces included.
    static std::vector<std::string> split(const std::string& text, char separator);

    /// Fills "{0}", "{1}", ... with the arguments, one after the other. A placeholder without an
    /// argument stays.
    static std::string captureStringArguments(std::string text, const std::vector<std::string>& arguments);
    /// The same with C strings, which end at the first null pointer if there is one.
    template <class... Rest>
    static std::string captureStringArguments(std::string text, const char* first, Rest... rest) {
        return captureStringArguments(std::move(text), untilNull({first, rest...}));
    }

    /// A random (version 4) UUID in lower case.
    static std::string uuid();

    /// These read the whole text; the getters give 0 for anything else.
    static bool isNumber(const std::string& text);
    static bool isInteger(const std::string& text);
    static int getInt(const std::string& text);
    static float getFloat(const std::string& text);

    static std::string toString(const void* pointer);

    /// True for any character beyond the Latin and IPA blocks, and for invalid UTF-8.
    static bool hasNonLatinCharacter(const std::string& text);

    /// Empty when the Java side cannot be reached.
    static std::string lowercased(const std::string& text);
    static std::string uppercased(const std::string& text);

    /// Lower case, without surrounding blanks.
    static std::string normalizeForQuery(const std::string& text);
    /// Whether the normalised `text` occurs in the normalised `query`.
    static bool queryMatches(const std::string& text, const std::string& query);

private:
    static std::vector<std::string> untilNull(std::initializer_list<const char*> texts);
};
