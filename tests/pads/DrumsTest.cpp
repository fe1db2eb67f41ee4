/*
 * Plays the drum kit by touch and checks by ear, by animation and by widget state what answered.
 * The tests stand on DrumStage's scene, where every drum has a tone of its own, so a set of ids
 * says exactly what sounded. One test runs through the whole kit for several skins and screen
 * sizes; the others look at touch areas, choking, the rim shot setting, blocked input, pad
 * ownership and step indicators. The last one builds a second kit from a package of its own and
 * binds the pads to it without the manager.
 */
#include "Components/Drums/TBXCymbalsComponent.h"
#include "Components/Drums/TBXRealisticDrumComponent.h"
#include "Components/Drums/TBXSnareComponent.h"
#include "Events/TBXEvents.h"
#include "Manager/TBXAttributeMapsManager.h"
#include "pads/DrumStage.h"
#include "support/Drums.h"
#include "ui/Image.h"
#include "ui/Package.h"

using namespace tbx;

namespace {

class DrumsTest : public DrumStage {
protected:
    bool isAnimating(int id) const { return drum(id)->getTransition("anim")->isPlaying(); }

    /// At fractions of the drum's box.
    Ids heardAt(int id, float across, float down) {
        // Fractions outside 0 to 1 are allowed and reach beyond the box: 1.2 down lies a fifth of
        // the height below it. The point is converted to screen coordinates, so the tap lands on
        // whatever is on top there and not necessarily on this drum.
        tap(drum(id)->localToGlobal({drum(id)->getWidth() * across, drum(id)->getHeight() * down}));
        return heard();
    }

    // With a time of 0 the indicator shows full at once; with a later time it stays invisible
    // until its progress is set. The result is null if the package makes something of another
    // class.
    ClassDrumComponent* pinIndicator(int id, float time) {
        auto* indicator =
            dynamic_cast<ClassDrumComponent*>(ui::Package::createObject(drum(id)->getClassIndicatorId()));
        drum(id)->addClassIndicator(indicator, time);
        return indicator;
    }
};

struct Look {
    std::string skin;
    std::string size;

    // The test framework finds this function through the type and uses it to name the parameter in
    // its messages, in place of a dump of bytes.
    friend void PrintTo(const Look& look, std::ostream* out) { *out << look.skin << " at " << look.size; }
};

// DrumsTest is a plain fixture already, so the parameter is mixed in through the interface class.
class EverySkinTest : public DrumsTest, public testing::WithParamInterface<Look> {};

TEST_P(EverySkinTest, EachDrumSoundsItsOwnPadForEitherHand) {
    open({"--demo-service", "--size", GetParam().size});
    ASSERT_TRUE(changeSkin(skin(GetParam().skin)));
    ASSERT_EQ(_manager->getItems().size(), kDrumNames.size());
    const engine::Rect area = _view->getChild("SkinContainer")->getScreenBox();
    const engine::Rect kit = drum(DrumId::Snare)->getParent()->getScreenBox();
    // The kit must fill its container; one unit is allowed for rounding.
    EXPECT_NEAR(kit.width, area.width, 1);
    EXPECT_NEAR(kit.height, area.height, 1);

    for (const bool leftHanded : {false, true}) {
        screenshot(GetParam().skin + (leftHanded ? "-left-" : "-") + GetParam().size);
        // The closed hi-hat stands in the left half for right-handed players and in the right half
        // for left-handed ones, so this shows that the kit has really been turned.
        EXPECT_EQ(support::pointOnDrum(drum(DrumId::HiHatClosed)).x > area.center().x, leftHanded);
        for (const auto& [id, each] : _manager->getItems()) {
            hit(id);
            EXPECT_EQ(heard(), Ids{id}) << each->getName();
            // A drum without an animation of its own is shown by the ride moving, so the ride is
            // checked in its place.
            EXPECT_TRUE(isAnimating(each->hasAnim() ? id : DrumId::Ride)) << each->getName();
        }
        // Running animations get time to end before the kit is turned, so that they do not spoil
        // the next screenshot or the next round of checks.
        advance(2);
        BVEventBus::shared()->post(Event::LeftHanded{});
    }

    for (const auto& [id, each] : _manager->getItems()) {
        ClassDrumComponent* indicator = pinIndicator(id, 1);
        ASSERT_TRUE(indicator) << each->getName();
        // Setting the progress also makes the indicator visible, which its time of 1 alone would
        // not.
        indicator->setProgress(0.7f);
    }
    screenshot(GetParam().skin + "-steps-" + GetParam().size);
    hit(DrumId::Snare);
    EXPECT_EQ(heard(), Ids{DrumId::Snare}) << "indicators take no touches";
}

// The sizes cover three shapes of screen: 16:9, 20:9 and 4:3.
INSTANTIATE_TEST_SUITE_P(Shipped, EverySkinTest,
                         testing::Values(Look{"skin-classic", "1280x720"}, Look{"skin-classic", "2400x1080"},
                                         Look{"skin-ocean", "1024x768"}, Look{"skin-pads", "2400x1080"}));

TEST_F(DrumsTest, WhatSoundsIsWhatTheFingerIsOn) {
    open();
    // The bell lies within the box of the ride. A touch near the middle belongs to the bell, and
    // one halfway to the left edge to the ride around it.
    EXPECT_EQ(heardAt(DrumId::Ride, 0.5f, 0.45f), Ids{DrumId::Bell});
    EXPECT_EQ(heardAt(DrumId::Ride, 0.25f, 0.5f), Ids{DrumId::Ride});
    // The snare's head covers most of the rim shot's box. A tenth of the way in is already the
    // head, while the rim itself is found at a fiftieth.
    EXPECT_EQ(heardAt(DrumId::Rimshot, 0.1f, 0.5f), Ids{DrumId::Snare});
    EXPECT_EQ(heardAt(DrumId::Rimshot, 0.02f, 0.5f), Ids{DrumId::Rimshot});
    EXPECT_EQ(heardAt(DrumId::Rimshot, 0.5f, 1.2f), Ids{DrumId::Rimshot}) << "its shell";
    // The box is square but the drum is round, so a touch in the corner falls through to the drum
    // behind it, or to nothing at all in the next case.
    EXPECT_EQ(heardAt(DrumId::Rimshot, 0.02f, 0.02f), Ids{DrumId::Tom1}) << "the corner of its box";
    EXPECT_EQ(heardAt(DrumId::Crash1, 0.03f, 0.05f), Ids{}) << "the floor";
}

TEST_F(DrumsTest, FourFingersSoundFourDrumsAndTheClosedHiHatCutsTheOpenOne) {
    open();
    const Ids chord{DrumId::Crash2, DrumId::HiHatOpen, DrumId::Snare, DrumId::Kick1};
    // The drum's id also serves as the number of the finger. None is lifted, so four separate
    // touches are down together.
    for (const int id : chord) press(support::pointOnDrum(drum(id)), id);
    EXPECT_EQ(sounding(), chord);

    hit(DrumId::HiHatClosed);
    // Both hi-hats are in group 1, so the closed one replaces the open one. The other three still
    // sound, since two readings have used half a second of their one-second tones.
    EXPECT_EQ(sounding(), (Ids{DrumId::Crash2, DrumId::HiHatClosed, DrumId::Snare, DrumId::Kick1}));
    // The choke must stop the animation together with the sound, and leave that of a drum outside
    // the group alone.
    EXPECT_FALSE(isAnimating(DrumId::HiHatOpen));
    EXPECT_TRUE(isAnimating(DrumId::Crash2));
}

TEST_F(DrumsTest, TheRimSoundsTheSnareOnlyWhileNothingAsksForRimShots) {
    open({"--demo-service"});
    const auto rim = [this] {
        hit(DrumId::Rimshot);
        return heard();
    };
    // Opening the stage switched rim shots on, so a single toggle turns them off.
    BVEventBus::shared()->post(Event::ToggleRimshot{});
    EXPECT_FALSE(app().isRimshotEnabled());
    EXPECT_EQ(rim(), Ids{DrumId::Snare});
    // The rim still moves under the finger although the snare is what sounds.
    EXPECT_TRUE(isAnimating(DrumId::Rimshot));

    // The temporary switch and the volume mode each give the rim its own sound while the stored
    // setting stays off. Once both have ended, the snare is back.
    _manager->enableTemporaryRimshot();
    EXPECT_EQ(rim(), Ids{DrumId::Rimshot});
    _manager->disableTemporaryRimshot();
    _manager->openVolumeMode();
    EXPECT_EQ(rim(), Ids{DrumId::Rimshot});
    _manager->closeVolumeMode();
    EXPECT_EQ(rim(), Ids{DrumId::Snare});

    ASSERT_TRUE(changeSkin(skin("skin-pads")));
    // The setting is still off here, but with this skin the rim keeps its own sound regardless.
    EXPECT_EQ(rim(), Ids{DrumId::Rimshot});
}

TEST_F(DrumsTest, TheNextScreenOpensWithTheSideAndRimShotThatWereChosen) {
    open();
    BVEventBus::shared()->post(Event::LeftHanded{});
    BVEventBus::shared()->post(Event::ToggleRimshot{});
    // The new manager gets neither choice from the test, so it has to find both in what the app
    // has stored.
    replaceManager();
    EXPECT_GT(drum(DrumId::HiHatClosed)->getX(), drum(DrumId::Floor)->getX());
    hit(DrumId::Rimshot);
    EXPECT_EQ(heard(), Ids{DrumId::Snare});
}

TEST_F(DrumsTest, DisabledInputAndAVetoSilenceTouchesButNotTheLesson) {
    open();
    // Two separate blocks are tried before one reading: the filter refuses the snare, and the
    // manager then refuses the floor tom. Either one getting through would show in the set.
    drum(DrumId::Snare)->hitFilter = [] { return false; };
    hit(DrumId::Snare);
    _manager->setInputEnabled(false);
    hit(DrumId::Floor);
    EXPECT_EQ(heard(), Ids{});
    EXPECT_FALSE(isAnimating(DrumId::Snare));

    // The filter and the disabled input are both still in force, so this call has to go past them.
    _manager->activateItem(drum(DrumId::Snare));
    EXPECT_EQ(heard(), Ids{DrumId::Snare});
}

TEST_F(DrumsTest, DrumsKeepTheirPadsWhenTheSameOnesAreBoundAgain) {
    open();
    // This reference keeps the drum alive when the manager is gone.
    engine::RefPtr<DrumComponent> snare = drum(DrumId::Snare);
    const engine::Vec2 point = support::pointOnDrum(snare);
    _pads.clear();
    _manager.reset();
    ASSERT_EQ(snare->getPad()->getReferenceCount(), 1);
    // The drum is now the pad's last owner. Releasing the old pad before holding the new one would
    // destroy it here, as both are the same object.
    snare->setPad(snare->getPad());
    EXPECT_EQ(snare->getPad()->getName(), "pad13");

    tap(point);
    EXPECT_EQ(heard(), Ids{}) << "the view has outlived its manager";
}

TEST_F(DrumsTest, StepIndicatorsFillAndLeaveOldestFirst) {
    open();
    DrumComponent* tom = drum(DrumId::Tom1);
    // Held by a reference because it leaves its drum below and is used again afterwards; the later
    // one stays with the drum.
    engine::RefPtr<ClassDrumComponent> now = pinIndicator(DrumId::Tom1, 0);
    ClassDrumComponent* later = pinIndicator(DrumId::Tom1, 0.5f);
    const auto filled = [](ClassDrumComponent* indicator) {
        return indicator->getChild<ui::Image>("body.sweep")->getAmount();
    };
    EXPECT_EQ(now->getAlpha(), 1);
    EXPECT_EQ(filled(now), 1);
    EXPECT_EQ(now->getBox(), tom->getChild("classIndicator")->getBox());
    EXPECT_EQ(now->getController("color")->getPageName(), "pink");
    EXPECT_EQ(later->getAlpha(), 0);
    later->setProgress(0.5f);
    EXPECT_EQ(later->getAlpha(), 1);
    EXPECT_FLOAT_EQ(filled(later), 0.5f);

    // Hiding fades the indicator and calls back at the end, which is where the drum lets it go. A
    // second request during the fade must not bring a second callback.
    tom->hideIndicator([tom](ClassDrumComponent* hidden) { tom->removeClassIndicator(hidden); });
    now->hideIndicator([] { ADD_FAILURE() << "it was fading already"; });
    // The fading indicator is still attached, but it no longer counts as the first.
    EXPECT_EQ(tom->getFirstClassIndicator(), later);
    advance(0.5f);
    EXPECT_FALSE(now->getParent());

    // Back from the pool, on another drum.
    drum(DrumId::Kick1)->addClassIndicator(now, 0);
    // The fade ended at zero, so using the indicator again has to restore its body, and its colour
    // must follow the new drum: pink on the tom, green on the kick.
    EXPECT_EQ(now->getChild("body")->getAlpha(), 1);
    EXPECT_EQ(now->getController("color")->getPageName(), "green");
    tom->removeAllClassIndicators();
    EXPECT_FALSE(tom->getFirstClassIndicator());
}

TEST_F(DrumsTest, TheRealisticSurfaceFindsBellAndSnareInsideTheirDrums) {
    // The package has to lie among the assets before the app is launched.
    addPackage("RealisticKit");
    open();
    AttributeMapsManager::init();
    // Each part of the package is tied to its class before the kit is created. Created earlier,
    // the parts would be plain components and the typed lookups below would find nothing.
    ui::Package::setExtension("ui://RealisticKit/Main",
                              [] { return engine::create<RealisticDrumComponent>(); });
    ui::Package::setExtension("ui://RealisticKit/part", [] { return engine::create<ItemComponent>(); });
    ui::Package::setExtension("ui://RealisticKit/rim",
                              [] { return SnareComponent::create(std::make_unique<DrumParams>()); });
    ui::Package::setExtension("ui://RealisticKit/cymbal", [] {
        auto params = std::make_unique<CymbalsParams>();
        params->stickerHolder = "stickers";
        params->stickerController = "sticker";
        params->dome = "dome";
        return CymbalsComponent::create(std::move(params));
    });
    ASSERT_TRUE(ui::Package::add("fairy/tbx/RealisticKit"));
    auto* kit = ui::Package::create<RealisticDrumComponent>("RealisticKit", "Main");
    _view->addChild(kit);
    ASSERT_TRUE(kit->initItems(_pads));

    auto* ride = kit->getChild<CymbalsComponent>("ride");
    auto* rim = kit->getChild<SnareComponent>("rimshot");
    // The dome has a pad different from the ride's, and the head inside the rim carries the
    // snare's pad, 13.
    EXPECT_EQ(ride->getCymbalsDome()->getPad()->getName(), "pad5");
    EXPECT_EQ(rim->getSnareHead()->getPad()->getName(), "pad13");
    EXPECT_EQ(ride->getStickerImage(), ride->getChild("imgPrato2A"));
    EXPECT_EQ(kit->getChild<ui::Component>("splash.stickers")->getPage("sticker"), 4);
    EXPECT_FALSE(kit->getChild("splash.dome"));

    tap(ride->getScreenBox().center());
    // The tap leaves a mark that the dome was struck, and the animation uses it up.
    EXPECT_TRUE(ride->isCymbalsDomePressed());
    ride->playAnim();
    EXPECT_FALSE(ride->isCymbalsDomePressed());
    EXPECT_TRUE(ride->getTransition("animRideOpenHH")->isPlaying());
    tap(rim->getScreenBox().center());
    rim->playAnim();
    // Unlike the ride's mark, this one outlasts the start of the animation and is cleared as time
    // passes.
    EXPECT_TRUE(rim->isSnarePressed());
    advance(0.5f);
    EXPECT_FALSE(rim->isSnarePressed());

    const auto nextKit = makePads();
    kit->updateItems(nextKit);
    // The new pads carry the same names as the old, so the objects themselves are compared. Ids
    // start at 1 and the list at 0, hence the subtraction.
    EXPECT_EQ(kit->getItem("bell")->getPad(), nextKit[DrumId::Bell - 1].get());
}

}  // namespace
