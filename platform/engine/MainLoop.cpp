#include "engine/MainLoop.h"

#include <algorithm>
#include <cstdio>

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Image.h"
#include "engine/LaunchOptions.h"
#include "engine/Scene.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using Seconds = std::chrono::duration<double>;

constexpr Seconds kBackgroundWait = 250ms;
/// A scene has settled when its picture has stood still this long, or has had its time to.
constexpr Seconds kStillness = 500ms;
constexpr Seconds kSettlingLimit = 2s;

}  // namespace

void MainLoop::run() {
    const Clock::time_point start = Clock::now();
    const Seconds limit(LaunchOptions::shared().quitAfter);
    while (!Director::shared().hasEnded() && (limit == 0s || Clock::now() - start < limit)) runFrame();
    if (!LaunchOptions::shared().screenshotFolder.empty()) saveScreenshot("exit");
}

void MainLoop::runFrame() {
    Director& director = Director::shared();
    GLView& view = *director.getGLView();
    if (!director.isValid()) return view.waitForInput(kBackgroundWait.count());

    waitForFrame();
    const Clock::time_point now = Clock::now();
    director.step(static_cast<float>(Seconds(now - std::exchange(_lastFrame, now)).count()));
    // Drawing is the long part of a frame; what came during the updates goes first.
    view.waitForInput(0);

    const bool changed = director.needsRedraw();
    if (changed) {
        director.draw();
        // Handing the frame to the rasteriser is the other long part, and reads no input either.
        view.waitForInput(0);
        view.present();
    }
    if (!LaunchOptions::shared().screenshotFolder.empty()) photographSettledScene(changed);
}

void MainLoop::waitForFrame() {
    Director& director = Director::shared();
    do {
        director.getGLView()->waitForInput(Seconds(_nextFrame - Clock::now()).count());
    } while (Clock::now() < _nextFrame);

    // From the deadline, so that waking late does not slow the rate; but missed frames are not made up.
    const auto interval =
        std::chrono::duration_cast<Clock::duration>(Seconds(director.getAnimationInterval()));
    _nextFrame = std::max(_nextFrame + interval, Clock::now());
}

void MainLoop::photographSettledScene(bool changed) {
    const Clock::time_point now = Clock::now();
    const int scene = Director::shared().getSceneChanges();
    if (std::exchange(_sceneSeen, scene) != scene) _sceneEntered = now;
    if (changed) _pictureChanged = now;
    const bool settled = now - _pictureChanged >= kStillness || now - _sceneEntered >= kSettlingLimit;
    if (!settled || std::exchange(_scenePhotographed, scene) == scene) return;

    const std::string name = Director::shared().getRunningScene()->getClassName();
    saveScreenshot(name.substr(name.rfind(':') + 1));
}

void MainLoop::saveScreenshot(const std::string& name) {
    ++_screenshots;
    const std::string number = (_screenshots < 10 ? "0" : "") + std::to_string(_screenshots);
    const std::string path = LaunchOptions::shared().screenshotFolder + "/" + number + "-" + name + ".png";
    Director::shared().draw();
    if (!Director::shared().getGLView()->capture().savePng(path)) {
        std::fprintf(stderr, "zembrak: cannot write %s\n", path.c_str());
    }
}

}  // namespace engine
