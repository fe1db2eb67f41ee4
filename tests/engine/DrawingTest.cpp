/*
 * Checks drawing from the design's placement in the window down to single pixels, and how the
 * software rasteriser's threads share the processor with others. Most picture tests give show() a
 * paint function, which a Canvas scene calls for each frame, and then read colours from capture().
 * The thread tests draw a frame, then look for threads named after llvmpipe in /proc and ask the
 * kernel how they are scheduled. Where no such threads exist those tests skip, as a machine may
 * draw in hardware.
 */
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Font.h"
#include "engine/GLView.h"
#include "engine/RasteriserThreads.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

constexpr Color kBlack{0, 0, 0};
constexpr Color kRed{255, 0, 0};

// Hands each draw to paint, which must be set before the first frame, since calling an empty
// std::function throws.
class Canvas : public Scene {
public:
    void draw(Renderer& renderer) override { paint(renderer); }
    std::function<void(Renderer&)> paint;
};

class DrawingTest : public support::EngineTest {
protected:
    // The paint function stays with the canvas and runs again for later frames. Whatever a lambda
    // captures by reference must therefore live until the last capture, and a test can change it
    // between two captures.
    Canvas* show(std::function<void(Renderer&)> paint) {
        auto* canvas = create<Canvas>();
        canvas->paint = std::move(paint);
        Director::shared().runWithScene(canvas);
        step();
        return canvas;
    }
};

TEST_F(DrawingTest, PoliciesPlaceTheDesignInTheFrame) {
    // The frame is 800 by 200 and the design 200 by 100, so the scales are 4 across and 2 down.
    // ShowAll takes the smaller: the design is 400 wide and starts at (800 - 400) / 2 = 200.
    // NoBorder takes the larger: it is 400 high and starts at (200 - 400) / 2 = -100. FixedHeight
    // keeps scale 2 and widens the window to 800 / 2 = 400.
    const struct {
        ResolutionPolicy policy;
        Size window;
        Vec2 origin;
    } cases[] = {
        {ResolutionPolicy::FixedHeight, {400, 100}, {0, 0}},
        {ResolutionPolicy::FixedWidth, {200, 50}, {0, 0}},
        {ResolutionPolicy::ShowAll, {200, 100}, {200, 0}},
        {ResolutionPolicy::NoBorder, {200, 100}, {0, -100}},
        {ResolutionPolicy::ExactFit, {200, 100}, {0, 0}},
    };
    openView(800, 200);
    GLView& view = *Director::shared().getGLView();
    for (const auto& [policy, window, origin] : cases) {
        view.setDesignResolutionSize(200, 100, policy);
        EXPECT_EQ(Director::shared().getWinSize(), window);
        EXPECT_EQ(view.designToFrame({0, 0}), origin);
        // The middle of the frame is the middle of the window under every policy, whatever the
        // origin.
        EXPECT_EQ(view.frameToDesign({400, 100}), (Vec2{window.width / 2, window.height / 2}));
    }
}

TEST_F(DrawingTest, ClipsNestAndColoursBlend) {
    openView(200, 200);
    // A frame of 200 for a design of 100 makes two pixels of each unit, so pixel 110 below is unit
    // 55.
    Director::shared().getGLView()->setDesignResolutionSize(100, 100, ResolutionPolicy::FixedHeight);
    Image white(1, 1);
    // A default Color is opaque white, so the texture takes on exactly the tint it is drawn with.
    white.at(0, 0) = {};
    Texture texture(white);
    Canvas* canvas = show([&](Renderer& renderer) {
        renderer.pushClip({0, 0, 20, 20});
        // The two clips overlap from 10 to 20 units, which is pixels 20 to 39. The checks sit on
        // both sides of each edge.
        renderer.pushClip({10, 10, 50, 50});
        renderer.fillRect({0, 0, 100, 100}, kRed);
        // Lies wholly outside the clip in force, so nothing of the white fill may show. Were a
        // clip to replace the outer one instead of narrowing it, white would appear.
        renderer.pushClip({90, 90, 5, 5});
        renderer.fillRect({0, 0, 100, 100}, {});
        for (int i = 0; i < 3; ++i) renderer.popClip();
        renderer.fillRect({50, 0, 20, 10}, kRed);
        // An alpha of 51 is a fifth. Normal blending leaves 255 * 0.8 = 204 of the red and adds 51
        // of blue, while Add keeps all 255 of the red.
        renderer.drawTexture(texture, {0, 0, 1, 1}, {50, 0, 10, 10}, {}, {0, 0, 255, 51});
        renderer.drawTexture(texture, {0, 0, 1, 1}, {60, 0, 10, 10}, {}, {0, 0, 255, 51}, BlendMode::Add);
    });
    DrawNode* dot = DrawNode::create();
    dot->drawSolidCircle({50, 80}, 10, 20, kRed);
    canvas->addChild(dot);

    const Image picture = capture();
    EXPECT_EQ(picture.at(20, 20), kRed);
    EXPECT_EQ(picture.at(39, 39), kRed);
    EXPECT_EQ(picture.at(19, 20), kBlack);
    EXPECT_EQ(picture.at(40, 39), kBlack);
    EXPECT_EQ(picture.at(110, 10), (Color{204, 0, 51}));
    EXPECT_EQ(picture.at(130, 10), (Color{255, 0, 51}));
    EXPECT_EQ(picture.at(100, 175), kRed);
    // 18 pixels from the centre both ways is about 25 in all, beyond the radius of 20, though
    // still within the circle's bounding square.
    EXPECT_EQ(picture.at(118, 178), kBlack);

    step();
    // An unchanged scene asks for no new frame, so a change to a node has to ask for one itself.
    EXPECT_FALSE(Director::shared().needsRedraw());
    dot->clear();
    EXPECT_TRUE(Director::shared().needsRedraw());
}

TEST_F(DrawingTest, RasteriserThreadsGiveTheirCoresToTheSound) {
    // With LP_NUM_THREADS set from outside, the number of threads is not the engine's choice and
    // the limit at the end does not apply.
    const bool numberWasSet = std::getenv("LP_NUM_THREADS") != nullptr;
    cpu_set_t cores;
    ASSERT_EQ(sched_getaffinity(0, sizeof cores, &cores), 0);
    openView(64, 64);
    show([](Renderer& renderer) { renderer.fillRect({0, 0, 64, 64}, kRed); });
    // Read before the frame and compared after it: slowing the rasterisers must not change the
    // drawing thread, which is the caller here.
    const int drawingPolicy = sched_getscheduler(0);
    const int drawingNiceness = getpriority(PRIO_PROCESS, 0);
    const std::chrono::nanoseconds drawingSlice = sliceOf(0);
    Director::shared().draw();
    Director::shared().getGLView()->present();

    int rasterisers = 0;
    // Linux keeps one folder for each thread here, named by its id, with the thread's name in
    // comm. The scheduling calls accept such an id.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        if (!name.starts_with("llvmpipe-")) continue;
        ++rasterisers;
        const auto thread = static_cast<pid_t>(std::stol(task.path().filename().string()));
        // In the ordinary class: a core that only an idle-class thread keeps busy looks free to the kernel.
        EXPECT_EQ(sched_getscheduler(thread), SCHED_OTHER) << name;
        EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(thread)), 19) << name;
        // The longest slice, so that a thread of another program that wakes on its core runs at once; only
        // a kernel that gives threads slices of their own says what a thread's is.
        if (drawingSlice > 0ns) {
            EXPECT_EQ(sliceOf(thread), 100ms) << name;
        }
    }
    EXPECT_EQ(sched_getscheduler(0), drawingPolicy);
    EXPECT_EQ(getpriority(PRIO_PROCESS, 0), drawingNiceness);
    EXPECT_EQ(sliceOf(0), drawingSlice);
    // Skips only now, as the checks on the drawing thread hold on any machine.
    if (rasterisers == 0) GTEST_SKIP() << "this machine draws without a software rasteriser";
    // Three cores are left to others; the rasteriser may have fewer threads still, where it has a most.
    if (!numberWasSet) {
        // Counts the cores this process may use, not those of the machine. With 16 that allows 13
        // threads, and with 2 it still allows one.
        EXPECT_LE(rasterisers, std::max(1, CPU_COUNT(&cores) - 3));
    }
}

TEST(CoreShareTest, TheRasteriserLeavesTheCoresThatOthersKeepBusyAndComesBackSlowly) {
    // 15 cores and 12 threads; each look gives the cores that other programs kept busy since the one before.
    const struct {
        const char* machine;
        std::vector<double> looks;
        int cores;
    } cases[] = {
        {"quiet", {0.2, 0.4, 0.1}, 12},
        {"six loops beside it", {6.4}, 6},
        {"the whole machine taken", {15}, 1},
        {"half a core is a core", {0.5}, 11},
        {"a second of quiet after the loops widens it", {6, 0, 0, 0, 0}, 12},
        {"less than a second does not", {6, 0, 0, 0}, 6},
        {"a burst on the way starts the second again", {6, 0, 0, 6, 0, 0, 0}, 6},
        {"it widens to the least that the quiet second allowed", {6, 0, 2, 0, 0}, 10},
    };
    for (const auto& [machine, looks, cores] : cases) {
        // A fresh share for each case, since it remembers earlier looks.
        CoreShare share(15, 12);
        for (const double others : looks) share.look(others);
        EXPECT_EQ(share.cores(), cores) << machine;
    }
}

TEST_F(DrawingTest, RasteriserThreadsMoveOffTheCoresThatOtherProgramsTake) {
    openView(64, 64);
    show([](Renderer& renderer) { renderer.fillRect({0, 0, 64, 64}, kRed); });
    Director::shared().draw();
    Director::shared().getGLView()->present();
    RasteriserThreads threads;
    if (!threads.find()) GTEST_SKIP() << "this machine draws without a software rasteriser";
    cpu_set_t mine;
    ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
    const int cores = CPU_COUNT(&mine);
    // The load below is all cores but four, so five is the fewest that makes anyone busy.
    if (cores < 5) GTEST_SKIP() << "too few cores to leave any";

    const auto coresOfEachThread = [] {
        std::vector<int> counts;
        for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
            std::string name;
            std::getline(std::ifstream(task.path() / "comm"), name);
            if (!name.starts_with("llvmpipe-")) continue;
            cpu_set_t set;
            const auto thread = static_cast<pid_t>(std::stol(task.path().filename().string()));
            // A thread may end between being listed and being asked, and is then left out.
            if (sched_getaffinity(thread, sizeof set, &set) == 0) counts.push_back(CPU_COUNT(&set));
        }
        return counts;
    };
    // Other programs keep all cores but four busy, through a second, while this process rests.
    using Clock = RasteriserThreads::Clock;
    const Clock::time_point start = Clock::now();
    // The first reading is only a baseline, as the busy times are running totals. One second later
    // the machine's has grown by cores - 4 and this process's not at all, so others kept that many
    // cores busy. The times are made up from start, so the test never waits.
    threads.shareCores({.at = start, .machineBusy = 100, .processBusy = 10});
    threads.shareCores({.at = start + 1s, .machineBusy = 100.0 + cores - 4, .processBusy = 10});
    EXPECT_EQ(threads.drawingCores(), 1);
    for (const int count : coresOfEachThread()) EXPECT_EQ(count, 1);

    // Once they have stopped for a second, the threads may use every core again.
    for (int second = 2; second <= 6; ++second) {
        threads.shareCores({.at = start + std::chrono::seconds(second),
                            .machineBusy = 100.0 + cores - 4,
                            .processBusy = 10});
    }
    EXPECT_EQ(threads.drawingCores(), threads.count());
    // The threads may run on every core, not just on as many as there are threads.
    for (const int count : coresOfEachThread()) EXPECT_EQ(count, cores);
}

TEST_F(DrawingTest, TexturesKnowWhereTheyAreOpaque) {
    Image image(130, 2);
    for (Color& pixel : image.pixels()) pixel = kRed;
    // One step short of full alpha is already not opaque. The other hole, at column 129, is in row
    // 1 only.
    image.at(64, 0).a = 254;
    image.at(129, 1).a = 0;
    const Texture texture(image);
    // Right and bottom are exclusive: a part ending at 64 misses the hole there, and one ending at
    // 65 has it. Parts that reach outside the image are judged by what lies inside, so 120 to 200
    // still meets the hole at 129.
    const struct {
        int left, top, right, bottom;
        bool opaque;
    } cases[] = {
        {0, 0, 64, 2, true},   {0, 0, 65, 1, false}, {65, 0, 129, 2, true},   {65, 0, 130, 2, false},
        {65, 0, 130, 1, true}, {-5, -5, 3, 1, true}, {120, 1, 200, 9, false}, {63, 1, 66, 2, true},
    };
    for (const auto& [left, top, right, bottom, opaque] : cases) {
        EXPECT_EQ(texture.isOpaque(left, top, right, bottom), opaque)
            << left << "," << top << " " << right << "," << bottom;
    }

    // Unmeasured, as a text's is, it is drawn blended and whole, which is never wrong.
    Texture unmeasured(std::move(image), Texture::Coverage::Unknown);
    EXPECT_FALSE(unmeasured.isOpaque(0, 0, 64, 2));
    // The part is cut to the image, which ends at 130, so 10 of the 20 columns remain.
    EXPECT_EQ(unmeasured.getVisiblePart({120, 0, 20, 2}), (Rect{120, 0, 10, 2}));
}

TEST_F(DrawingTest, OpaqueTexelsCoverAndTheirFilteredEdgeBlends) {
    openView(100, 20);
    Director::shared().getGLView()->setDesignResolutionSize(100, 20, ResolutionPolicy::FixedHeight);
    Image image(2, 1);
    image.at(0, 0) = {255, 255, 255};
    Texture texture(std::move(image));
    show([&](Renderer& renderer) {
        renderer.fillRect({0, 0, 100, 20}, kRed);
        // The first texel alone, but filtering blends in the transparent second one towards the right.
        renderer.drawTexture(texture, {0, 0, 1, 1}, {0, 0, 100, 10});
        renderer.drawTexture(texture, {0, 0, 1, 1}, {0, 10, 10, 10}, {}, {0, 0, 255});
    });
    const Image picture = capture();
    EXPECT_EQ(picture.at(10, 5), (Color{255, 255, 255}));
    const Color edge = picture.at(99, 5);
    // About half of this pixel comes from the transparent texel. Red stays at 255 only if that
    // texel brings in no black of its own, while green drops to about half.
    EXPECT_EQ(edge.r, 255);
    EXPECT_LT(edge.g, 160);
    EXPECT_EQ(picture.at(2, 15), (Color{0, 0, 255}));
}

TEST_F(DrawingTest, AFrameHandedOverInPartsIsTheSamePicture) {
    openView(120, 100);
    Director::shared().getGLView()->setDesignResolutionSize(120, 100, ResolutionPolicy::FixedHeight);
    Image image(2, 2);
    image.at(0, 0) = {255, 255, 255};
    image.at(1, 1) = {0, 255, 0, 128};
    Texture texture(std::move(image));
    bool inParts = false;
    int parts = 0;
    show([&](Renderer& renderer) {
        // Set on each frame from the captured flag, so the same paint function draws both
        // pictures.
        renderer.setHandsOverInParts(inParts);
        // Each layer covers more than the screen, so that a part ends inside a clip, and after each way of
        // blending.
        for (int layer = 0; layer < 6; ++layer) {
            const auto level = static_cast<uint8_t>(40 * layer);
            renderer.pushClip({5.0f * layer, 0, 120, 100});
            renderer.fillRect({0, 0, 120, 100}, {level, 0, static_cast<uint8_t>(255 - level), 90});
            renderer.drawTexture(texture, {0, 0, 2, 2}, {-10, -10, 140, 120}, {}, {255, 255, 255, 150},
                                 layer % 2 ? BlendMode::Add : BlendMode::Normal);
            renderer.popClip();
        }
        parts = renderer.getPartsHandedOver();
    });
    const Image whole = capture();
    // With the setting off nothing is handed over early, which makes this picture the reference.
    EXPECT_EQ(parts, 0);

    inParts = true;
    const Image inPieces = capture();
    EXPECT_GE(parts, 10);
    ASSERT_EQ(inPieces.pixels().size(), whole.pixels().size());
    // Exact, with no tolerance: splitting the frame may not change even the rounding of a blend.
    EXPECT_TRUE(std::ranges::equal(inPieces.pixels(), whole.pixels()));
}

TEST_F(DrawingTest, DamagedOrOversizedPicturesDoNotLoad) {
    const std::string path = writablePath("picture.png");
    Image image(3, 2);
    image.at(2, 1) = {1, 2, 3, 4};
    ASSERT_TRUE(image.savePng(path));
    EXPECT_EQ(Image::load(path).value().at(2, 1), (Color{1, 2, 3, 4}));
    const auto texture = Texture::load(path);
    // A second load of an unchanged file gives the same texture, not another copy.
    EXPECT_EQ(Texture::load(path), texture);

    // 45 bytes keep the PNG signature and the header chunk, 33 bytes together, so the size still
    // reads correctly but the pixel data is cut short. The texture loaded earlier from this path
    // may not be given out in its place.
    writeFile(path, readFile(path).substr(0, 45));
    EXPECT_EQ(Texture::load(path), nullptr);
    // One pixel over the limit can be saved but must be refused on loading.
    ASSERT_TRUE(Image(Image::kMaxSide + 1, 1).savePng(path));
    EXPECT_FALSE(Image::load(path));
}

TEST_F(DrawingTest, TextIsAsWideAsItMeasures) {
    EXPECT_EQ(Font::load("config/app.json"), nullptr);
    Font* font = Font::load("fonts/Unisans-Regular.ttf");
    ASSERT_TRUE(font);
    // Latin, Cyrillic and Japanese with an emoji, the last ending in a byte that is not valid
    // UTF-8 and must not upset either the measuring or the drawing.
    for (const char* line : {"Lição de bateria nº 1", "Ударные", "ドラム \xF0\x9F\xA5\x81 \xFF"}) {
        for (const float size : {13.3f, 48.0f}) {
            EXPECT_NEAR(font->render(line, size).width(), font->measure(line, size), 4)
                << line << " " << size;
        }
    }
    // Far wider than a picture may be, so the result is cut at the limit instead of failing.
    EXPECT_EQ(font->render(std::string(100'000, 'W'), 40).width(), Image::kMaxSide);
}

}  // namespace
}  // namespace engine
