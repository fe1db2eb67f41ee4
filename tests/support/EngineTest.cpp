/*
 * Runs the engine for a test over a temporary data folder, with the disk, the clock and the input
 * in the test's hands. The constructor mounts the app package; a test may then start Java, open a
 * view, send input and step frames. Frames go through step, so an override of it also sees those
 * of advance, waitUntil, taps and drags. Disk faults go through a single hook, whose counter and
 * flag are shared by the whole process.
 */
#include "support/EngineTest.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "engine/AsyncTaskPool.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/GLView.h"
#include "engine/Jni.h"
#include "engine/LaunchOptions.h"
#include "juce/OutputDevice.h"
#include "support/JavaVM.h"
#include "support/Paths.h"

namespace support {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using engine::Director;
using engine::Vec2;
using Operation = engine::FileUtils::Operation;
using Phase = engine::TouchEvent::Phase;

// Real time, not engine time: a wait that steps frames of length 0 still ends.
constexpr auto kPatience = 60s;
constexpr auto kPollInterval = 500us;

// These live outside the fixture because the fault hooks capture nothing, and are atomic so that a
// hook may run on whichever thread touches the disk.
std::atomic<int> operationsUntilFailure{0};
std::atomic<bool> operationFailed{false};

}  // namespace

EngineTest::EngineTest() : _dataFolder(fs::temp_directory_path() / "zembrak-test-XXXXXX") {
    // mkdtemp replaces the X's inside the string itself, so the mount, which runs only if that
    // succeeded, already gets the final folder name.
    if (!::mkdtemp(_dataFolder.data()) || !files().mount(dataPath("files"), buildPath("app-package.zip"))) {
        throw std::runtime_error("no data folder, or no app package");
    }
    engine::LaunchOptions::shared().headless = true;
    audio_output::select(audio_output::Kind::OnDemand);
}

EngineTest::~EngineTest() {
    // The shared FileUtils outlives this fixture, so the hook must not stay behind in it.
    files().setFaultHook(nullptr);
    std::error_code stillInUse;
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    fs::remove_all(_dataFolder, stillInUse);
}

std::string EngineTest::dataPath(const std::string& relative) const {
    return _dataFolder + "/" + relative;
}

std::string EngineTest::writablePath(const std::string& relative) {
    return files().getWritablePath() + relative;
}

void EngineTest::writeFile(const std::string& path, const std::string& content) {
    ASSERT_TRUE(files().createDirectory(fs::path(path).parent_path()) &&
                files().writeStringToFile(content, path))
        << path;
}

void EngineTest::setAsset(const std::string& name, const std::string& content) {
    files().overrideAsset(name, engine::Data(content.begin(), content.end()));
}

void EngineTest::setAssets(const std::string& name, const std::string& folderOnDisk) {
    ASSERT_TRUE(files().isDirectoryExist(folderOnDisk)) << folderOnDisk;
    for (const std::string& path : files().listFilesRecursively(folderOnDisk)) {
        // Entries that end in a slash are folders. The rest keep their place below the folder:
        // with name "a", the file x/y.png in it becomes the asset "a/x/y.png".
        if (!path.ends_with('/')) setAsset(name / fs::relative(path, folderOnDisk), readFile(path));
    }
}

void EngineTest::hideAsset(const std::string& name) {
    files().overrideAsset(name, std::nullopt);
}

void EngineTest::failFileOperation(int n) {
    operationsUntilFailure = n;
    operationFailed = false;
    files().setFaultHook([](Operation, const std::string&) {
        // Counts down on every operation: with n = 3 it reaches 2, 1, then 0, and the third fails.
        // Starting from 0 it goes to -1 and on down, so nothing fails. The flag is raised only at
        // the failure, which is what fileOperationFailed reports.
        return --operationsUntilFailure == 0 && !operationFailed.exchange(true);
    });
}

bool EngineTest::fileOperationFailed() {
    return operationFailed;
}

void EngineTest::failNextWrite() {
    operationFailed = false;
    files().setFaultHook([](Operation operation, const std::string&) {
        // The kind is tested first, so other operations leave the flag alone. The first write
        // finds it false and fails; later writes find it true and pass.
        return operation == Operation::Write && !operationFailed.exchange(true);
    });
}

void EngineTest::startJava(std::vector<std::string> options) {
    const bool online =
        std::erase(options, "--demo-service") > 0 || std::ranges::count(options, "--service") > 0;
    // "--demo-service" has been erased by now and is not passed on; it only keeps "--offline" out.
    if (!online) options.push_back("--offline");
    options.insert(options.begin(), {"--headless", "--data-dir", dataPath(), "--music-dir", dataPath("music"),
                                     "--language", "en"});
    // So that a run of the tests can show its screens in another language or shape.
    if (const char* more = std::getenv("ZEMBRAK_OPTIONS")) {
        // Split at white space, so no single option can contain a blank. These words come last,
        // after the caller's own.
        std::istringstream words(more);
        for (std::string word; words >> word;) options.push_back(word);
    }
    // The VM must exist first, as creating it also hands it to engine::jni, through which the next
    // call goes.
    createJavaVM();
    engine::jni::callStatic("zembrak/host/Host", "embed", options);
}

Journal EngineTest::journal() const {
    return Journal(dataPath("journal.jsonl"));
}

void EngineTest::openView(int width, int height) {
    // The size has to be in the launch options before the view is created, since create is given
    // only a name.
    engine::LaunchOptions::shared().width = width;
    engine::LaunchOptions::shared().height = height;
    Director::shared().setGLView(engine::GLView::create("test"));
    ASSERT_TRUE(Director::shared().getGLView());
}

void EngineTest::step(float seconds) {
    Director::shared().step(seconds);
}

void EngineTest::advance(float seconds) {
    // Rounds to whole frames: 0.3 s gives 18, and less than half a frame gives none.
    for (long frames = std::lround(seconds / kFrame); frames > 0; --frames) step();
}

bool EngineTest::waitUntil(const std::function<bool()>& condition, float frame) {
    // A condition that already holds costs no frame. Otherwise one frame runs before each further
    // check, and waitFor sleeps between them.
    return condition() || waitFor([&] {
               step(frame);
               return condition();
           });
}

void EngineTest::finishBackgroundWork() {
    EXPECT_TRUE(waitUntil([] { return engine::AsyncTaskPool::shared().isIdle(); }));
}

bool EngineTest::waitFor(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    // The condition is checked before the deadline, so it gets one more look after the last sleep.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

void EngineTest::touch(Phase phase, Vec2 point, int finger) {
    engine::GLView* view = Director::shared().getGLView();
    // Callers think in design units while the view takes frame coordinates, hence the conversion.
    // The director must have a view by now.
    view->handleTouch(phase, finger, view->designToFrame(point));
}

void EngineTest::press(Vec2 point, int finger) {
    touch(Phase::Began, point, finger);
}

void EngineTest::release(Vec2 point, int finger) {
    touch(Phase::Ended, point, finger);
}

void EngineTest::tap(Vec2 point) {
    press(point);
    release(point);
    step();
}

void EngineTest::drag(Vec2 from, Vec2 to, float seconds, int finger) {
    press(from, finger);
    // At least one move is made, however short the drag. At 0.25 s there are 15, so a drag of 150
    // units moves 10 a frame; the last lands exactly on `to`, before the release.
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
    for (int frame = 1; frame <= frames; ++frame) {
        step();
        touch(Phase::Moved, from + (to - from) * (static_cast<float>(frame) / frames), finger);
    }
    release(to, finger);
    step();
}

void EngineTest::pressKey(engine::KeyCode key) {
    // Down and up are both dispatched before the frame runs, so no frame passes with the key held.
    for (const bool pressed : {true, false})
        engine::EventDispatcher::shared().dispatch(engine::KeyEvent{key, pressed});
    step();
}

void EngineTest::type(const std::string& text) {
    engine::EventDispatcher::shared().dispatch(engine::TextEvent{text});
    step();
}

engine::Image EngineTest::capture() {
    Director::shared().draw();
    return Director::shared().getGLView()->capture();
}

void EngineTest::screenshot(const std::string& name) {
    // Drawn even when no folder is named, so drawing is exercised in every run.
    const engine::Image picture = capture();
    const char* folder = std::getenv("ZEMBRAK_SCREENSHOTS");
    if (!folder) return;
    fs::create_directories(folder);
    EXPECT_TRUE(picture.savePng(fs::path(folder) / (name + ".png")));
}

}  // namespace support
