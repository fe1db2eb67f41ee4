/*
 * Computes the free screen area from the director's safe rectangle, except for `top` and `height`,
 * which use the insets reported by the application. The values are computed anew at each call,
 * apart from those insets.
 */
#include "brenlib/Fairy/BVSafeArea.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/GLView.h"

namespace {

// Index into the list from `getSafeInsets`, which must therefore have at least four entries.
constexpr size_t kTopInset = 3;

/// Its y runs upwards from the bottom edge.
engine::Rect safeRect() {
    return engine::Director::shared().getSafeAreaRect();
}

}  // namespace

float BVSafeArea::left() {
    return safeRect().x;
}

float BVSafeArea::right() {
    return left() + width();
}

float BVSafeArea::top() {
    static const std::vector<int> insets = engine::Application::getSafeInsets();
    const engine::GLView* view = engine::Director::shared().getGLView();
    // An inset of 90 at a vertical scale of 1.5 gives 60 units. The insets are read once, the
    // scale each time.
    return view ? static_cast<float>(insets[kTopInset]) / view->getScaleY() : 0;
}

float BVSafeArea::bottom() {
    return safeRect().y;
}

float BVSafeArea::width() {
    return safeRect().width;
}

float BVSafeArea::height() {
    return engine::Director::shared().getWinSize().height - top();
}

ui::Margin BVSafeArea::margin() {
    const engine::Size window = engine::Director::shared().getWinSize();
    // As y runs upwards, the top margin is what remains above the rectangle: a window 1000 high
    // with a rectangle at y 40 and 900 high leaves 60 on top and 40 below.
    return {.left = left(),
            .top = window.height - bottom() - safeRect().height,
            .right = window.width - right(),
            .bottom = bottom()};
}
