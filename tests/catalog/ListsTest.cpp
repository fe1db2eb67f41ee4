/*
 * Drives the kit and sound lists through a real UI package, by taps, and checks the text shown,
 * the callbacks made and the sound that comes out. Both list fixtures share open(), which
 * registers a factory for four component addresses and then launches the scene that uses them.
 * Callbacks and the kit event append to one log, heard, and tests compare it whole, so an extra or
 * misplaced report fails too. The last test needs no scene: it asks for the device's sounds
 * through Java and waits for the answer.
 */
#include <optional>

#include "Scenes/Settings/TBXSceneSettings.h"
#include "brenlib/Audio/BVDeviceSounds.h"
#include "brenlib/UI/BVDeviceSoundListComponent.h"
#include "brenlib/UI/BVKitComponent.h"
#include "brenlib/UI/BVKitListComponent.h"
#include "support/Paths.h"
#include "support/ProductTest.h"
#include "support/Sound.h"
#include "ui/Controller.h"
#include "ui/List.h"
#include "ui/Package.h"

namespace {

struct PlainScene : BVBaseScene {};

using support::Sound;
using Texts = std::vector<std::string>;

/// A kit list beside a sound list; each has four rows in view.
class ListsTest : public support::ProductTest {
protected:
    // Reads kitParams as it runs, so a test must fill them in first. The factories are registered
    // before the launch, to be in place when the scene builds its lists.
    void open() {
        BVBaseScene::CustomComponents components;
        tbx::addComponent<BVKitListComponent, BVKitListComponentParams>(components, "ui://Lists/Kits",
                                                                        [&](auto& p) {
                                                                            // The whole of kitParams is taken over and listName
                                                                            // set afterwards, so a test cannot choose another
                                                                            // list name. It must match the child that cards()
                                                                            // looks up.
                                                                            p = kitParams;
                                                                            p.listName = "cards";
                                                                        });
        tbx::addComponent<BVKitComponent, BVKitComponentParams>(components, "ui://Lists/Card", [](auto& p) {
            p.namePath = "name";
            p.authorNamePath = "author";
        });
        tbx::addComponent<BVDeviceSoundListComponent, BVDeviceSoundListComponentParams>(
            components, "ui://Lists/Sounds", [&](auto& p) {
                p.listName = "rows";
                p.itemClickListener = [&](BVDeviceSound* sound) {
                    heard.push_back("chose " + sound->getName());
                };
                p.previewStartedCallback = [&] { heard.push_back("preview"); };
            });
        tbx::addComponent<BVDeviceSoundComponent, BVDeviceSoundComponentParams>(
            components, "ui://Lists/Row", [](auto& p) {
                p.titleName = "title";
                p.playButtonName = "play";
                p.playingControllerName = "playing";
                p.playingPageName = "on";
                p.stoppedPageName = "off";
            });
        for (const auto& [address, factory] : components) ui::Package::setExtension(address, factory);
        setAssets("fairy/tbx", support::buildPath("tests/ui/catalog/Lists/package"));
        launchAt(
            [] { return scenes().open<PlainScene>("Lists", std::make_unique<tbx::SceneParams>("Lists")); });
    }

    BVKitListComponentParams kitParams;
    Texts heard;
};

class KitListTest : public ListsTest {
protected:
    // The accented letter in each name shows whether upper-casing reaches beyond ASCII: "Kit é6"
    // must appear as "KIT É6".
    static engine::Vector<BVKit> makeKits(int count) {
        engine::Vector<BVKit> made;
        for (int i = 0; i < count; ++i) {
            made.push_back(engine::create<BVKit>());
            made.back()->setName("Kit é" + std::to_string(i));
            made.back()->setAuthorName("Ann");
        }
        return made;
    }

    // Leaves open() to each test, which has its own kitParams to set first. Each event becomes one
    // line of kit, context and list name, such as "Kit é6 menu cards".
    void SetUp() override {
        events.listen<brenlib::Event::KitSelected>([&](const auto& event) {
            heard.push_back(event.kit->getName() + " " + event.contextName + " " + event.listName);
        });
    }

    // The result is dereferenced unchecked, so open() must have run.
    static BVKitListComponent& kits() { return *find<BVKitListComponent>("kits"); }
    static ui::List& cards() { return *find<ui::List>("kits.cards"); }

    TokenHolder events;
};

TEST_F(KitListTest, AVirtualListShowsEveryKitAndAnnouncesTheTappedOne) {
    kitParams.isVirtual = true;
    kitParams.contextName = "menu";
    kitParams.titleName = "title";
    open();
    kits().setTitle("app_name");
    EXPECT_EQ(kits().getText(), "Zembrak");
    kits().setItems(makeKits(7));
    // The list is given its own items, so 7 kits become 14 and item 6 is still the last kit of the
    // first batch.
    kits().appendItems(kits().getItems());
    EXPECT_EQ(cards().getItemCount(), 14);

    // Four rows are in view, so item 6 must be scrolled to before it has a row to tap.
    cards().scrollToItem(5);
    step();
    const auto* card = dynamic_cast<BVKitComponent*>(cards().getRow(6));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->getChild("name")->getText(), "KIT É6");
    EXPECT_EQ(card->getChild("author")->getText(), "Ann");
    tap(card);
    // The event hands over the kit itself, so its name is not in the capitals of the card.
    EXPECT_EQ(heard, Texts{"Kit é6 menu cards"});
}

TEST_F(KitListTest, AFixedListHasEmptyPlacesAndItsHandlerReplacesTheEvent) {
    kitParams.numItems = 4;
    kitParams.customRenderKitItem = [&](auto*, auto*, BVKit*, int index) {
        heard.push_back("drew " + std::to_string(index));
    };
    kitParams.customSelectedKitHandler = [&](BVKit* kit, BVKitListComponent* list) {
        // The list drops its kits before the name is read, so the chosen kit must stay alive until
        // the handler returns.
        list->setItems({});
        heard.push_back("chose " + kit->getName());
    };
    open();
    kits().setItems(makeKits(2));
    step();
    EXPECT_EQ(cards().getItemCount(), 4);
    // Row 2 has no kit, as two kits fill rows 0 and 1 of four. Tapping it must log nothing, and
    // neither empty row is passed to the render callback.
    tap(cards().getRow(2));
    tap(cards().getRow(1));
    EXPECT_EQ(heard, (Texts{"drew 0", "drew 1", "chose Kit é1"}));
}

class SoundListTest : public ListsTest {
protected:
    static constexpr int kCount = 12;

    /// Sound n is a second of 200 (n + 1) Hz.
    void SetUp() override {
        open();
        for (int i = 0; i < kCount; ++i) {
            const std::string path = dataPath("music/" + std::to_string(i) + ".wav");
            writeFile(path, Sound::tone(200 * (i + 1), 1).toWav());
            items.push_back(BVDeviceSound::create(std::to_string(i), path));
        }
        sounds().setItems(items);
        step();
    }

    static BVDeviceSoundListComponent& sounds() { return *find<BVDeviceSoundListComponent>("sounds"); }
    static ui::List& rows() { return *find<ui::List>("sounds.rows"); }
    // Null when the item has no row at present. litRows() allows for that, but pressPlay() does
    // not, so its row must be in view.
    static BVDeviceSoundComponent* row(int index) {
        return dynamic_cast<BVDeviceSoundComponent*>(rows().getRow(index));
    }
    void pressPlay(int index) { tap(row(index)->getChild("play")); }

    /// The titles of the rows that look as if they were playing.
    static Texts litRows() {
        Texts titles;
        for (int i = 0; i < rows().getItemCount(); ++i) {
            if (row(i) && row(i)->getPlayingController()->getPageName() == "on")
                titles.push_back(row(i)->getText());
        }
        return titles;
    }

    /// Past the fade of whatever has just stopped.
    static Sound listen() { return Sound::pullSeconds(0.2).slice(Sound::kRate / 10); }

    engine::Vector<BVDeviceSound> items;
};

TEST_F(SoundListTest, OnePreviewPlaysAtATimeUntilItIsPressedAgainOrARowIsChosen) {
    pressPlay(0);
    pressPlay(1);
    const Sound both = listen();
    // Item 1 sounds at 400 Hz and item 0 at 200, so the second press must have stopped the first
    // preview.
    EXPECT_GT(both.levelAt(400), 0.3f);
    EXPECT_LT(both.levelAt(200), 0.01f);
    EXPECT_EQ(litRows(), Texts{"1"});

    pressPlay(1);
    EXPECT_TRUE(listen().isSilent());
    EXPECT_EQ(litRows(), Texts{});

    pressPlay(1);
    tap(row(2));
    EXPECT_TRUE(listen().isSilent());
    EXPECT_EQ(litRows(), Texts{});
    // Four presses give three reports, because the press that stops a preview starts none.
    EXPECT_EQ(heard, (Texts{"preview", "preview", "preview", "chose 2"}));
}

TEST_F(SoundListTest, APreviewReportsItsProgressAndEndsWithItsFileOrItsScene) {
    float progress = 0;
    row(0)->setTimeTrackerPercentCallback([&](float fraction) { progress = fraction; });
    pressPlay(0);
    Sound::pullSeconds(0.5);
    step();
    EXPECT_NEAR(progress, 0.5f, 0.05f);
    // Half a second has played, so 0.6 more runs past the end of the one-second file and the row
    // must go dark by itself.
    Sound::pullSeconds(0.6);
    step();
    EXPECT_EQ(litRows(), Texts{});

    // The file is spoiled after its item was made, so the failure appears only on playing. The row
    // must not stay lit.
    writeFile(items[1]->getFilePath(), "not a sound");
    pressPlay(1);
    step();
    EXPECT_EQ(litRows(), Texts{});

    pressPlay(0);
    EXPECT_FALSE(listen().isSilent());
    scenes().goToScene({BVBaseScene::create(nullptr), "Other"});
    step();
    EXPECT_TRUE(listen().isSilent());
}

TEST_F(SoundListTest, APreviewStaysWithItsSoundWhenRowsAreReusedOrItemsChange) {
    int reports = 0;
    row(1)->setTimeTrackerPercentCallback([&](float) { ++reports; });
    pressPlay(1);
    rows().scrollToItem(kCount - 1);
    // Cleared after the scroll, so that only reports made once the row has left its sound are
    // counted.
    reports = 0;
    step();
    EXPECT_EQ(litRows(), Texts{});
    EXPECT_EQ(reports, 0);

    // Item 1 moves from second place to third. Its preview must play on at 400 Hz and light the
    // row where it now stands.
    sounds().setItems({items[5], items[4], items[1]});
    step();
    EXPECT_EQ(litRows(), Texts{"1"});
    EXPECT_NEAR(listen().pitch(), 400, 5);

    // Without item 1 in the list its preview ends at once, with no step in between.
    sounds().setItems({items[5], items[4], items[3]});
    EXPECT_EQ(litRows(), Texts{});
    EXPECT_TRUE(listen().isSilent());
}

using DeviceSoundsTest = support::EngineTest;

TEST_F(DeviceSoundsTest, ListsThePlayableFilesOfTheMusicFolder) {
    startJava();
    const auto list = [&] {
        // The answer comes later through a callback. An optional tells an empty list from no
        // answer yet, which an empty vector could not.
        std::optional<Texts> names;
        BVDeviceSounds::requestList([&](const auto& sounds) {
            names.emplace();
            for (const BVDeviceSound* sound : sounds) names->push_back(sound->getName());
        });
        EXPECT_TRUE(waitUntil([&] { return names.has_value(); }));
        return names.value_or(Texts{});
    };
    EXPECT_EQ(list(), Texts{});

    for (const std::string file :
         {"b/live.at.home.FLAC", "a.mp3", "cover.jpg", "one;two.ogg", ".trash/old.wav", "z.ogg"}) {
        writeFile(dataPath("music/" + file), "audio");
    }
    // Subfolders are searched and the case of an extension is ignored. Only the last extension is
    // cut off, and the order goes by name, not path. The picture, the name with a semicolon and
    // the file in a hidden folder are left out.
    EXPECT_EQ(list(), (Texts{"a", "live.at.home", "z"}));
}

}  // namespace
