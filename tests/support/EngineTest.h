#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "support/Journal.h"

namespace support {

/// The engine over a fresh data folder and the real app package. The test's thread is the engine
/// thread, and time passes only when the test steps it. One test a process.
class EngineTest : public testing::Test {
public:
    static constexpr float kFrame = 1.0f / 60;

    EngineTest();
    ~EngineTest() override;

    /// `relative` inside the data folder, and inside the writable folder, which is its "files/".
    std::string dataPath(const std::string& relative = "") const;
    static std::string writablePath(const std::string& relative = "");
    static engine::FileUtils& files() { return engine::FileUtils::shared(); }
    /// Writes a file, with its folders.
    static void writeFile(const std::string& path, const std::string& content);
    static std::string readFile(const std::string& path) { return files().getStringFromFile(path); }

    /// Lay a test's own assets over the package; `name` is below "assets/".
    static void setAsset(const std::string& name, const std::string& content);
    static void setAssets(const std::string& name, const std::string& folderOnDisk);
    static void hideAsset(const std::string& name);

    /// Makes the `n`th operation that changes the disk fail, counting from 1 and from now; 0 fails none.
    static void failFileOperation(int n);
    /// Whether that operation has come.
    static bool fileOperationFailed();
    static void failNextWrite();

    /// Starts the VM with the host's classes and the options of ./run, loads the library and runs JUCE's
    /// dispatch loop. The app is not launched. Headless; offline unless `options` name a "--service",
    /// or hold "--demo-service" for the built-in one.
    void startJava(std::vector<std::string> options = {});
    /// What the Java side has journalled so far.
    Journal journal() const;

    /// Gives the director an offscreen view, one design unit a pixel. The app makes its own.
    static void openView(int width = 1280, int height = 720);
    /// Runs one frame of that length. Nothing is drawn until a test asks for a picture.
    virtual void step(float seconds = kFrame);
    /// Runs frames of `kFrame` for that long.
    void advance(float seconds);
    /// Runs frames of `frame` seconds until `condition` holds, giving other threads time in between.
    /// False after a minute of real time.
    [[nodiscard]] bool waitUntil(const std::function<bool()>& condition, float frame = kFrame);
    /// Runs frames until every task of the background queues has run, and its completion too.
    void finishBackgroundWork();
    /// The same without frames, for what other threads do by themselves.
    [[nodiscard]] static bool waitFor(const std::function<bool()>& condition);

    /// Through the view, at a point in design units.
    static void touch(engine::TouchEvent::Phase phase, engine::Vec2 point, int finger = 0);
    static void press(engine::Vec2 point, int finger = 0);
    static void release(engine::Vec2 point, int finger = 0);
    /// Press and release, then one frame.
    void tap(engine::Vec2 point);
    /// Presses, moves at an even pace for `seconds` and releases.
    void drag(engine::Vec2 from, engine::Vec2 to, float seconds = 0.25f, int finger = 0);
    /// Each of these is followed by one frame.
    void pressKey(engine::KeyCode key);
    void pressBack() { pressKey(engine::KeyCode::Back); }
    void type(const std::string& text);

    /// Draws the running scene.
    static engine::Image capture();
    /// Draws it, and saves "<name>.png" when the environment names a folder in ZEMBRAK_SCREENSHOTS.
    static void screenshot(const std::string& name);

private:
    std::string _dataFolder;
};

}  // namespace support
