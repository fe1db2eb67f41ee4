/*
 * Checks what moves or restyles a view: controller pages, transitions, tweens, and the redraws
 * they cause. Views come from markup, time passes only through step and advance, and the results
 * are read from properties at chosen moments. Hooks and completion callbacks made by noting write
 * to the shared log, so one comparison shows which of them ran, how often and in what order.
 */
#include "ToolkitTest.h"
#include "ui/Tween.h"

namespace {

class MotionTest : public ToolkitTest {
protected:
    // Holds the text by value and the fixture by pointer, so the callback may not run after the
    // test has ended.
    std::function<void()> noting(const std::string& text) {
        return [this, text] { log.push_back(text); };
    }
};

TEST_F(MotionTest, PagesShowRestyleAndPassDown) {
    // In `is`, a comma joins pages of which one is enough, and a space joins conditions that must
    // hold together.
    show(R"(<controller name="state" pages="off on busy"/> <controller name="side"/>
        <rect name="lamp" x="10" w="20" show="!state:off">
          <when is="state:on,busy" x="right" color="#ff0000"/>
          <when is="state:busy side" color="#0000ff" alpha="0" tween="1"/></rect>
        <use name="tag" src="Tag"><when is="state:2" page="state:b"/></use>)",
         "<component name='Tag'><controller name='state' pages='a b'/></component>");
    auto& lamp = get("lamp");
    EXPECT_FALSE(lamp.isShown());
    view->setPageName("state", "busy");
    // There is no page 3, so `busy` has to stay.
    view->setPage("state", 3);
    EXPECT_TRUE(lamp.isShown());
    EXPECT_EQ(lamp.getX(), 380);
    EXPECT_EQ(lamp.getColor(), kRed);
    EXPECT_EQ(get<ui::Component>("tag").getPage("state"), 1);

    view->setPage("side", 1);
    step(0.5f);
    // At half time alpha has fallen by 0.75, not 0.5, since the tween slows towards its end: 1 -
    // 0.75 = 0.25.
    EXPECT_NEAR(lamp.getAlpha(), 0.25, 0.001);
    // Leaves the page while the fade is still running. The values from the markup must come back,
    // and the fade may not go on.
    view->setPage("state", 0);
    step(1);
    EXPECT_EQ(lamp.getAlpha(), 1);
    EXPECT_EQ(lamp.getColor(), kWhite);
    EXPECT_EQ(lamp.getX(), 10);
}

TEST_F(MotionTest, PagesThatSelectEachOtherComeToAnEnd) {
    // The two pages select each other and the transition plays itself, so the first thing tested
    // is that setPage and advance return. Either page is a valid place to stop.
    show(R"(<controller name="a" pages="3"/> <when is="a:1" page="a:2"/> <when is="a:2" page="a:1"/>
        <transition name="t" on="a:1" repeat="-1"><play transition="t"/><set page="a:2"/></transition>)");
    view->setPage("a", 1);
    advance(0.1f);
    EXPECT_THAT(view->getPage("a"), testing::AnyOf(1, 2));
}

// Three keys split two seconds into two legs: x is 100 at 1 s and 50 at 2 s. `y` has a single key
// and runs to it from where the box is.
constexpr char kSlide[] = R"(<rect name="box" size="10,10"/>
    <transition name="slide">
      <tween target="box" duration="2" ease="linear" x="0 > 100 > 50" label="move"/>
      <tween target="box" time="1" duration="1" ease="linear" alpha="0 > 1" y="80"/>
      <label name="half" time="1"/> <label name="end" time="2"/>
    </transition>)";

TEST_F(MotionTest, ATransitionPassesItsKeysAndHooksInOrder) {
    show(kSlide);
    auto& box = get("box");
    auto* slide = view->getTransition("slide");
    slide->setHook("half", noting("half"));
    slide->setHook("end", noting("end"));
    slide->play(noting("dropped"));
    EXPECT_EQ(box.getAlpha(), 0) << "a late tween shows its first key from the start";
    step(0.5f);
    // Playing again replaces the first run and its callback, hence no `dropped` in the log. y is
    // set after play, and the later tween still starts from it: at 1.5 s it is halfway from 40 to
    // 80, and x halfway from 100 to 50.
    slide->play(noting("done"));
    box.setY(40);
    step(1.5f);
    EXPECT_EQ(box.getPosition(), (engine::Vec2{75, 60}));
    step(10);
    EXPECT_EQ(box.getPosition(), (engine::Vec2{50, 80}));
    EXPECT_EQ(takeLog(), (Log{"half", "end", "done"}));

    slide->setTimeScale(4);
    // Two runs after a delay of 1 are 5 s of the transition's time, or 1.25 s at four times the
    // speed. After 1.2 s it stands at 4.8, just short of the second end.
    slide->play(2, 1, noting("twice"));
    advance(1.2f);
    EXPECT_EQ(takeLog(), (Log{"half", "end", "half"}));
    advance(0.1f);
    EXPECT_EQ(takeLog(), (Log{"end", "twice"}));
}

TEST_F(MotionTest, ATransitionCanBeSoughtStretchedAndStopped) {
    show(kSlide);
    auto& box = get("box");
    auto* slide = view->getTransition("slide");
    slide->setHook("end", noting("end"));
    // The label is at 2 s, so this shows the moment 1.5 s and stays there while time passes.
    slide->showFrame(slide->getLabelTime("end") * 0.75f);
    step(1);
    EXPECT_EQ(box.getX(), 75);
    slide->playRange(0.25f, 0.5f, noting("part"));
    EXPECT_EQ(box.getX(), 25);
    step(1);
    EXPECT_EQ(box.getX(), 50);

    // The legs now last 4 s, so after 1 s x is 25. Stopping leaves the box at its last key, 50,
    // without calling the hook or the callback.
    slide->setDuration("move", 8);
    slide->play(noting("stopped"));
    step(1);
    EXPECT_EQ(box.getX(), 25);
    slide->stop();
    step(10);
    EXPECT_EQ(box.getX(), 50);
    EXPECT_EQ(takeLog(), Log{"part"});
}

TEST_F(MotionTest, APageStartsItsTransitionAfterEndingTheFormerPages) {
    show(R"(<controller name="modal" pages="3"/> <rect name="box"/>
        <transition name="hide" on="modal:2"><tween target="box" duration="1" alpha="0.5 > 0"/>
          <label name="end" time="1"/></transition>
        <transition name="show" on="modal:1"><tween target="box" duration="1" alpha="0 > 1"/></transition>)");
    view->setPage("modal", 1);
    step(0.1f);
    // `show` is ended first, which takes alpha to 1, and then `hide` sets its first key, 0.5. In
    // the other order the box would be left at 1.
    view->setPage("modal", 2);
    EXPECT_EQ(get("box").getAlpha(), 0.5f);

    // The hook removes the view whose transition is calling it, and drains the pool at once so
    // that the release is not put off. The rest of this step and the next one have to cope with
    // that.
    view->getTransition("hide")->setHook("end", [&] {
        view->removeFromParent();
        engine::Ref::drainPool();
        log.push_back("gone");
    });
    step(1);
    step(1);
    EXPECT_EQ(takeLog(), Log{"gone"});
}

TEST_F(MotionTest, ATweenEasesRestartsAndDiesWithoutCompleting) {
    // QuadOut has covered 0.75 of the way at half time, so y is then 100 - 75 = 25.
    engine::RefPtr<ui::Tween> tween = ui::Tween::create({0, 100}, {100, 0}, 1, ui::Ease::QuadOut);
    tween->setOnUpdate(
        [&](ui::Tween& each) { log.push_back(std::to_string(std::lround(each.getPoint().y))); });
    tween->setOnComplete(noting("done"));
    for (const bool killed : {true, false}) {
        tween->start();
        step(0.5f);
        // The killed run logs one update and no more. The next start uses the same tween with its
        // callbacks intact, and dropping the reference ends the third run silently.
        if (killed) tween->kill();
        step(0.7f);
    }
    tween->start();
    tween.reset();
    step(1);
    EXPECT_EQ(takeLog(), (Log{"25", "25", "0", "done"}));
}

TEST_F(MotionTest, OnlyAChangeThatCanBeSeenIsDrawn) {
    show(R"(<text name="label" text="Same"/>
        <group name="spinner" visible="false"><rect name="dot"/>
          <transition name="spin" on="enter" repeat="-1"><tween target="dot" duration="1" rotation="0 > 360"/></transition>
        </group>
        <button size="50,50"><text text="Go"/><when is="pressed" scale="0.9" tween="0.1"/></button>)");
    auto& director = engine::Director::shared();
    // Counts how many of 30 frames ask to be drawn, and draws just those, as an app's loop would.
    const auto countDrawn = [&] {
        int drawn = 0;
        for (int frame = 0; frame < 30; ++frame) {
            step();
            if (director.needsRedraw()) ++drawn, director.draw();
        }
        return drawn;
    };
    EXPECT_EQ(countDrawn(), 1);
    get("label").setText("Same");
    get("spinner.dot").setX(5);
    // An equal text and a move inside a hidden group cost no frame, though the transition in that
    // group repeats without end.
    EXPECT_EQ(countDrawn(), 0);
    press({25, 25});
    EXPECT_THAT(countDrawn(), testing::AllOf(testing::Gt(4), testing::Lt(10)));
    get("spinner").setVisible(true);
    EXPECT_EQ(countDrawn(), 30);
    get("spinner").setAlpha(0);
    // One frame takes the spinner off the screen. After that its turning can't be seen and must
    // not be drawn.
    EXPECT_EQ(countDrawn(), 1);
}

}  // namespace
