/*
 * Checks the mode in which touching a drum chooses it and a box with a fader sets its volume. The
 * tests open the mode through the manager, choose a drum, mostly move the fader by touch, and
 * compare what is stored, drawn and heard. A stored 0.5 puts the fader at 25 and 1 at 50, while
 * its top stores 2, which sounds five times as loud as 1.
 */
#include "Components/Volume/TBXFloatingVolumeComponent.h"
#include "Components/Volume/TBXVolumeNotificationComponent.h"
#include "pads/DrumStage.h"
#include "ui/Slider.h"

using namespace tbx;

namespace {

class VolumeModeTest : public DrumStage {
protected:
    template <class T>
    T* widget() const {
        // Searches the neighbours of the snare at each call and gives null when none is of the
        // type, so the box must exist before fader() or grip() is used.
        for (ui::Object* child : drum(DrumId::Snare)->getParent()->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) return found;
        }
        return nullptr;
    }
    FloatingVolumeComponent* box() const { return widget<FloatingVolumeComponent>(); }
    ui::Slider* fader() const { return box()->getChild<ui::Slider>("n3"); }
    engine::Vec2 grip() const { return fader()->getChild("grip")->getScreenBox().center(); }
    // Lies 20 beyond the top of the fader, so a drag to it ends at the highest value.
    engine::Vec2 aboveTheFader() const { return {grip().x, fader()->getScreenBox().y - 20}; }
    /// What the object draws, in the coordinates of the kit, where the box keeps its distance.
    static engine::Rect drawn(const ui::Object* object) {
        const engine::Rect screen = object->getScreenBox();
        // Both corners are converted, not the size, so that the scale of the kit applies to width
        // and height too.
        const engine::Vec2 from = object->getParent()->globalToLocal(screen.origin()),
                           to = object->getParent()->globalToLocal({screen.maxX(), screen.maxY()});
        return {from.x, from.y, to.x - from.x, to.y - from.y};
    }
    static float stored(int id) { return app().getVolumeDrum("pad" + std::to_string(id), nullptr, false); }

    DrumComponent::VolumeMode lookOf(int id) const {
        return DrumComponent::VolumeMode(
            drum(id)->getChild<ui::Component>("componentVolume")->getPage("anim"));
    }
    // Ends in silence, so that a later heard() is not filled by the touch that made the choice.
    void choose(int id) {
        hit(id);
        advance(0.5f);
        silence();
    }
};

TEST_F(VolumeModeTest, TheFaderSetsAndStoresOneDrumsVolumeOnALaterSkinToo) {
    open({"--demo-service"});
    ASSERT_TRUE(changeSkin(skin("skin-ocean")));
    const float normal = loudnessOf(DrumId::Snare);
    _manager->openVolumeMode();
    advance(0.5f);
    screenshot("volume-open");
    EXPECT_TRUE(widget<VolumeNotificationComponent>()->isShowing());
    EXPECT_EQ(lookOf(DrumId::Floor), DrumComponent::VolumeMode::Highlight);

    choose(DrumId::Snare);
    EXPECT_FALSE(widget<VolumeNotificationComponent>()->isShowing());
    EXPECT_EQ(lookOf(DrumId::Snare), DrumComponent::VolumeMode::Selection);
    EXPECT_EQ(lookOf(DrumId::Floor), DrumComponent::VolumeMode::Darken);
    EXPECT_EQ(fader()->getValue(), 50);
    screenshot("volume-snare");

    drag(grip(), aboveTheFader());
    EXPECT_EQ(stored(DrumId::Snare), 2);
    EXPECT_EQ(fader()->getChild("bar")->getColor(), (engine::Color{252, 39, 51}));
    EXPECT_EQ(heard(), Ids{}) << "the drums beneath the box are covered";

    tap(box()->getChild("btnOk")->getScreenBox().center());
    advance(0.5f);
    EXPECT_FALSE(box()->isVisible());
    EXPECT_EQ(lookOf(DrumId::Snare), DrumComponent::VolumeMode::Highlight);

    _manager->closeVolumeMode();
    EXPECT_EQ(lookOf(DrumId::Snare), DrumComponent::VolumeMode::None);
    EXPECT_NEAR(loudnessOf(DrumId::Snare) / normal, 5, 0.05);
    EXPECT_NEAR(loudnessOf(DrumId::Floor) / normal, 1, 0.05);
}

TEST_F(VolumeModeTest, TheBoxEndsBesideTheLastDrumHoweverFastTheyAreTouched) {
    open({"--size", "2400x1080"});
    app().saveDrumVolume("pad6", 0.5f, nullptr);
    _manager->openVolumeMode();
    // A single step between the touches leaves the box little time to settle, so it gets a new
    // target on the way; it must still end fully shown at the last drum.
    for (const int id : {DrumId::Crash1, DrumId::Splash, DrumId::Floor}) {
        hit(id);
        step();
    }
    advance(1);
    screenshot("volume-floor");
    EXPECT_TRUE(box()->isVisible());
    EXPECT_EQ(box()->getAlpha(), 1);
    EXPECT_EQ(fader()->getValue(), 25);
    EXPECT_NEAR(drawn(box()).maxX(), drawn(drum(DrumId::Floor)).x - 5, 0.01);
    EXPECT_NEAR(drawn(box()).maxY(), box()->getParent()->getHeight(), 0.01);

    choose(DrumId::Splash);
    EXPECT_NEAR(drawn(box()).x, drawn(drum(DrumId::Splash)).maxX() + 5, 0.01);
    EXPECT_GE(box()->getScreenBox().y, _view->getChild("n70")->getHeight() - 0.01f);

    // Closing follows the choice at once, so a box that appeared late would still be seen after
    // the second.
    _manager->volumeSelectDrum(drum(DrumId::Ride));
    _manager->closeVolumeMode();
    advance(1);
    EXPECT_FALSE(box()->isVisible());
}

TEST_F(VolumeModeTest, TheDrumRepeatsWhileTheFaderIsHeldAndIsStoredWhenAnotherIsChosen) {
    open();
    _manager->openVolumeMode();
    choose(DrumId::Tom1);
    press(grip(), 1);
    touch(engine::TouchEvent::Phase::Moved, aboveTheFader(), 1);
    // Finger 1 is still down, so the move has not been stored yet. The touch on the other drum
    // below does that, and the stored 1 becomes 2.
    EXPECT_EQ(stored(DrumId::Tom1), 1);
    EXPECT_TRUE(waitUntil([&] { return drum(DrumId::Tom1)->getTransition("anim")->isPlaying(); }));

    hit(DrumId::Floor);
    EXPECT_EQ(stored(DrumId::Tom1), 2);
}

TEST_F(VolumeModeTest, AResetMovesTheFaderOfTheChosenDrumBack) {
    open();
    _manager->openVolumeMode();
    choose(DrumId::Tom1);
    drag(grip(), aboveTheFader());
    // The test stores the 1 itself, and the manager then has to bring the fader back.
    // saveSelectedDrum comes last because a fader left at the top would put 2 in its place.
    app().saveDrumVolume("pad7", 1, nullptr);
    _manager->onResetVolumesPressed();
    advance(0.5f);
    EXPECT_EQ(widget<VolumeNotificationComponent>()->getPage("text"), NotificationText::kVolumesReset);
    EXPECT_TRUE(box()->isVisible());
    _manager->saveSelectedDrum();
    EXPECT_EQ(stored(DrumId::Tom1), 1);
}

}  // namespace
