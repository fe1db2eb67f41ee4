#pragma once

#include <string>
#include <variant>

/// One typed value of an analytics event. It is meant to be set once: setting it again is noted
/// through BVDebug::ensure, and the new value wins.
class BVParameter {
public:
    /// std::monostate while unset.
    using Value = std::variant<std::monostate, bool, int, float, double, std::string>;

    BVParameter() = default;
    explicit BVParameter(bool value) { setBool(value); }
    explicit BVParameter(int value) { setInt(value); }
    explicit BVParameter(float value) { setFloat(value); }
    explicit BVParameter(double value) { setDouble(value); }
    explicit BVParameter(const char* text) { setString(text); }
    BVParameter(const char* text, unsigned length) { setString(text, length); }
    explicit BVParameter(const std::string& text) { setString(text); }
    BVParameter(const BVParameter& other) = default;
    BVParameter& operator=(const BVParameter& other);

    void setBool(bool value);
    void setInt(int value);
    void setFloat(float value);
    void setDouble(double value);
    void setString(const char* text);
    void setString(const char* text, unsigned length);
    void setString(const std::string& text);
    /// An unset `other` changes nothing.
    void copyFrom(const BVParameter& other);

    void changeValueAssert() const;
    const Value& getValue() const { return _value; }

private:
    void set(Value value);

    Value _value;
};
