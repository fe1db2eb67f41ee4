/*
 * Stores one value of several possible types, with the setters, assignment and copyFrom all
 * leading to one checked set. The defaulted copy constructor bypasses that check.
 */
#include "brenlib/Analytics/BVParameter.h"

#include "brenlib/Misc/BVDebug.h"

BVParameter& BVParameter::operator=(const BVParameter& other) {
    copyFrom(other);
    return *this;
}

void BVParameter::setBool(bool value) {
    set(value);
}

void BVParameter::setInt(int value) {
    set(value);
}

void BVParameter::setFloat(float value) {
    set(value);
}

void BVParameter::setDouble(double value) {
    set(value);
}

// The text must be non-null and end in a zero; the overload with a length needs no terminator and
// keeps embedded zeros.
void BVParameter::setString(const char* text) {
    set(std::string(text));
}

void BVParameter::setString(const char* text, unsigned length) {
    set(std::string(text, length));
}

void BVParameter::setString(const std::string& text) {
    set(text);
}

void BVParameter::copyFrom(const BVParameter& other) {
    // Skipping an unset source keeps the current value and avoids the set-once check.
    if (!std::holds_alternative<std::monostate>(other._value)) set(other._value);
}

void BVParameter::changeValueAssert() const {
    BVDebug::ensure(std::holds_alternative<std::monostate>(_value),
                    "Could not set a value of parameter more than once.");
}

void BVParameter::set(Value value) {
    changeValueAssert();
    _value = std::move(value);
}
