#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Subscription.h"
#include "ui/Description.h"

namespace ui {

class Controller;
class Object;

/// The controller that `test` means, seen from `object`; null when the object has left its place.
Controller* findController(Object& object, const PageTest& test);

/// Follows a condition, and tells when it comes to hold and when it ceases to.
class PageWatch {
public:
    PageWatch(Object& object, Condition condition, std::function<void(bool holds)> onChange);
    PageWatch(const PageWatch&) = delete;

    bool holds() const;

private:
    void report(bool state);

    Condition _condition;
    std::vector<std::shared_ptr<const int>> _pages;
    std::function<void(bool)> _onChange;
    std::vector<engine::Subscription> _subscriptions;
    bool _reported = false;
};

/// Keeps an object in step with the pages that its `show` and its `<when>` rules name.
class PageBinding {
public:
    /// `layers` are the object's element and the components that it builds on, the innermost base first.
    PageBinding(Object& object, const std::vector<const Element*>& layers);

    /// Replaces the value that a property has while no rule holds; false when no rule sets that property.
    bool setOwnValue(Property property, const Value& value);

private:
    struct Rule {
        const PageRule* data;
        std::unique_ptr<PageWatch> watch;
    };

    struct Channel {
        Property property;
        Value own;
        /// The rule in force, if any.
        const PageRule* rule = nullptr;
        Value from, to;
        float elapsed = 0, duration = 0;
    };

    void show(bool shown);
    void update();
    void change(Channel& channel, const PageRule* rule, const Value& value);
    void advance(float seconds);

    Object& _object;
    std::unique_ptr<PageWatch> _shown;
    std::vector<Rule> _rules;
    std::vector<Channel> _channels;
    engine::Subscription _ticks;
};

}  // namespace ui
