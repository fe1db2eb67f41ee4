#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
struct Size;
}

/// Reads, builds and stores JSON. Nothing here fails on bad input: a getter gives its default for
/// a missing member, a member of another kind or a value that is no object, and never converts.
class BVJson {
public:
    using Document = rapidjson::Document;
    using Value = rapidjson::Value;

    static const Value kEmptyArray;
    static const Value kEmptyObject;

    /// A document whose root is an empty object.
    static Document document();
    static Value array();
    static Value object();

    /// Text that nests deeper than any of our formats could is refused like any other bad text.
    static bool parse(const std::string& text, Document& document);
    /// A relative path names an asset.
    static bool parseFile(const std::string& path, Document& document);

    /// A number that JSON cannot express (NaN, infinity) is written as null.
    static std::string toString(const Value& value, bool pretty = false);
    /// Replaces the file whole or not at all, and says which.
    static bool save(const Document& document, const std::string& path);

    static bool getBool(const Value& object, std::string_view key, bool fallback = false);
    static int getInt(const Value& object, std::string_view key, int fallback = 0);
    static std::int64_t getLong(const Value& object, std::string_view key, std::int64_t fallback = 0);
    static float getFloat(const Value& object, std::string_view key, float fallback = 0);
    static double getDouble(const Value& object, std::string_view key, double fallback = 0);
    static std::string getString(const Value& object, std::string_view key, const std::string& fallback = {});
    /// Points into the document.
    static const char* getStringConst(const Value& object, std::string_view key, const char* fallback = "");
    /// Reads a string such as "1280;720".
    static engine::Size getSize(const Value& object, std::string_view key, const engine::Size& fallback);

    /// The member itself, or kEmptyObject / kEmptyArray: always safe to walk.
    static const Value& getObject(const Value& object, std::string_view key);
    static const Value& getArray(const Value& object, std::string_view key);

    /// Elements of another kind are skipped.
    static std::vector<std::string> getStringVector(const Value& object, std::string_view key);
    static std::vector<int> getIntVector(const Value& object, std::string_view key);
    static std::vector<float> getFloatVector(const Value& object, std::string_view key);

    static bool exists(const Value& object, std::string_view key);
    static bool hasBool(const Value& object, std::string_view key);
    static bool hasNumber(const Value& object, std::string_view key);
    static bool hasString(const Value& object, std::string_view key);
    /// These two are also true for a null member; walk it through getObject or getArray.
    static bool hasObject(const Value& object, std::string_view key);
    static bool hasArray(const Value& object, std::string_view key);
    /// Follows member names and array indices separated by "/", such as "kits/0/name".
    static bool existsPath(const Value& root, const std::string& path);

    /// Adds a member to `object`, even when it has one of that key. `content` is a bool, a number,
    /// a string, a C string with or without a length (all copied), or a Value, which is left null.
    template <class... Content>
    static void set(Document& document, Value& object, const std::string& key, Content&&... content) {
        object.AddMember(make(document, key).Move(), make(document, content...).Move(),
                         document.GetAllocator());
    }
    /// The same on the root, which must be an object.
    template <class... Content>
    static void set(Document& document, const std::string& key, Content&&... content) {
        set(document, static_cast<Value&>(document), key, content...);
    }

    /// Adds an element, of any kind that `set` takes, at the end of `array`.
    template <class First, class... Rest>
    static void append(Document& document, Value& array, First&& first, Rest&&... rest) {
        array.PushBack(make(document, first, rest...).Move(), document.GetAllocator());
    }
    /// The same on the root, which must be an array.
    template <class Content>
    static void append(Document& document, Content&& content) {
        append(document, static_cast<Value&>(document), content);
    }
    static void append(Document& document, const char* text, unsigned length) {
        append(document, static_cast<Value&>(document), text, length);
    }

private:
    static Value make(Document&, bool value) { return Value(value); }
    static Value make(Document&, int value) { return Value(value); }
    static Value make(Document&, long value) { return Value(std::int64_t{value}); }
    static Value make(Document&, long long value) { return Value(std::int64_t{value}); }
    static Value make(Document&, double value) { return Value(value); }
    static Value make(Document&, Value& value) { return std::move(value); }
    static Value make(Document& document, const std::string& text);
    static Value make(Document& document, const char* text);
    static Value make(Document& document, const char* text, unsigned length);
};
