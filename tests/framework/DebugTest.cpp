/*
 * Checks which log lines reach the crash journal as breadcrumbs and in what form, and that a debug
 * outline follows its node.
 */
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVDebugNode.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"

namespace {

using DebugTest = support::EngineTest;

// Must stay exactly two lines above BV_LOG_SCOPE, whose line number becomes part of the tag.
constexpr int kScopeLine = __LINE__ + 2;
void tuneDrums() {
    BV_LOG_SCOPE();
    BVDebug::verb("Tuner", "snare", true);
    BVDebug::log("Tuner", "not for the reports", false);
    // A failed check neither ends the function nor leaves a breadcrumb, as the lines after it
    // still arrive.
    BVDebug::ensure(false, "nor is this");
    BVDebug::warn("", "loose lug", true);
    BVDebug::error("Tuner", "pele rasgada 🥁", true);
}

TEST_F(DebugTest, MarkedLinesBecomeBreadcrumbsOfTheirLevel) {
    startJava();
    tuneDrums();
    std::vector<std::string> crumbs;
    for (auto entry : journal().find("crash")) crumbs.push_back(entry.name + ": " + entry.params["text"]);
    const std::string tag = "DebugTest.cpp::tuneDrums[" + std::to_string(kScopeLine) + "]";
    const std::vector<std::string> expected{"log: " + tag + " | BEGIN", "verbose: Tuner | snare",
                                            "warning:  | loose lug", "error: Tuner | pele rasgada 🥁",
                                            "log: " + tag + " | END"};
    ASSERT_GE(crumbs.size(), expected.size());
    // Compares only the tail, since there may be earlier breadcrumbs. END comes last because the
    // scope closes as the function returns.
    EXPECT_EQ(std::vector(crumbs.end() - std::ssize(expected), crumbs.end()), expected);
}

TEST_F(DebugTest, AnOutlineFollowsTheSizeOfItsNode) {
    constexpr engine::Color kGreen{0, 255, 0};
    openView(200, 100);
    auto* scene = engine::create<engine::Scene>();
    auto* node = engine::create<engine::Node>();
    scene->addChild(node);
    engine::Director::shared().runWithScene(scene);
    EXPECT_EQ(BVDebug::debugNode(nullptr, kGreen, {}), nullptr);
    BVDebug::debugNode(node, kGreen, {});

    for (const float width : {150.0f, 50.0f}) {
        node->setContentSize({width, 80});
        advance(2 * kFrame);
        // x = 100 lies within a width of 150 but outside one of 50, so an outline that kept its
        // first size would fail.
        EXPECT_EQ(capture().at(100, 40) == kGreen, width > 100);
    }
}

}  // namespace
