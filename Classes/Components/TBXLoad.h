#pragma once

#include "brenlib/Fairy/BVFairyComponent.h"

class BVBaseScene;

namespace ui {
class ProgressBar;
}

namespace tbx {

/// The overlay that a screen puts over itself while it loads. Each screen keeps one of its own.
class Load : public BVFairyComponent {
public:
    /// Needs the package "GlobalComponents"; null without it.
    static Load* create();
    static Load* create(std::unique_ptr<BVFairyComponentParams> params);

    /// Covers `scene`, or the running one, with the bar at 0. Does nothing while it is shown.
    void show(BVBaseScene* scene = nullptr);
    void hide();
    bool isShowing() const { return _shown; }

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
    /// Borrowed: the scene that it was last shown on, which is the one that keeps the overlay.
    BVBaseScene* _scene = nullptr;
    ui::Component* _animation = nullptr;
    ui::ProgressBar* _progressBar = nullptr;
    ui::Object* _frame = nullptr;
    bool _shown = false;
    bool _progressVisible = false;
};

}  // namespace tbx
