/*
 * Plays timed steps on a component and its children. `start` subscribes to the scheduler and has
 * `rewind` show the first frame; each tick then runs `advance`, which poses the tweened
 * properties, fires the cues that have come due, and repeats or completes the run. `_generation`
 * grows with each start and each stop of a playing transition, so code that has just run a hook
 * can tell whether its own run is over. Posing and firing both break off at the first step that
 * lies later, so the steps must be sorted by time.
 */
#include "ui/Transition.h"

#include <limits>

#include "engine/Scheduler.h"
#include "ui/Package.h"
#include "ui/PageBinding.h"
#include "ui/Root.h"

namespace ui {
namespace {

constexpr float kWholeLength = std::numeric_limits<float>::infinity();
/// The frame in which a screen was built is long, and would swallow the start of its entrance.
constexpr float kLongestFirstFrame = 1.0f / 30;

}  // namespace

struct Transition::Step {
    // Points into the data given to the constructor, which must outlive the transition.
    const StepData* data;
    /// Null when it is the owner, which must not keep itself alive.
    engine::RefPtr<Object> child;
    // When null, the step poses nothing, but its sound and its hook still run.
    Object* target;
    // Starts as the described duration; `setDuration` changes it for this transition alone.
    float duration;
    /// Where a step with a single key started from.
    std::optional<Value> from;
    // Set once the end value is written; later frames of the run then leave the property alone.
    bool posed = false;
    bool fired = false;

    /// Pages start transitions in turn, so selecting one is an act and no part of a frame.
    bool poses() const {
        return target && data->action == StepData::Action::Animate && data->property != Property::Page;
    }

    Value getValueAt(float time) {
        const auto& keys = data->keys;
        // Also catches a duration of 0, by which the next line would divide.
        if (time >= data->time + duration) return keys.back();
        const float progress = (time - data->time) / duration;
        if (keys.size() == 1) {
            // Read when the step is first posed, not when the run starts, so it continues from
            // whatever the property holds by then.
            if (!from) from = target->getProperty(data->property);
            return interpolate(*from, keys.front(), applyEase(data->ease, progress));
        }
        // The keys are spaced evenly and the ease applies to each leg: with three keys, a progress
        // of 0.75 gives 1.5 legs, half way from the second key to the third. The `min` keeps `leg
        // + 1` in range should rounding bring `legs` up to the last key.
        const float legs = progress * static_cast<float>(keys.size() - 1);
        const size_t leg = std::min(static_cast<size_t>(legs), keys.size() - 2);
        return interpolate(keys[leg], keys[leg + 1], applyEase(data->ease, legs - static_cast<float>(leg)));
    }
};

Transition::Transition(Component& owner, const TransitionData& data) : _owner(owner), _data(data) {
    for (const StepData& step : data.steps) {
        Object* child = owner.getChild(step.target);
        _steps.push_back({&step, child, step.target.empty() ? &owner : child, step.duration});
    }
    if (data.playsWhen.empty()) return;
    // `stop()` jumps to the end, so leaving the page half way shows the final frame.
    _trigger =
        std::make_unique<PageWatch>(owner, data.playsWhen, [this](bool holds) { holds ? play() : stop(); });
}

Transition::~Transition() = default;

const std::string& Transition::getName() const {
    return _data.name;
}

// Steps may overlap, so the latest end counts: one from 0 to 2 and one from 1 to 1.5 give 2.
float Transition::getDuration() const {
    float duration = 0;
    for (const Step& step : _steps) duration = std::max(duration, step.data->time + step.duration);
    return duration;
}

float Transition::getLabelTime(std::string_view label) const {
    const auto found = std::ranges::find(_data.steps, label, &StepData::label);
    return found == _data.steps.end() ? -1 : found->time;
}

void Transition::setDuration(std::string_view label, float seconds) {
    for (Step& step : _steps) {
        // A step described without a duration stays instant.
        if (step.data->label == label && step.data->duration > 0) step.duration = std::max(0.0f, seconds);
    }
}

void Transition::setHook(const std::string& label, Callback hook) {
    _hooks[label] = std::move(hook);
}

void Transition::onOwnerEntered() {
    // Generation 0 means never started, so a later entrance does not replay it on account of the
    // page.
    const bool startsOnItsPage = _trigger && _trigger->holds() && _generation == 0;
    if (!_data.playsOnEnter && !startsOnItsPage) return;
    play();
    // Set after `play`, which clears it.
    _justEntered = true;
}

void Transition::play(Callback done) {
    play(_data.runs, 0, std::move(done));
}

void Transition::play(int runs, float delay, Callback done) {
    start(0, kWholeLength, runs < 0 ? kEndless : runs, delay, std::move(done));
}

void Transition::playRange(float from, float to, Callback done) {
    start(from, std::max(from, to), 1, 0, std::move(done));
}

void Transition::showFrame(float time) {
    stop(false);
    _from = time;
    rewind();
}

// Takes over from a run in progress: the subscription stays, and the earlier completion is dropped
// without being called.
void Transition::start(float from, float to, int runs, float delay, Callback done) {
    ++_generation;
    _from = from;
    _to = to;
    _runsLeft = runs;
    _delay = delay;
    _justEntered = false;
    _done = std::move(done);
    if (!_ticks)
        _ticks = engine::Scheduler::shared().scheduleUpdate([this](float seconds) { advance(seconds); });
    rewind();
}

void Transition::stop(bool jumpToEnd) {
    if (!isPlaying()) return;
    ++_generation;
    _ticks.reset();
    // Not called; what it captured lives until this method returns.
    const Callback dropped = std::exchange(_done, nullptr);
    // Unless a range is playing, `_to` is infinite, which brings each unfinished step to its last
    // key.
    if (jumpToEnd) pose(_to);
}

void Transition::rewind() {
    _time = _from;
    for (Step& step : _steps) {
        step.posed = false;
        // Cues before the starting point count as spent: a range from 1 skips a cue at 0.5 but
        // fires one at 1.
        step.fired = step.data->time < _from;
        step.from.reset();
        if (step.poses() && step.data->leads && step.data->time > _from) {
            step.target->setProperty(step.data->property, step.data->keys.front());
        }
    }
    // Comes after the loop, so that steps already under way write over the leading keys of later
    // steps on the same property.
    pose(_from);
}

void Transition::pose(float time) {
    for (Step& step : _steps) {
        if (step.data->time > time) break;
        if (step.posed || !step.poses()) continue;
        step.posed = time >= step.data->time + step.duration;
        const Property property = step.data->property;
        step.target->setProperty(property, _owner._package->localize(property, step.getValueAt(time)));
    }
}

void Transition::fire(const Step& step) {
    const StepData& data = *step.data;
    if (data.action == StepData::Action::Sound) {
        if (Root* root = _owner.getRoot()) root->playSoundAt(data.subject);
    } else if (data.action == StepData::Action::Play) {
        const auto* component = dynamic_cast<Component*>(step.target);
        if (Transition* other = component ? component->getTransition(data.subject) : nullptr) other->play();
    } else if (data.action == StepData::Action::Animate && data.property == Property::Page && step.target) {
        step.target->setProperty(Property::Page, data.keys.front());
    }
}

bool Transition::fireCues(float time) {
    const unsigned generation = _generation;
    const StepData* previous = nullptr;
    for (Step& step : _steps) {
        if (step.data->time > time) break;
        // Marked before it fires: a hook may restart the transition, and the flags set by that
        // `rewind` must stand.
        if (std::exchange(step.fired, true)) continue;
        fire(step);
        // A tween of several properties is several steps in a row under the one label.
        const bool isRepeat =
            previous && previous->label == step.data->label && previous->time == step.data->time;
        previous = step.data;
        if (const auto hook = _hooks.find(step.data->label);
            hook != _hooks.end() && hook->second && !isRepeat) {
            const Callback mayReplaceItself = hook->second;
            mayReplaceItself();
        }
        if (generation != _generation) return false;
    }
    return true;
}

void Transition::advance(float seconds) {
    // Nobody waits for the end of an endless transition, so it rests while it cannot be seen.
    if (_runsLeft == kEndless && !_owner.isShownOnStage()) return;
    // Callbacks may release the owner, which has to last until this method returns.
    const engine::RefPtr<Component> keep(&_owner);
    if (std::exchange(_justEntered, false)) seconds = std::min(seconds, kLongestFirstFrame);
    seconds *= std::max(0.0f, _timeScale);
    // A frame that outlasts the delay passes on the rest: with 0.05 left to wait, a frame of 0.1
    // moves the transition by 0.05.
    const float waited = std::min(seconds, _delay);
    _delay -= waited;
    if (_delay > 0) return;
    _time += seconds - waited;

    const float end = std::min(_to, getDuration());
    const float now = std::min(_time, end);
    pose(now);
    if (!fireCues(now) || _time < end) return;

    if (_runsLeft == kEndless || --_runsLeft > 0) {
        // Carries the overshoot over, which keeps a loop in time: for a run from 0 to 2, a time of
        // 4.5 gives 0.5. An empty run gives 0, as `fmod` by 0 is not a number.
        const float intoNextRun = end > _from ? std::fmod(_time - end, end - _from) : 0;
        rewind();
        _time += intoNextRun;
        return pose(_time);
    }
    // Ended before the completion runs, which may therefore start the transition again.
    _ticks.reset();
    if (const Callback done = std::exchange(_done, nullptr)) done();
}

}  // namespace ui
