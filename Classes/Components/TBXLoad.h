#pragma once

#include <functional>

#include "brenlib/Fairy/BVFairyComponent.h"

class BVBaseScene;

namespace ui {
class ProgressBar;
class Transition;
}  // namespace ui

namespace tbx {

/// The overlay that a screen puts over itself while it loads. Each screen keeps one of its own.
class Load : public BVFairyComponent {
public:
    /// Needs the package "GlobalComponents"; null without it.
    static Load* create();
    static Load* create(std::unique_ptr<BVFairyComponentParams> params);

    /// Covers `scene`, or the running one, with the bar at 0. Does nothing while it is shown, nor without a
    /// scene to cover.
    void show(BVBaseScene* scene = nullptr);
    void hide();
    /// While it covers a scene: not once that scene has gone.
    bool isShowing() const;

    bool isProgressVisible() const { return _progressVisible; }
    void setProgressVisible(bool visible);
    /// From 0 to 100.
    void setProgressValue(double value);

    /// Hide the overlay after that long on its scene. Both do nothing before the first `show`.
    void scheduleHideFunction(float seconds);
    void registerFunction(float seconds);

protected:
    void onConstruct() override;

private:
    ui::Transition* getLoop() const;

    /// Schedules on the scene that it was last shown on, while that scene lives: the overlay may outlive it.
    std::function<void(float seconds, std::function<void()> call)> _scheduleOnScene;
    /// Each may be missing from the package.
    ui::Component* _animation = nullptr;
    ui::ProgressBar* _progressBar = nullptr;
    ui::Object* _frame = nullptr;
    bool _shown = false;
    bool _progressVisible = false;
};

}  // namespace tbx
