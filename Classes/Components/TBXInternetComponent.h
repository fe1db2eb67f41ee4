#pragma once

#include <functional>
#include <memory>
#include <string>

#include "brenlib/Fairy/BVFairyComponent.h"

class BVBaseScene;

namespace tbx {

class InternetComponent;

struct InternetComponentParams : BVFairyComponentParams {
    /// The child that holds the exit transition.
    std::string animatedChild = "n0";
    std::string exitTransition = "animNoInternetOut";
    std::string stateController = "animNoInternet";
    std::string closeButton = "n1";
    /// Runs once when the popup goes away, but not when it goes with its scene. May be empty.
    std::function<void(InternetComponent*)> onHidden;
};

/// The popup that says that there is no connection. It covers a scene until the user closes it, and is
/// timed as the screen "ScreenError": whoever shows it names their own screen again in `onHidden`.
class InternetComponent : public BVFairyComponent {
public:
    /// A new popup. Needs the package "GlobalComponents"; null without it.
    static InternetComponent* create(const InternetComponentParams& params);
    static InternetComponent* create(std::unique_ptr<InternetComponentParams> params);
    /// A new popup over `scene`, for a screen that cannot go on without the connection: `closed` runs
    /// once the user has closed it, or at once when there is no popup to show.
    static void showOver(BVBaseScene* scene, const std::function<void()>& closed);

    /// Covers `scene`, or the running one, which then keeps the popup. Does nothing while it is showing.
    void show(BVBaseScene* scene = nullptr);
    /// As the close button does: the popup hides when its exit animation has played.
    void close();
    /// At once.
    void hide();
    bool isShowing() const { return _showing; }

protected:
    void onConstruct() override;

private:
    ui::Transition* _exitTransition = nullptr;
    ui::Controller* _state = nullptr;
    ui::Object* _closeButton = nullptr;
    bool _showing = false;
};

}  // namespace tbx
