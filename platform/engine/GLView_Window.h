#pragma once

// The SDL side of the view, shared by its sources.

#include <SDL.h>

#include <map>

#include "engine/GLView.h"
#include "engine/RasteriserThreads.h"
#include "engine/Renderer.h"

namespace engine {

struct GLView::Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<Renderer> renderer;
    /// Frames still to look for the threads that rasterise for this renderer, to put them below the sound.
    int rasteriserLooks = 0;
    RasteriserThreads rasteriser;
};

struct GLView::Input {
    /// A device and its own number for a finger.
    using Source = std::pair<SDL_TouchID, SDL_FingerID>;

    void handle(const SDL_Event& event);
    void handleWindow(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void handleFinger(TouchEvent::Phase phase, const SDL_TouchFingerEvent& event);
    void handleMouseMotion(const SDL_MouseMotionEvent& event);
    void handleWheel(const SDL_MouseWheelEvent& event);
    void handleSource(TouchEvent::Phase phase, Source source, Vec2 pixel);
    void setVisible(bool now);
    Vec2 windowToFrame(float x, float y) const;

    GLView& view;
    /// The small ids of the fingers that are down.
    std::map<Source, int> ids;
    std::map<TouchEvent::Phase, RawTouchCallback> rawCallbacks;
    std::function<void(bool)> visibilityCallback;
    bool visible = true;
};

}  // namespace engine
