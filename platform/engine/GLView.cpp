#include "engine/GLView.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cstdio>

#include "engine/GLView_Window.h"
#include "engine/Image.h"
#include "engine/LaunchOptions.h"
#include "engine/RasteriserThreads.h"

namespace engine {
namespace {

/// The density at which a pixel is a phone's density-independent unit.
constexpr float kBaselineDpi = 160;

/// How long the rasteriser is waited for between looks at the input. Waiting on the input queue instead
/// would notice the finished picture only at its next poll, a millisecond or two late on a busy machine.
constexpr double kFenceWaitSeconds = 0.00025;

/// How many finished frames to look for the threads of a software rasteriser after.
constexpr int kRasteriserLooks = 3;

GLContextAttrs contextAttrs;

/// Marks the end of the GL commands given so far. Fences came with OpenGL ES 3; without them it has
/// passed at once.
class Fence {
public:
    Fence() : _sync(isSupported() ? _create(GL_SYNC_GPU_COMMANDS_COMPLETE, 0) : nullptr) {}
    Fence(const Fence&) = delete;
    ~Fence() {
        if (_sync) _destroy(_sync);
    }

    /// Waits at most that long for it to pass, and wakes as soon as it has.
    bool waitFor(double seconds) const {
        const auto nanoseconds = static_cast<GLuint64>(seconds * 1e9);
        return !_sync || _wait(_sync, GL_SYNC_FLUSH_COMMANDS_BIT, nanoseconds) != GL_TIMEOUT_EXPIRED;
    }

private:
    template <class Function>
    static Function load(const char* name) {
        return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
    }

    bool isSupported() const {
        const auto getString = load<decltype(&glGetString)>("glGetString");
        const auto* version = getString ? reinterpret_cast<const char*>(getString(GL_VERSION)) : nullptr;
        return version && !std::string_view(version).starts_with("OpenGL ES 2") && _create && _wait &&
               _destroy;
    }

    const PFNGLFENCESYNCPROC _create = load<PFNGLFENCESYNCPROC>("glFenceSync");
    const PFNGLCLIENTWAITSYNCPROC _wait = load<PFNGLCLIENTWAITSYNCPROC>("glClientWaitSync");
    const PFNGLDELETESYNCPROC _destroy = load<PFNGLDELETESYNCPROC>("glDeleteSync");
    const GLsync _sync;
};

void setHints(bool headless) {
    if (headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Signals are the VM's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Otherwise every finger would be a mouse as well, and hit twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
}

void applyContextAttrs() {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, contextAttrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, contextAttrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, contextAttrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, contextAttrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, contextAttrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, contextAttrs.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, contextAttrs.multisamplingCount);
}

void reportFailure(const char* what) {
    std::fprintf(stderr, "zembrak: cannot %s: %s\n", what, SDL_GetError());
}

/// Scales `content` and centres it in `frame`.
Transform centred(Size content, Size frame, float scaleX, float scaleY) {
    return {scaleX,
            0,
            0,
            scaleY,
            (frame.width - content.width * scaleX) / 2,
            (frame.height - content.height * scaleY) / 2};
}

}  // namespace

GLView::GLView() : _window(std::make_unique<Window>()), _input(new Input{*this}) {}

GLView::~GLView() {
    if (_window->sdlRenderer) SDL_DestroyRenderer(_window->sdlRenderer);
    if (_window->window) SDL_DestroyWindow(_window->window);
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs = attrs;
}

std::unique_ptr<GLView> GLView::create(const std::string& title) {
    const LaunchOptions& options = LaunchOptions::shared();
    std::unique_ptr<GLView> view(new GLView);
    view->_frameSize =
        view->_designSize = {static_cast<float>(options.width), static_cast<float>(options.height)};

    setHints(options.headless);
    leaveCoresToTheSound();
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        applyContextAttrs();
        view->_window->window =
            SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    }
    if (!view->_window->window) {
        reportFailure("open a window");
        return nullptr;
    }
    view->setTextInput(false);

    // Offscreen, the GL context waits for the first picture: most tests never ask for one.
    if (options.headless) return view;
    if (!view->openRenderer()) return nullptr;
    SDL_ShowWindow(view->_window->window);
    return view;
}

bool GLView::openRenderer() {
    // No vsync: waiting for it would keep the next hit waiting too.
    _window->sdlRenderer = SDL_CreateRenderer(_window->window, -1, SDL_RENDERER_ACCELERATED);
    if (!_window->sdlRenderer) {
        reportFailure("draw with OpenGL ES 2");
        return false;
    }
    _window->renderer.reset(new Renderer(_window->sdlRenderer));
    _window->rasteriserLooks = kRasteriserLooks;
    return true;
}

void GLView::setTitle(const std::string& title) {
    SDL_SetWindowTitle(_window->window, title.c_str());
}

float GLView::getDPI() const {
    float dpi = 0;
    const bool known =
        SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window->window), &dpi, nullptr, nullptr) == 0;
    return known && dpi > 0 ? dpi : kBaselineDpi;
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!(width > 0 && height > 0)) return;
    float scaleX = _frameSize.width / width;
    float scaleY = _frameSize.height / height;
    switch (policy) {
        case ResolutionPolicy::ExactFit: break;
        case ResolutionPolicy::NoBorder: scaleX = scaleY = std::max(scaleX, scaleY); break;
        case ResolutionPolicy::ShowAll: scaleX = scaleY = std::min(scaleX, scaleY); break;
        case ResolutionPolicy::FixedHeight:
            scaleX = scaleY;
            width = _frameSize.width / scaleX;
            break;
        case ResolutionPolicy::FixedWidth:
            scaleY = scaleX;
            height = _frameSize.height / scaleY;
            break;
    }
    _policy = policy;
    _designSize = {width, height};
    _designToFrame = centred(_designSize, _frameSize, scaleX, scaleY);
}

Transform GLView::fitFrame(int width, int height) const {
    const Size window{static_cast<float>(width), static_cast<float>(height)};
    const float zoom = std::min(window.width / _frameSize.width, window.height / _frameSize.height);
    return centred(_frameSize, window, zoom, zoom);
}

Renderer* GLView::beginFrame(Color color) {
    if (!_window->renderer && !openRenderer()) return nullptr;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_window->sdlRenderer, &width, &height);
    _window->renderer->begin(fitFrame(width, height) * _designToFrame, _designSize, width * height, color);
    return _window->renderer.get();
}

void GLView::present() {
    if (!_window->sdlRenderer) return;
    // Swapping blocks until the frame has been rasterised, which in software takes several audio blocks.
    // Hits go on being handled meanwhile. Offscreen, this also keeps frames from piling up in the driver.
    SDL_RenderFlush(_window->sdlRenderer);
    for (const Fence drawn; !drawn.waitFor(kFenceWaitSeconds);) waitForInput(0);
    if (_window->rasteriserLooks > 0) {
        // A GPU has no such threads, and a software rasteriser's are known by their names once they have run.
        const bool found = _window->rasteriser.find();
        _window->rasteriserLooks = found ? 0 : _window->rasteriserLooks - 1;
        _window->renderer->setHandsOverInParts(found);
    }
    _window->rasteriser.shareCores(RasteriserThreads::Clock::now());
    SDL_RenderPresent(_window->sdlRenderer);
}

Image GLView::capture() {
    int width = 0;
    int height = 0;
    if (!_window->sdlRenderer || SDL_GetRendererOutputSize(_window->sdlRenderer, &width, &height) != 0)
        return {};
    Image image(width, height);
    SDL_RenderReadPixels(_window->sdlRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels().data(),
                         width * static_cast<int>(sizeof(Color)));
    return image;
}

}  // namespace engine
