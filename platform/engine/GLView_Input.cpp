/*
 * Turns SDL events into the engine's touch, mouse, key and text events, and lets the caller sleep
 * between them. `waitForInput` takes events off SDL's queue and gives each to `Input::handle`,
 * which picks a handler by type. Touches and the left mouse button go on to `handleSource`, which
 * swaps the device's finger number for a small id, and then to `handleTouch`. `postTouch` and
 * `postClose` put events of their own on the same queue, so these take the same path as real ones.
 */
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/GLView_Window.h"

namespace engine {
namespace {

using Phase = TouchEvent::Phase;

/// Device numbers that no touch screen has.
constexpr SDL_TouchID kMouse = -100;
constexpr SDL_TouchID kPosted = -101;

constexpr std::pair<SDL_Keycode, KeyCode> kKeys[] = {
    {SDLK_ESCAPE, KeyCode::Back},   {SDLK_AC_BACK, KeyCode::Back}, {SDLK_BACKSPACE, KeyCode::Backspace},
    {SDLK_DELETE, KeyCode::Delete}, {SDLK_RETURN, KeyCode::Enter}, {SDLK_KP_ENTER, KeyCode::Enter},
    {SDLK_LEFT, KeyCode::Left},     {SDLK_RIGHT, KeyCode::Right},  {SDLK_HOME, KeyCode::Home},
    {SDLK_END, KeyCode::End},
};

/// SDL cannot wake a wait on the offscreen driver, and there looks at its queue again only every
/// millisecond, which would keep a posted touch waiting for that long. So what is posted is also counted
/// here, and that wait is ours.
class PostedInput {
public:
    // The event must be in SDL's queue before the count rises. In the other order a waiter could
    // wake, poll an empty queue and return without the touch.
    void push(SDL_Event& event) {
        SDL_PushEvent(&event);
        {
            const std::lock_guard lock(_mutex);
            ++_count;
        }
        _posted.notify_all();
    }

    unsigned count() {
        const std::lock_guard lock(_mutex);
        return _count;
    }

    /// Until something is posted after `seen` was counted, or `seconds` have passed.
    void waitAfter(unsigned seen, double seconds) {
        std::unique_lock lock(_mutex);
        // Comparing with `seen` also catches a post made before this wait began: with `seen` 4 and
        // the count already 5, it returns at once.
        _posted.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return _count != seen; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _posted;
    unsigned _count = 0;
};

PostedInput& postedInput() {
    static PostedInput posted;
    return posted;
}

bool canWakeSdlWait() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return !driver || std::strcmp(driver, "offscreen") != 0;
}

}  // namespace

void GLView::handleTouch(Phase phase, int id, Vec2 pixel) {
    // The raw callback runs first and gets frame pixels; the dispatcher's listeners get design
    // units.
    if (const auto& callback = _input->rawCallbacks[phase]) callback(id, pixel.x, pixel.y);
    EventDispatcher::shared().dispatch(TouchEvent{phase, id, frameToDesign(pixel)});
}

void GLView::setRawTouchCallback(Phase phase, RawTouchCallback callback) {
    _input->rawCallbacks[phase] = std::move(callback);
}

void GLView::postTouch(Phase phase, int id, Vec2 pixel) const {
    SDL_Event event{};
    // `Cancelled` has no event of its own here and is posted as a finger going up.
    event.type = phase == Phase::Began   ? SDL_FINGERDOWN
                 : phase == Phase::Moved ? SDL_FINGERMOTION
                                         : SDL_FINGERUP;
    event.tfinger.touchId = kPosted;
    event.tfinger.fingerId = id;
    // As fractions: once there is a renderer, SDL clamps every finger to between 0 and 1.
    event.tfinger.x = pixel.x / _frameSize.width;
    event.tfinger.y = pixel.y / _frameSize.height;
    postedInput().push(event);
}

void GLView::postClose() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    postedInput().push(event);
}

void GLView::setTextInput(bool enabled) {
    enabled ? SDL_StartTextInput() : SDL_StopTextInput();
}

void GLView::setVisibilityCallback(std::function<void(bool)> callback) {
    _input->visibilityCallback = std::move(callback);
}

void GLView::waitForInput(double seconds) {
    SDL_Event event;
    if (canWakeSdlWait()) {
        // Rounded up, so that 0.0004 s becomes 1 ms and not 0, which would not wait at all. A
        // negative time counts as 0, because SDL takes a negative time-out as a wait without end.
        const int milliseconds = static_cast<int>(std::ceil(std::max(0.0, seconds) * 1000));
        for (int got = SDL_WaitEventTimeout(&event, milliseconds); got; got = SDL_PollEvent(&event))
            _input->handle(event);
        return;
    }
    // Counted before the queue is polled, so that an event posted between the poll and the wait
    // makes the counts differ and ends the wait at once. Counted after the poll, it could be slept
    // through.
    const unsigned seen = postedInput().count();
    if (!SDL_PollEvent(&event) && seconds > 0) {
        postedInput().waitAfter(seen, seconds);
        // The failed poll above left `event` unfilled, so it has to be filled here before the loop
        // handles it.
        if (!SDL_PollEvent(&event)) return;
    }
    do {
        _input->handle(event);
    } while (SDL_PollEvent(&event));
}

void GLView::Input::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_FINGERDOWN: return handleFinger(Phase::Began, event.tfinger);
        case SDL_FINGERMOTION: return handleFinger(Phase::Moved, event.tfinger);
        case SDL_FINGERUP: return handleFinger(Phase::Ended, event.tfinger);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return;
            return handleSource(event.button.state == SDL_PRESSED ? Phase::Began : Phase::Ended, {kMouse, 0},
                                windowToFrame(event.button.x, event.button.y));
        case SDL_MOUSEMOTION: return handleMouseMotion(event.motion);
        case SDL_MOUSEWHEEL: return handleWheel(event.wheel);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return handleKey(event.key);
        case SDL_TEXTINPUT: return EventDispatcher::shared().dispatch(TextEvent{event.text.text});
        case SDL_WINDOWEVENT: return handleWindow(event.window);
        case SDL_QUIT: return Director::shared().end();
    }
}

void GLView::Input::handleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED: return setVisible(false);
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: return setVisible(true);
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: return Director::shared().requestRedraw();
    }
}

void GLView::Input::setVisible(bool now) {
    // `exchange` returns the old value, so the callback runs only on a change: maximising a window
    // that is already visible reports nothing.
    if (std::exchange(visible, now) != now && visibilityCallback) visibilityCallback(now);
}

void GLView::Input::handleKey(const SDL_KeyboardEvent& event) {
    for (const auto& [key, code] : kKeys) {
        if (key == event.keysym.sym)
            EventDispatcher::shared().dispatch(KeyEvent{code, event.state == SDL_PRESSED});
    }
}

void GLView::Input::handleFinger(Phase phase, const SDL_TouchFingerEvent& event) {
    const Source source{event.touchId, event.fingerId};
    if (event.touchId == kPosted) {
        // Undoes the division in `postTouch`: on a frame 720 high, y 180 travels as 0.25 and comes
        // back as 180.
        const Size frame = view.getFrameSize();
        return handleSource(phase, source, {event.x * frame.width, event.y * frame.height});
    }
    // A touch pad reports fingers too, but they are not on the screen.
    if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;

    // SDL gives these fingers as fractions of the window, not of the frame, so they are scaled to
    // the window first.
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(view._window->window, &width, &height);
    handleSource(phase, source, windowToFrame(event.x * width, event.y * height));
}

void GLView::Input::handleMouseMotion(const SDL_MouseMotionEvent& event) {
    const Vec2 pixel = windowToFrame(event.x, event.y);
    // The entry that `handleSource` makes on a press tells a drag, which is a moving finger, from
    // a hover.
    if (ids.contains({kMouse, 0})) return handleSource(Phase::Moved, {kMouse, 0}, pixel);
    EventDispatcher::shared().dispatch(MouseEvent{view.frameToDesign(pixel)});
}

void GLView::Input::handleWheel(const SDL_MouseWheelEvent& event) {
    const Vec2 position = view.frameToDesign(windowToFrame(event.mouseX, event.mouseY));
    // SDL counts a vertical turn away from the user as positive, `MouseEvent` the opposite; only y
    // changes sign.
    EventDispatcher::shared().dispatch(MouseEvent{position, {event.preciseX, -event.preciseY}});
}

void GLView::Input::handleSource(Phase phase, Source source, Vec2 pixel) {
    if (phase == Phase::Began) {
        // The lowest id not in use: with 0 and 2 taken, the new finger gets 1.
        int free = 0;
        while (std::ranges::any_of(ids, [&](const auto& entry) { return entry.second == free; })) ++free;
        // `emplace` keeps an existing entry, so a second `Began` from one source goes out under
        // the id it already has.
        ids.emplace(source, free);
    }
    const auto found = ids.find(source);
    // A move or an end whose beginning was not seen here is dropped.
    if (found == ids.end()) return;
    const int id = found->second;
    // Erased before the listeners run, so that they find the id free already; `id` is a copy
    // because erasing destroys the entry.
    if (phase == Phase::Ended) ids.erase(found);
    view.handleTouch(phase, id, pixel);
}

// Undoes the map that `fitFrame` makes for the window's size, which is read at each call so that a
// resize takes effect at once.
Vec2 GLView::Input::windowToFrame(float x, float y) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(view._window->window, &width, &height);
    return view.fitFrame(width, height).inverse().apply(Vec2{x, y});
}

}  // namespace engine
