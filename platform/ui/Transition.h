#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Subscription.h"

namespace ui {

class Component;
class PageWatch;
struct TransitionData;

/// An animation of a component and its children. Playing shows its first frame at once; hooks and the
/// completion run from later frames, on stage or off, and may do anything, even remove the component.
/// Playing again, stopping and destroying the component all drop the pending completion.
class Transition {
public:
    using Callback = std::function<void()>;

    Transition(Component& owner, const TransitionData& data);
    ~Transition();

    const std::string& getName() const;
    /// From the start, as often as the description says: once, unless it has `repeat`.
    void play(Callback done = {});
    /// -1 runs are endless.
    void play(int runs, float delay, Callback done = {});
    /// Once, between two times. From a time to itself shows that frame.
    void playRange(float from, float to, Callback done = {});
    /// Stops, and shows the frame at that time; no hook runs.
    void showFrame(float time);
    /// When playing: jumps to the end, or stays where it is. No hook runs.
    void stop(bool jumpToEnd = true);
    bool isPlaying() const { return static_cast<bool>(_ticks); }

    /// 2 is twice as fast.
    void setTimeScale(float scale) { _timeScale = scale; }
    float getDuration() const;
    /// When the step with that label starts; -1 when there is none.
    float getLabelTime(std::string_view label) const;
    /// Of the tween with that label.
    void setDuration(std::string_view label, float seconds);
    /// Runs each time that playing reaches the label, and replaces the label's earlier hook.
    void setHook(const std::string& label, Callback hook);

private:
    friend class Component;
    struct Step;

    void onOwnerEntered();
    void start(float from, float to, int runs, float delay, Callback done);
    void rewind();
    void advance(float seconds);
    void pose(float time);
    /// False when a hook stopped or restarted the transition.
    bool fireCues(float time);
    void fire(const Step& step);

    Component& _owner;
    const TransitionData& _data;
    std::vector<Step> _steps;
    std::map<std::string, Callback> _hooks;
    std::unique_ptr<PageWatch> _trigger;
    Callback _done;
    engine::Subscription _ticks;
    float _timeScale = 1, _from = 0, _to = 0, _time = 0, _delay = 0;
    int _runsLeft = 0;
    unsigned _generation = 0;
    bool _justEntered = false;
};

}  // namespace ui
