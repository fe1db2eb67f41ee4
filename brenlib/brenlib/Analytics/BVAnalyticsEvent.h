/*
 * Declares an event that is built by chained calls and can be sent from a const reference, since
 * sending leaves it unchanged.
 */
#pragma once

#include <map>
#include <string>

#include "brenlib/Analytics/BVParameter.h"

/// A name with typed parameters: `BVAnalyticsEvent("kit_selected").set("kit_name", name).send()`.
class BVAnalyticsEvent {
public:
    explicit BVAnalyticsEvent(const std::string& name) : _name(name) {}

    BVAnalyticsEvent& set(const std::string& name, bool value);
    BVAnalyticsEvent& set(const std::string& name, int value);
    BVAnalyticsEvent& set(const std::string& name, double value);
    // Needed for string literals: without this overload, a pointer would convert to bool in
    // preference to std::string.
    BVAnalyticsEvent& set(const std::string& name, const char* value);
    BVAnalyticsEvent& set(const std::string& name, const std::string& value);

    void send() const;

    const std::string& getName() const { return _name; }
    const std::map<std::string, BVParameter>& getParameters() const { return _parameters; }

private:
    BVAnalyticsEvent& put(const std::string& name, const BVParameter& parameter);

    std::string _name;
    // Sorted by name, so parameters are visited in that order and not in the order they were set.
    std::map<std::string, BVParameter> _parameters;
};
