// The pad grid, which no screen shows, on a package of its own.

#include <gmock/gmock.h>

#include "Audio/TBXPadsInstrument.h"
#include "Components/Grid/TBXPadsComponent.h"
#include "Components/Grid/TBXTouchManager.h"
#include "Database/TBXDBPadsController.h"
#include "Events/TBXEvents.h"
#include "Manager/Components/TBXManagerFactory.h"
#include "Manager/TBXAttributeMapsManager.h"
#include "support/PadsScreenTest.h"
#include "support/Paths.h"
#include "ui/Package.h"

using namespace tbx;
using engine::Vec2;
using support::Sound;

namespace {

// Four tones at once add up to 0.4, and a tenth of one, 0.01, is the limit above which a pad
// counts as heard.
constexpr float kLevel = 0.1f;

/// The pads are named "A", "B" and so on, and each is a tone of its own.
class GridTest : public support::ProductTest {
protected:
    // A to D give 400, 600, 800 and 1000 Hz.
    static double toneOf(char pad) { return 400 + 200 * (pad - 'A'); }

    // The grid has four places, so a larger count leaves pads without one. The order matters:
    // classes are registered before the scene is built, the touch manager needs the running scene,
    // and the manager is made once the instrument has its sounds.
    void open(int padCount = 4) {
        setAssets("fairy", support::buildPath("tests/ui/pads/PadGrid/package"));
        ui::Package::setExtension("ui://PadGrid/Pad", [] { return engine::create<PadButton>(); });
        ui::Package::setExtension("ui://PadGrid/Grid", [] {
            return engine::create<PadsComponent>(
                std::make_unique<PadsComponentParams>(PadsComponentParams{"PadGrid", "Pad"}));
        });
        launchAt([] {
            auto params = std::make_unique<BVBaseSceneParams>();
            params->packageName = "PadGrid";
            return BVBaseScene::create(std::move(params));
        });
        AttributeMapsManager::init();
        TouchManager::init(runningScene());

        PadsInitParams params;
        params.view = runningScene()->getView();
        for (char name = 'A'; name < 'A' + padCount; ++name) params.pads.push_back(makePad(name));
        _instrument = std::make_unique<PadsInstrument>();
        bool loaded = false;
        _instrument->init(params.pads, [&] { loaded = true; });
        ASSERT_TRUE(waitUntil([&] { return loaded; }));
        _manager = ManagerFactory::createPadsManager(_instrument.get());
        ASSERT_TRUE(_manager->init(&params));
    }

    Pad* makePad(char name) const {
        Pad* pad = Pad::create();
        pad->setName({name});
        // Pad A differs from the rest in type and colour, so a test can see whether both travel
        // with it. No pad has a group, so none cuts another.
        pad->setType(name == 'A' ? "hhclose" : "snare");
        pad->setColorName(name == 'A' ? "pink" : "blue");
        pad->setGroup(-1);
        pad->setFilePath(dataPath(pad->getName() + ".wav"));
        writeFile(pad->getFilePath(), Sound::tone(toneOf(name), 1, kLevel).toWav());
        return pad;
    }

    static PadsComponent& grid() { return *find<PadsComponent>("pad0"); }
    // The index means a place in the current order, so after an exchange the same index yields
    // another pad.
    static PadButton& place(int index) { return *grid().getPads().at(index); }
    // Four children are the places themselves; what goes beyond them is a copy floating under a
    // finger or still in flight.
    static int copies() { return grid().getChildCount() - 4; }
    /// Where the finger holds the floating copy's centre over that place.
    static Vec2 over(int index) { return centerOf(&place(index)) + Vec2{55, 55}; }
    static void moveTo(Vec2 point) { touch(engine::TouchEvent::Phase::Moved, point); }

    // A pad is lifted after a hold of about one second. The finger stays down, and the caller has
    // to move or release it.
    void lift(int index) {
        press(centerOf(&place(index)));
        advance(1.1f);
    }

    static std::string layout() {
        std::string names;
        for (const PadButton* button : grid().getPads()) names += button->getPad()->getName();
        return names;
    }

    static std::string savedLayout() {
        std::string names;
        // Read from the database and not from the grid, so it tells what would survive a restart.
        // It is empty as long as nothing was saved.
        for (const Pad* pad : DBPadsController().findRepositionedPads(app().getSelectedOrDefaultKit())) {
            names += pad->getName();
        }
        return names;
    }

    std::string reportedMoves() const {
        std::string moves;
        for (const auto& move : journal().find("analytics", "pad_moved")) {
            // Dragging A onto C adds "A>C ", with the space at the end; a drop at home names the
            // same pad twice.
            moves += move.params.at("from") + ">" + move.params.at("to") + " ";
        }
        return moves;
    }

    /// Lets every flight land, and expects nothing left over.
    void expectSettledAs(const std::string& order) {
        // Half a second is enough for a dropped pad and the one it displaces to arrive.
        advance(0.5f);
        EXPECT_EQ(layout(), order);
        EXPECT_EQ(savedLayout(), order);
        EXPECT_EQ(copies(), 0);
        for (const PadButton* button : grid().getPads()) {
            // A place shows the vacant colour while its pad is away, so this also catches one that
            // was not painted again.
            EXPECT_EQ(button->getController("color")->getPageName(), button->getPad()->getColorName());
        }
    }

    /// The pads that sound after a tap on that place.
    std::string heardAt(int index) {
        // What earlier touches started is stopped, and its fading pulled away, before the tap to
        // be heard.
        _instrument->stopAll();
        Sound::pullSeconds(0.25);
        tap(&place(index));
        // The last 0.05 seconds of the pull hold whole periods of every tone, 20 of them for A. A
        // fifth pad would go unnoticed, as the loop asks for A to D.
        const Sound mix = Sound::pullSeconds(0.25).slice(Sound::kRate / 5);
        std::string names;
        for (const char name : {'A', 'B', 'C', 'D'}) {
            if (mix.levelAt(toneOf(name)) > kLevel / 10) names += name;
        }
        return names;
    }

    std::unique_ptr<PadsInstrument> _instrument;
    std::shared_ptr<ManagerComponents> _manager;
};

TEST_F(GridTest, ATapPlaysItsPadAndFlashesIt) {
    open();
    EXPECT_EQ(place(0).getPage("color"), 2);
    EXPECT_EQ(place(0).getPage("icon"), 7);
    EXPECT_EQ(heardAt(2), "C");

    const ui::Object* flash = place(2).getChild("imgWhitePad");
    press(centerOf(&place(2)));
    // Half a second is too short to lift the pad, so this remains a press that merely holds the
    // flash.
    advance(0.5f);
    EXPECT_TRUE(flash->isVisible() && flash->getAlpha() == 1);
    EXPECT_EQ(place(2).getPage("button"), 1);
    release(centerOf(&place(2)));
    advance(0.5f);
    EXPECT_FALSE(flash->isVisible());
    EXPECT_EQ(savedLayout(), "");
}

TEST_F(GridTest, OnlyALoneFingerLiftsAPad) {
    open();
    press(centerOf(&place(3)), 1);
    // The finger resting on place 3 keeps this hold from lifting anything, long as it is.
    lift(0);
    EXPECT_EQ(copies(), 0);
    release(centerOf(&place(3)), 1);
    // The hold counts anew from the moment the finger is alone: nothing after 0.9 seconds, a
    // lifted pad after 1.1.
    advance(0.9f);
    EXPECT_EQ(copies(), 0);
    advance(0.2f);
    EXPECT_EQ(copies(), 1);
    EXPECT_EQ(place(0).getPage("color"), PadButton::kVacantColorId);

    // Another finger now neither plays nor steers.
    drag(centerOf(&place(1)), over(2), 0.1f, 1);
    // The copy hangs up and to the left of the finger, but released here it still finds its way
    // home. The unchanged order is saved too.
    release(centerOf(&place(0)));
    expectSettledAs("ABCD");
}

TEST_F(GridTest, ADropExchangesTwoPadsWithTheirSounds) {
    open();
    lift(0);
    moveTo(over(2));
    release(over(2));
    advance(0.2f);
    // The pads are still in flight, and the order changes when they land.
    EXPECT_EQ(layout(), "ABCD");
    expectSettledAs("CBAD");
    EXPECT_EQ(reportedMoves(), "A>C ");
    EXPECT_EQ(heardAt(0), "C");
    EXPECT_EQ(heardAt(2), "A");
}

TEST_F(GridTest, ADropOnNothingOrBackHomeKeepsTheOrder) {
    open();
    // The first point lies on no place, the second is the pad's own. In both rounds the pad passes
    // over place 3 without resting, which must not exchange anything.
    for (const Vec2 drop : {Vec2{900, 650}, over(1)}) {
        lift(1);
        moveTo(over(3));
        moveTo(drop);
        release(drop);
        expectSettledAs("ABCD");
    }
    EXPECT_EQ(reportedMoves(), "B>B B>B ");
}

TEST_F(GridTest, RestingOnAPadExchangesAtOnceAndTheDropSaves) {
    open();
    lift(0);
    // Resting for 0.7 seconds is enough to exchange. ABCD becomes BACD over place 1 and then BCAD
    // over place 2, with the finger still down and nothing saved.
    for (const int index : {1, 2}) {
        moveTo(over(index));
        advance(0.7f);
    }
    EXPECT_EQ(layout(), "BCAD");
    EXPECT_EQ(place(2).getPage("color"), PadButton::kVacantColorId);
    EXPECT_EQ(savedLayout(), "");
    release(over(2));
    expectSettledAs("BCAD");
    // By the time of the drop, place 2 is A's own, so the report names A twice and says nothing of
    // the exchanges on the way.
    EXPECT_EQ(reportedMoves(), "A>A ");
}

TEST_F(GridTest, NoPadIsLostByADropWhileAnotherIsInTheAir) {
    open();
    // The drop comes while the exchange with place 1 is under way, which must be completed first.
    // Round one ends at home on place 1 with BACD. In round two B and A change to ABCD, and the
    // drop on place 0 changes them back. In round three ABCD comes about again, and B at place 1
    // then changes with D: ADCB.
    for (const auto& [drop, order] : {std::pair{1, "BACD"}, {0, "BACD"}, {3, "ADCB"}}) {
        lift(0);
        moveTo(over(1));
        advance(0.35f);
        moveTo(over(drop) + Vec2{1, 0});
        release(over(drop));
        expectSettledAs(order);
    }
    EXPECT_EQ(journal().find("analytics", "pad_moved").size(), 3u);
}

TEST_F(GridTest, AGridTooSmallForItsKitPlaysButSavesNoLayout) {
    // The fifth pad has no place, so a saved order could not name the whole kit.
    open(5);
    lift(0);
    moveTo(over(1));
    release(over(1));
    advance(0.5f);
    EXPECT_EQ(savedLayout(), "");
    // The pad dropped here was A, yet B still sounds.
    EXPECT_EQ(heardAt(1), "B");
}

TEST_F(GridTest, TheGridMayGoWhileAPadIsInTheAir) {
    open();
    lift(0);
    moveTo(over(1));
    release(over(1));
    // The grid goes between the release and the landing, so what was due on arrival must neither
    // touch it nor report a move.
    grid().removeFromParent();
    advance(0.5f);
    EXPECT_EQ(reportedMoves(), "");
}

TEST_F(GridTest, EdgesCountAsInsideAndAGlideOfNoDurationTakesASecond) {
    // The rectangle spans 10 to 30 across and 20 to 60 down, so the first point is its far corner
    // and the second lies half a unit outside.
    EXPECT_TRUE(pointRectCollisionCheck({30, 60}, {10, 20, 20, 40}));
    EXPECT_FALSE(pointRectCollisionCheck({30.5f, 60}, {10, 20, 20, 40}));

    EXPECT_FALSE(MoveTo::create(nullptr, {100, 0}, 1));
    const engine::RefPtr<ui::Object> object = engine::create<ui::Object>();
    // The duration of 0 is replaced by one second, so half a second is the midpoint. The glide
    // slows towards its end and has covered 75 of 100 there, where an even one would be at 50.
    const engine::RefPtr<MoveTo> glide = MoveTo::create(object, {100, 0}, 0);
    glide->apply();
    advance(0.5f);
    EXPECT_NEAR(object->getX(), 75, 2);
}

using GameModeTest = support::PadsScreenTest;

TEST_F(GameModeTest, TheEventFlipsThePadsScreenBetweenGridAndDrums) {
    launchAt([] { return scenes().goToPadsScene(true); });
    waitForKit();
    std::vector<std::string> reported;
    // The first event leads to page 0 and is reported as "pads", the second leads back to page 1
    // and is reported as "drums".
    for (const int page : {0, 1}) {
        BVEventBus::shared()->post(Event::GameMode{});
        EXPECT_EQ(runningScene()->getView()->getPage("realisticDrum"), page);
    }
    for (const auto& entry : journal().find("analytics", "mode_pressed")) reported.push_back(entry.line);
    EXPECT_THAT(reported,
                testing::ElementsAre(testing::HasSubstr("\"pads\""), testing::HasSubstr("\"drums\"")));
}

}  // namespace
