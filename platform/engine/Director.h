#pragma once

#include <memory>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class GLView;
class Renderer;
class Scene;

/// Keeps the stack of scenes and makes the frames. A change of scene takes effect between frames,
/// and the scene that leaves stays alive until then. Engine thread only.
class Director {
public:
    static Director& shared();

    GLView* getGLView() const { return _view.get(); }
    void setGLView(std::unique_ptr<GLView> view);
    /// The whole screen in design units; empty without a view.
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    /// Less than the window only when the policy crops.
    Size getVisibleSize() const;
    /// What cut-outs leave free, in design units. Alone in the engine, its y is measured upwards from
    /// the bottom edge.
    Rect getSafeAreaRect() const;
    void setContentScaleFactor(float factor) { _contentScaleFactor = factor; }

    void runWithScene(Scene* scene) { pushScene(scene); }
    void pushScene(Scene* scene);
    void replaceScene(Scene* scene);
    /// Popping the last scene ends the app.
    void popScene();
    Scene* getRunningScene() const;
    /// Counts the changes of the running scene.
    int getSceneChanges() const { return _sceneChanges; }

    /// While stopped there are no frames, and no input.
    void stopAnimation();
    /// The first frame afterwards has time 0.
    void startAnimation();
    bool isValid() const { return _animating; }
    float getAnimationInterval() const { return _animationInterval; }
    void setAnimationInterval(float seconds) { _animationInterval = seconds; }
    /// Shows the frame time as a bar along the bottom edge.
    void setDisplayStats(bool display);
    void setClearColor(Color color);
    Color getClearColor() const { return _clearColor; }

    /// Whatever changes the picture says so; a frame in which nothing did is not drawn.
    void requestRedraw() { _redrawRequested = true; }
    bool needsRedraw() const { return _redrawRequested; }

    /// Asks the app to leave, by way of the background.
    void end() { _ended = true; }
    bool hasEnded() const { return _ended; }

    /// One frame without its picture: the scheduler, a pending change of scene, the autorelease pool.
    void step(float seconds);
    /// Draws the running scene; the view then presents or captures it.
    void draw();

private:
    Director();
    void changeScene();
    void drawStats(Renderer& renderer) const;

    std::unique_ptr<GLView> _view;
    Vector<Scene> _stack;
    RefPtr<Scene> _running;
    int _sceneChanges = 0;
    Color _clearColor{0, 0, 0};
    float _contentScaleFactor = 1;
    float _animationInterval = 1.0f / 60;
    /// A running average of the frames' times.
    float _secondsPerFrame = 1.0f / 60;
    bool _animating = true;
    bool _justResumed = false;
    bool _displayStats = false;
    bool _redrawRequested = true;
    bool _ended = false;
};

}  // namespace engine
