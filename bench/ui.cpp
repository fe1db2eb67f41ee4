// The UI toolkit's figures, on a screen of cards at 1280x720.

#include "bench/support/Figures.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"
#include "ui/List.h"
#include "ui/Package.h"
#include "ui/Root.h"
#include "ui/Text.h"

namespace {

// Each card stacks a blurred shadow, a gradient with a stroke, an icon and a text, so a scrolled
// row costs several kinds of drawing. The list finds its item by the name "Card", and the test
// finds the list by "cards".
constexpr char kCards[] = R"(<package>
  <component name="Card" size="240,160">
    <when is="pressed" scale="0.97" tween="0.1"/>
    <rect offsetY="4" radius="14" blur="8" color="black@0.4"/>
    <rect radius="14" color="#313b3e" color2="#262e30" stroke="1" strokeColor="white@0.1"/>
    <image at="center,20" size="64,64" src="icon:album"/>
    <text name="title" at="12,110" size="100%-24,40" font="Unisans-Regular"/>
  </component>
  <component name="Main"><list name="cards" item="Card" layout="grid" gap="16"/></component>
</package>)";

using UiFigures = support::EngineTest;

TEST_F(UiFigures, ScrollAndTouch) {
    constexpr int kFrames = 120, kTouches = 1000;
    openView();
    writeFile(writablePath("Cards.fui"), kCards);
    ASSERT_TRUE(ui::Package::add(writablePath("Cards")));
    auto* scene = engine::create<engine::Scene>();
    auto* view = ui::Package::create<ui::Component>("Cards", "Main");
    ui::Root::create(scene)->addChild(view);
    engine::Director::shared().runWithScene(scene);
    auto* list = view->getChild<ui::List>("cards");
    list->setVirtual();
    list->setItemRenderer([](int index, ui::Object* card) { card->setText("Kit " + std::to_string(index)); });
    list->setItemCount(100000);
    // One step runs before the clock starts, which keeps the first frame of the new scene out of
    // the figure.
    step();

    const double scrolling = bench::bestSeconds(3, [&] {
        for (int frame = 0; frame < kFrames; ++frame) {
            // Moves on from the current position, so a round of 120 frames scrolls 2400 units and
            // the next round continues from there instead of repeating the same rows.
            list->getScrollPane()->setY(list->getScrollPane()->getPosition().y + 20);
            step();
            capture();
        }
    });
    // Seconds per round become milliseconds per frame: 1.2 s over 120 frames is 10, within the
    // limit of 16. The capture is inside the timed loop and counts too.
    bench::report("ui_scroll_frame_with_readback_ms", scrolling / kFrames * 1e3, 16);

    const double tapping = bench::bestSeconds(3, [&] {
        for (int i = 0; i < kTouches; ++i) {
            press({120, 300});
            release({120, 300});
        }
    });
    // Microseconds for one press and release: 0.1 s for 1000 taps gives 100.
    bench::report("ui_tap_us", tapping / kTouches * 1e6, 200);
}

// A downloaded description may hold the longest text that it can, wrapped in a narrow box to shrink.
TEST_F(UiFigures, FitALongText) {
    openView();
    std::string words(4000, 'm');
    // Blanks at 5, 11, 17 and so on leave words of five letters, which gives the wrapping places
    // to break.
    for (size_t i = 5; i < words.size(); i += 6) words[i] = ' ';
    writeFile(
        writablePath("Long.fui"),
        "<package><component name='Main'><text name='t' size='30,290' wrap='true' font='Unisans-Regular' "
        "fontSize='40' text='" +
            words + "'/></component></package>");
    ASSERT_TRUE(ui::Package::add(writablePath("Long")));
    const double fitting = bench::bestSeconds(3, [&] {
        // A new view in each round makes the text be fitted again; the figure therefore includes
        // creating the component.
        auto* view = ui::Package::create<ui::Component>("Long", "Main");
        // A failed assertion leaves only this lambda, so the remaining rounds and the report still
        // run.
        ASSERT_FALSE(view->getChild<ui::Text>("t")->getLines().empty());
    });
    bench::report("ui_fit_long_text_ms", fitting * 1e3, 200);
}

}  // namespace
