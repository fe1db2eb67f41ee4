/*
 * Feeds touches and keys to small views written inline and checks which object hears what, and in
 * which order. show() replaces the view, note() makes objects write to one shared log, and
 * takeLog() returns that log and empties it, so an expectation covers what happened since the
 * previous one. Points are given in the 400x300 screen that the view fills.
 */
#include "ToolkitTest.h"
#include "engine/EventDispatcher.h"
#include "ui/Button.h"
#include "ui/Loader.h"
#include "ui/Slider.h"
#include "ui/TextInput.h"

namespace {

using engine::KeyCode;
using engine::Vec2;
using ui::EventType;
using TouchTest = ToolkitTest;

TEST_F(TouchTest, ATouchBeginsAtOnceAndBubblesUntilStopped) {
    show("<group name='panel'><rect name='drum' size='100,100'/></group>");
    note(get("panel.drum"), EventType::TouchBegin, "drum");
    note(get("panel"), EventType::TouchBegin, "panel");
    note(*view, EventType::TouchBegin, "view");
    // An observer hears the event after the listeners, with the object first touched as its
    // target, and stopPropagation() does not keep the event from it.
    view->addObserver(EventType::TouchBegin,
                      [&](ui::Event& event) { log.push_back("saw " + event.target->getName()); });
    press({50, 50});
    // Checked before the release, so the events must come from the press itself.
    EXPECT_EQ(takeLog(), (Log{"drum", "panel", "view", "saw drum"}));
    release({50, 50});

    get("panel.drum").addListener(EventType::TouchBegin, [](ui::Event& event) { event.stopPropagation(); });
    tap({50, 50});
    EXPECT_EQ(takeLog(), (Log{"drum", "saw drum"}));
}

TEST_F(TouchTest, EachFingerBelongsToWhatItLandedOn) {
    show(
        "<button name='a' size='100,100'><rect show='pressed' name='lit'/></button>"
        "<button name='b' x='200' size='100,100'/>");
    for (const std::string name : {"a", "b"}) {
        note(get(name), EventType::TouchEnd, name + " end");
        note(get(name), EventType::Click, name + " click");
        note(get(name), EventType::RollOver, name + " over");
    }
    note(*view, EventType::Click, "view click");
    press({50, 50}, 1);
    press({250, 50}, 2);
    EXPECT_TRUE(get("a.lit").isShown());
    // The finger slides from `a` onto `b`. It rolls over `b`, hence the second "b over", but still
    // belongs to `a`, which no longer looks pressed.
    touch(Phase::Moved, {260, 50}, 1);
    EXPECT_FALSE(get("a.lit").isShown());
    release({250, 50}, 2);
    release({260, 50}, 1);
    // The first finger is lifted over `b`, so `a` gets its end but neither button gets a click
    // from it. Only the second finger, pressed and lifted on `b`, clicks, and that click bubbles
    // to the view.
    EXPECT_EQ(takeLog(), (Log{"a over", "b over", "b over", "b end", "b click", "view click", "a end"}));

    // Two fingers hold the same button, so lifting one must leave it pressed.
    press({20, 20}, 1);
    press({80, 80}, 2);
    release({20, 20}, 1);
    EXPECT_TRUE(get("a.lit").isShown());
    takeLog();
    // Covering the scene ends the touch of the finger still down: the button is let go and hears
    // the end, but no click.
    engine::Director::shared().pushScene(engine::create<engine::Scene>());
    step();
    EXPECT_FALSE(get("a.lit").isShown());
    EXPECT_EQ(takeLog(), Log{"a end"});
}

TEST_F(TouchTest, ListenersMayRemoveTheirObjectAndOneAnother) {
    show("<rect name='under'/><button name='a' size='100,100'/><button name='b' x='200' size='100,100'/>");
    note(get("under"), EventType::Click, "under");
    get("a").addListener(EventType::TouchBegin, [](ui::Event& event) { event.sender->removeFromParent(); });
    note(get("a"), EventType::TouchEnd, "end");
    note(get("a"), EventType::Click, "click");
    // The button leaves the view at the press. It still hears its touch end, but there is no
    // click, neither for it nor for the rectangle now uncovered under the finger.
    press({50, 50});
    advance(0.1f);
    release({50, 50});
    EXPECT_EQ(takeLog(), Log{"end"});

    get("b").addClickListener(
        [&](ui::Event& event) {
            // The listener removes itself, the one due after it and the whole view. Its captures
            // and the sender are used afterwards, so both must last until it returns, and
            // "removed" must not be logged.
            event.sender->removeListener(EventType::Click, 1);
            event.sender->removeListener(EventType::Click, 2);
            view->removeFromParent();
            log.push_back(event.sender->getName());
        },
        1);
    get("b").addClickListener([&](ui::Event&) { log.push_back("removed"); }, 2);
    tap({250, 50});
    EXPECT_EQ(takeLog(), Log{"b"});
}

TEST_F(TouchTest, WhatIsHitFollowsWhatIsSeenAndItsPathLeadsBack) {
    show(R"(<rect name="ground"/>
        <group size="100,100"><group name="cymbal" hit="ellipse"><rect/></group></group>
        <rect name="turned" at="150,45" size="100,10" rotation="90"/>
        <text name="caption" at="300,0" size="100,30" text="MMMM"/>
        <rect name="faded" at="300,30" size="100,30" alpha="0"/>
        <group at="300,60" size="100,30" touchable="false"><rect name="off"/></group>
        <button name="small" at="320,120" size="10,10" hitInsets="-15"/>
        <loader name="skin" at="0,200" size="200,100" src="Kit" fit="contain"/>
        <group at="200,200" size="50,50"><rect name="ground"/></group>)",
         "<component name='Kit' size='1000,500'><rect name='snare' at='500,0' size='500,500'/></component>");
    ui::Object* target = nullptr;
    view->addListener(EventType::TouchBegin, [&](ui::Event& event) { target = event.target; });
    // The point 5,5 is about 64 from the centre of an ellipse of radius 50, so it misses. `turned`
    // is hit where it stands after its rotation and missed at 160,50, where it would lie without
    // it. The text, the faded rectangle and the untouchable group let touches through. Insets of
    // -15 widen `small` to 305..345 by 105..145. The loader shrinks its 1000x500 content to
    // 200x100, so `snare` starts at x 100, between 90 and 110.
    const std::pair<Vec2, const char*> cases[] = {
        {{50, 50}, "cymbal"},  {{5, 5}, "ground"},         {{200, 10}, "turned"}, {{160, 50}, "ground"},
        {{320, 15}, "ground"}, {{320, 45}, "ground"},      {{320, 75}, "ground"}, {{310, 110}, "small"},
        {{90, 250}, "ground"}, {{110, 250}, "skin.snare"},
    };
    for (const auto& [point, path] : cases) {
        tap(point);
        EXPECT_EQ(target, view->getChild(path)) << point.x << ',' << point.y;
    }
    // Its name leads elsewhere, so it is reported as the view.
    tap({220, 220});
    EXPECT_EQ(target, view);
}

TEST_F(TouchTest, ButtonsToggleSelectPagesAndSound) {
    show(R"(<controller name="tab" pages="kits skins"/>
        <button name="toggle" mode="toggle" size="100,100" sound="click"><when is="pressed" scale="0.5"/></button>
        <button name="kits" x="100" size="100,100" selects="tab:kits"/>
        <button name="skins" x="200" size="100,100" selects="tab:skins"><rect name="lit" show="selected"/></button>)",
         "<sound name='click' file='click.wav'/>");
    auto& toggle = get<ui::Button>("toggle");
    toggle.addClickListener([&](ui::Event&) { log.push_back(toggle.isSelected() ? "on" : "off"); });
    ui::Root::setSoundVolumeScale(0.5f);
    // The pressed button shrinks to half its size, yet a tap near its corner must still click.
    tap({2, 2});
    ui::Root::setSoundEnabled(false);
    tap({50, 50});
    // The listener sees the state already switched by the same click.
    EXPECT_EQ(takeLog(), (Log{"on", "off"}));
    // Only the first tap is heard, at the volume scale of 0.5, because sounds are off by the
    // second.
    EXPECT_THAT(root->sounds, testing::ElementsAre(std::pair(writablePath("click.wav"), 0.5f)));

    EXPECT_TRUE(get<ui::Button>("kits").isSelected());
    tap({250, 50});
    EXPECT_EQ(view->getController("tab")->getPageName(), "skins");
    // A button that selects a page is itself selected only while that page is shown, so changing
    // the page releases `kits`.
    EXPECT_FALSE(get<ui::Button>("kits").isSelected());
    EXPECT_TRUE(get("skins.lit").isShown());
}

TEST_F(TouchTest, ASliderFollowsItsFingerAndKeepsItFromScrolling) {
    show(R"(<group name="pane" scroll="vertical"><rect h="900"/>
        <slider name="volume" size="240,40" value="50"><group x="20" w="100%-40">
          <rect name="bar"/><ellipse name="grip" size="40,40"/></group></slider>
        <slider name="upright" at="300,0" size="40,200" vertical="true" min="10" max="20"><rect name="bar"/></slider>
        </group>)");
    auto& slider = get<ui::Slider>("pane.volume");
    note(slider, EventType::Changed, "changed");
    // The track is 240 - 40 = 200 wide and starts at x 20, so value 50 puts the grip's centre at
    // 120. The finger lands 10 to its right, and that distance is kept during the drag.
    press({130, 20});
    EXPECT_EQ(slider.getValue(), 50) << "taking hold of the grip moves nothing";
    // Moving 50 of 200 adds 25 to the value. The long way up would scroll the pane if the slider
    // did not hold the finger.
    touch(Phase::Moved, {180, -150});
    EXPECT_NEAR(slider.getValue(), 75, 0.01);
    EXPECT_NEAR(get("pane.volume.bar").getWidth(), 150, 0.01);
    EXPECT_NEAR(get("pane.volume.grip").getScreenBox().center().x, 170, 0.01);
    EXPECT_EQ(get<ui::Component>("pane").getScrollPane()->getPosition().y, 0);
    touch(Phase::Moved, {399, 20});
    release({399, 20});
    EXPECT_EQ(slider.getValue(), 100);
    slider.setValue(-3);
    EXPECT_EQ(slider.getValue(), 0);
    // The two moves report a change; taking hold, letting go and setValue() do not.
    EXPECT_EQ(takeLog().size(), 2u);

    tap({320, 50});
    // The upright slider counts from its bottom: a tap at y 50 of 200 is 0.75 of the way, and 10 +
    // 0.75 * 10 = 17.5.
    EXPECT_NEAR(get<ui::Slider>("pane.upright").getValue(), 17.5, 0.01);
    EXPECT_EQ(get("pane.upright.bar").getBox(), (engine::Rect{0, 50, 40, 150}));
}

TEST_F(TouchTest, AnInputEditsWholeCharactersWhileItHasTheKeyboard) {
    show("<rect/><input name='name' size='300,50' maxLength='5'/>");
    auto& input = get<ui::TextInput>("name");
    note(input, EventType::Submit, "submit");
    // Nothing has the keyboard yet, so this text goes nowhere.
    type("lost");
    tap({50, 25});
    type("año\n🥁 solo");
    // The line break is dropped, and the limit of 5 counts characters, not bytes: the drum takes
    // four bytes of UTF-8 but is one character.
    EXPECT_EQ(input.getText(), "año🥁 ");
    pressKey(KeyCode::Left);
    // The caret stands before the space, so this removes the whole drum. Two steps left then put
    // it after the "a", where Delete takes the "ñ" and "ç" fills its place.
    pressKey(KeyCode::Backspace);
    pressKey(KeyCode::Left);
    pressKey(KeyCode::Left);
    pressKey(KeyCode::Delete);
    type("ç");
    EXPECT_EQ(input.getText(), "aço ");

    // A tap at the left edge puts the caret before the first character, so "l" goes in front.
    tap({1, 25});
    type("l");
    pressKey(KeyCode::Enter);
    type("x");
    EXPECT_EQ(input.getText(), "laço ");
    EXPECT_EQ(takeLog(), Log{"submit"});
    input.focus();
    tap({50, 200});
    EXPECT_FALSE(input.hasFocus());
}

}  // namespace
