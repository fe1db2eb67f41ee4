/*
 * Reads JSON through getters that fall back instead of failing, and writes it to a string or a
 * file. The getters rest on `find`, which checks that it was given an object and, in its longer
 * form, that the member has the wanted kind, since rapidjson's own accessors assert on both.
 * Parsing first measures how deep the text nests, before any recursion starts. Writing goes
 * through FiniteWriter, into memory for `toString` and through FileStream for `save`. New strings
 * are copied into the allocator of the document they are made for.
 */
#include "brenlib/Misc/BVJson.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <array>
#include <cmath>
#include <cstdio>

#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVFile.h"
#include "brenlib/Misc/BVString.h"
#include "engine/FileUtils.h"
#include "engine/Geometry.h"

namespace {

using Value = BVJson::Value;
using KindTest = bool (Value::*)() const;

/// Parsing, copying and writing all recurse once per level.
constexpr int kMaxNesting = 256;

/// The length of `text` up to the bracket that nests too deep, if there is one.
std::size_t lengthWithinNestingLimit(std::string_view text) {
    // A text of 257 opening brackets reaches depth 257 at index 256, so 256 is returned and the
    // parser sees only unclosed brackets. With 256 matched pairs the whole length is returned.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            inString = !inString;
        } else if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets behind it are still taken as text.
            if (c == '\\') ++i;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxNesting) return i;
        } else if (c == ']' || c == '}') {
            // A stray closing bracket can take the depth below zero. That does no harm, since the
            // parser stops at that bracket and never reaches what follows.
            --depth;
        }
    }
    return text.size();
}

/// The stock writers give up at the first NaN, which would cut a saved file short.
template <class Writer>
struct FiniteWriter : Writer {
    using Writer::Writer;
    // Accept is a template over its handler, so this hides the base function without being
    // virtual. The writer must therefore be passed as a FiniteWriter; through a reference to its
    // base, NaN would reach the stock version.
    bool Double(double number) { return std::isfinite(number) ? Writer::Double(number) : Writer::Null(); }
};

template <class Writer>
std::string write(const Value& value) {
    rapidjson::StringBuffer buffer;
    FiniteWriter<Writer> writer(buffer);
    value.Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}

/// Takes a writer's text to a file block by block, so that a large catalog is never held twice.
class FileStream {
public:
    using Ch = char;

    explicit FileStream(const std::string& path) : _file(path) {}

    void Put(char c) {
        // The full block leaves before the next character is stored, so `_used` never passes the
        // block's size.
        if (_used == _block.size()) Flush();
        _block[_used++] = static_cast<std::uint8_t>(c);
    }
    // Reads the length and resets it in one step, so the next character starts the block anew. It
    // may run with nothing pending, as when commit follows a flush.
    void Flush() { _file.append({_block.data(), std::exchange(_used, 0)}); }

    bool commit() {
        Flush();
        return _file.commit();
    }

private:
    engine::FileWriter _file;
    // Part of the object itself, so a FileStream held as a local takes 64 KiB of stack.
    std::array<std::uint8_t, 64 * 1024> _block;
    std::size_t _used = 0;
};

// Searches the members in order, so the first of several with one key wins. After `set` adds "a"
// as 1 and then again as 2, `getInt` still gives 1. Lengths are compared too, so the key needs no
// terminator.
const Value* find(const Value& object, std::string_view key) {
    if (!object.IsObject()) return nullptr;
    for (const auto& member : object.GetObject()) {
        if (key == std::string_view(member.name.GetString(), member.name.GetStringLength())) {
            return &member.value;
        }
    }
    return nullptr;
}

const Value* find(const Value& object, std::string_view key, KindTest isKind) {
    const Value* member = find(object, key);
    return member && (member->*isKind)() ? member : nullptr;
}

// `read` is called only after `isKind` has accepted the member. The cast brings rapidjson's type
// to the caller's, such as double to float or a C string to std::string.
template <class T, class Read>
T get(const Value& object, std::string_view key, const T& fallback, KindTest isKind, Read read) {
    const Value* member = find(object, key, isKind);
    return member ? static_cast<T>((member->*read)()) : fallback;
}

// Positions are not kept when elements are skipped: [1, "x", 2.5, 3] read as ints gives 1 and 3. A
// missing array gives an empty vector.
template <class T, class Read>
std::vector<T> getVector(const Value& object, std::string_view key, KindTest isKind, Read read) {
    std::vector<T> elements;
    for (const Value& element : BVJson::getArray(object, key).GetArray()) {
        if ((element.*isKind)()) elements.push_back(static_cast<T>((element.*read)()));
    }
    return elements;
}

const Value* followPathComponent(const Value& value, const std::string& component) {
    // The value decides what a component means: "0" is a member name on an object and an index on
    // an array. Any other kind of value has no members, so the path ends there.
    if (!value.IsArray()) return find(value, component);
    if (!BVString::isNumber(component)) return nullptr;
    const int index = BVString::getInt(component);
    // Indexing out of range is an assertion in rapidjson, so the bounds come first. In an array of
    // three, 2 is the last index accepted; 3 and -1 give null.
    return index >= 0 && static_cast<rapidjson::SizeType>(index) < value.Size() ? &value[index] : nullptr;
}

}  // namespace

// These two live as long as the program because getObject and getArray return references to them.
const Value BVJson::kEmptyArray(rapidjson::kArrayType);
const Value BVJson::kEmptyObject(rapidjson::kObjectType);

BVJson::Document BVJson::document() {
    return Document(rapidjson::kObjectType);
}

Value BVJson::array() {
    return Value(rapidjson::kArrayType);
}

Value BVJson::object() {
    return Value(rapidjson::kObjectType);
}

bool BVJson::parse(const std::string& text, Document& document) {
    // Text cut at the limit has unclosed brackets, so it fails as any other broken text does.
    return !document.Parse(text.data(), lengthWithinNestingLimit(text)).HasParseError();
}

// The text can go at the end of this call, since the parser copies strings into the document.
// Malformed text also returns false, but without the warning.
bool BVJson::parseFile(const std::string& path, Document& document) {
    const std::string text = BVFile::readString(path);
    if (!text.empty()) return parse(text, document);
    BVDebug::warn("Json", "Could not parse JSON file. It is empty or was not found: " + path);
    return false;
}

std::string BVJson::toString(const Value& value, bool pretty) {
    using rapidjson::StringBuffer;
    return pretty ? write<rapidjson::PrettyWriter<StringBuffer>>(value)
                  : write<rapidjson::Writer<StringBuffer>>(value);
}

// The commit sends out what the last block still holds. Of 100000 characters, 65536 leave when the
// block is full and the other 34464 with a later flush.
bool BVJson::save(const Document& document, const std::string& path) {
    FileStream file(path);
    FiniteWriter<rapidjson::Writer<FileStream>> writer(file);
    document.Accept(writer);
    return file.commit();
}

bool BVJson::getBool(const Value& object, std::string_view key, bool fallback) {
    return get(object, key, fallback, &Value::IsBool, &Value::GetBool);
}

// The number must be stored as an integer that fits: 2.0 and 3000000000 both give the fallback.
// `getLong` takes the second.
int BVJson::getInt(const Value& object, std::string_view key, int fallback) {
    return get(object, key, fallback, &Value::IsInt, &Value::GetInt);
}

std::int64_t BVJson::getLong(const Value& object, std::string_view key, std::int64_t fallback) {
    return get(object, key, fallback, &Value::IsInt64, &Value::GetInt64);
}

// IsNumber also accepts integers, so a member written as 5 reads as 5.0.
float BVJson::getFloat(const Value& object, std::string_view key, float fallback) {
    return get(object, key, fallback, &Value::IsNumber, &Value::GetDouble);
}

double BVJson::getDouble(const Value& object, std::string_view key, double fallback) {
    return get(object, key, fallback, &Value::IsNumber, &Value::GetDouble);
}

std::string BVJson::getString(const Value& object, std::string_view key, const std::string& fallback) {
    return get(object, key, fallback, &Value::IsString, &Value::GetString);
}

const char* BVJson::getStringConst(const Value& object, std::string_view key, const char* fallback) {
    return get(object, key, fallback, &Value::IsString, &Value::GetString);
}

engine::Size BVJson::getSize(const Value& object, std::string_view key, const engine::Size& fallback) {
    engine::Size size;
    // Both numbers must convert: "1280" alone yields one, and the fallback replaces the
    // half-filled size.
    const bool whole = std::sscanf(getStringConst(object, key), "%f;%f", &size.width, &size.height) == 2;
    return whole ? size : fallback;
}

// The reference points into the document and is good only while that member stays in place.
const Value& BVJson::getObject(const Value& object, std::string_view key) {
    const Value* member = find(object, key, &Value::IsObject);
    return member ? *member : kEmptyObject;
}

const Value& BVJson::getArray(const Value& object, std::string_view key) {
    const Value* member = find(object, key, &Value::IsArray);
    return member ? *member : kEmptyArray;
}

std::vector<std::string> BVJson::getStringVector(const Value& object, std::string_view key) {
    return getVector<std::string>(object, key, &Value::IsString, &Value::GetString);
}

std::vector<int> BVJson::getIntVector(const Value& object, std::string_view key) {
    return getVector<int>(object, key, &Value::IsInt, &Value::GetInt);
}

std::vector<float> BVJson::getFloatVector(const Value& object, std::string_view key) {
    return getVector<float>(object, key, &Value::IsNumber, &Value::GetDouble);
}

// A member whose value is null counts as existing.
bool BVJson::exists(const Value& object, std::string_view key) {
    return find(object, key);
}

bool BVJson::hasBool(const Value& object, std::string_view key) {
    return find(object, key, &Value::IsBool);
}

bool BVJson::hasNumber(const Value& object, std::string_view key) {
    return find(object, key, &Value::IsNumber);
}

bool BVJson::hasString(const Value& object, std::string_view key) {
    return find(object, key, &Value::IsString);
}

bool BVJson::hasObject(const Value& object, std::string_view key) {
    return find(object, key, &Value::IsObject) || find(object, key, &Value::IsNull);
}

bool BVJson::hasArray(const Value& object, std::string_view key) {
    return find(object, key, &Value::IsArray) || find(object, key, &Value::IsNull);
}

bool BVJson::existsPath(const Value& root, const std::string& path) {
    const Value* value = &root;
    for (const std::string& component : BVString::split(path, '/')) {
        // Empty components are skipped, so "/kits//0/" means the same as "kits/0", and an empty
        // path names the root, which exists.
        if (!component.empty()) value = followPathComponent(*value, component);
        if (!value) return false;
    }
    return true;
}

Value BVJson::make(Document& document, const std::string& text) {
    return make(document, text.data(), static_cast<unsigned>(text.size()));
}

Value BVJson::make(Document& document, const char* text) {
    return Value(text, document.GetAllocator());
}

// With an explicit length the text may hold NULs or lack a terminator.
Value BVJson::make(Document& document, const char* text, unsigned length) {
    return Value(text, length, document.GetAllocator());
}
