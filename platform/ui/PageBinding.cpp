/*
 * Moves an object's properties as the pages of controllers change. A PageWatch subscribes to the
 * controllers that its condition names and calls back when the condition as a whole flips.
 * PageBinding holds one watch for visibility and one per rule, plus one channel per property that
 * some rule sets. A flip runs update(), which finds the winning rule for each channel and hands
 * changes to change(); that sets the value at once or starts a tween, which advance() carries on
 * with the scheduler's ticks.
 */
#include "ui/PageBinding.h"

#include "engine/Scheduler.h"
#include "ui/Package.h"
#include "ui/Syntax.h"

namespace ui {

// Zero levels means the object itself, which must then be a Component; 1 is its parent, and 3
// takes two more steps up from there.
Controller* findController(Object& object, const PageTest& test) {
    auto* owner = test.levelsUp == 0 ? dynamic_cast<Component*>(&object) : object.getParent();
    for (int level = 1; owner && level < test.levelsUp; ++level) owner = owner->getParent();
    return owner ? owner->getController(test.controller) : nullptr;
}

PageWatch::PageWatch(Object& object, Condition condition, std::function<void(bool)> onChange)
    : _condition(std::move(condition)), _onChange(std::move(onChange)) {
    for (const PageTest& test : _condition) {
        Controller* controller = findController(object, test);
        // A null entry keeps the indices in line with `_condition` and makes holds() false for
        // good.
        _pages.push_back(controller ? controller->_page : nullptr);
        if (!controller) continue;
        _subscriptions.push_back(controller->_leaving.add([this] { report(false); }));
        _subscriptions.push_back(controller->_entering.add([this] { report(true); }));
    }
    // The initial state is recorded without a callback, so the owner has to read holds() itself
    // after construction.
    _reported = holds();
}

bool PageWatch::holds() const {
    // An empty condition holds.
    for (size_t i = 0; i < _condition.size(); ++i) {
        if (!_pages[i] || !_condition[i].holdsOn(*_pages[i])) return false;
    }
    return true;
}

void PageWatch::report(bool state) {
    // One controller's signal does not settle a condition with several tests: when one test's page
    // is entered while another test fails, holds() is still false and nothing is reported.
    if (_reported == state || holds() != state) return;
    _reported = state;
    _onChange(state);
}

PageBinding::PageBinding(Object& object, const std::vector<const Element*>& layers) : _object(object) {
    for (const Element* layer : layers) {
        for (const PageRule& rule : layer->rules) {
            // Points into the element's rules, which must outlive this binding. Base layers come
            // first, which update() relies on.
            _rules.push_back(
                {&rule, std::make_unique<PageWatch>(object, rule.condition, [this](bool) { update(); })});
            for (const Setting& setting : rule.settings) {
                // The own value is read once per property, before any rule has been applied.
                if (std::ranges::count(_channels, setting.property, &Channel::property) > 0) continue;
                _channels.push_back({setting.property, object.getProperty(setting.property)});
            }
        }
    }
    std::ranges::sort(_channels, {}, &Channel::property);
    _shown =
        std::make_unique<PageWatch>(object, layers.back()->shownWhen, [this](bool shown) { show(shown); });
    show(_shown->holds());
    update();
}

void PageBinding::show(bool shown) {
    _object.assign(_object._onShownPage, shown, Property::Visible);
}

bool PageBinding::setOwnValue(Property property, const Value& value) {
    const auto channel = std::ranges::find(_channels, property, &Channel::property);
    if (channel == _channels.end()) return false;
    channel->own = value;
    // While a rule is in force the value is just stored, and update() applies it once no rule
    // holds. Otherwise it is set at once, which also ends a tween back to the old value.
    if (!channel->rule) change(*channel, nullptr, value);
    return true;
}

void PageBinding::update() {
    // Setting a property may run code that lets go of the object, so it is held until the loop is
    // done.
    const engine::RefPtr<Object> keep(&_object);
    for (Channel& channel : _channels) {
        const PageRule* winner = nullptr;
        const Value* value = nullptr;
        // The search runs on after a match: the last holding rule wins, so outer layers override
        // their bases.
        for (const Rule& rule : _rules) {
            const auto setting = std::ranges::find(rule.data->settings, channel.property, &Setting::property);
            if (setting == rule.data->settings.end() || !rule.watch->holds()) continue;
            winner = rule.data;
            value = &setting->value;
        }
        // With the same winner, a tween under way is not restarted.
        if (winner == channel.rule) continue;
        change(channel, winner, winner ? _object._package->localize(channel.property, *value) : channel.own);
    }
}

void PageBinding::change(Channel& channel, const PageRule* rule, const Value& value) {
    // A rule eases out as it eased in.
    const PageRule* timing = rule ? rule : channel.rule;
    const bool eases =
        timing && syntax::attributeOf(channel.property).interpolates() && _object.isShownOnStage();
    channel.rule = rule;
    channel.duration = eases ? timing->tweenSeconds : 0;
    channel.elapsed = 0;
    if (channel.duration == 0) return _object.setProperty(channel.property, value);

    // The current value may be halfway through a tween, so a reversal starts from where the object
    // stands.
    channel.from = _object.getProperty(channel.property);
    channel.to = value;
    if (!_ticks)
        _ticks = engine::Scheduler::shared().scheduleUpdate([this](float seconds) { advance(seconds); });
}

void PageBinding::advance(float seconds) {
    const engine::RefPtr<Object> keep(&_object);
    const auto isEasing = [](const Channel& channel) { return channel.elapsed < channel.duration; };
    for (Channel& channel : _channels) {
        if (!isEasing(channel)) continue;
        // With a duration of 0.3 s, a step from 0.25 to 0.35 ends the tween and sets `to` exactly,
        // without interpolating.
        channel.elapsed += seconds;
        const float share = applyEase(Ease::QuadOut, channel.elapsed / channel.duration);
        _object.setProperty(channel.property,
                            isEasing(channel) ? interpolate(channel.from, channel.to, share) : channel.to);
    }
    if (std::ranges::none_of(_channels, isEasing)) _ticks.reset();
}

}  // namespace ui
