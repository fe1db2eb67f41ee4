// What the side menu shows, and how it scrolls.

#include "menus/SideMenuTest.h"

#include "Manager/Components/TBXMenuManager.h"
#include "support/Paths.h"
#include "ui/Loader.h"

namespace {

using Delivery = support::TestServer::Delivery;

/// With "show_kits_on_menu_first" off and on.
class SectionOrderTest : public SideMenuTest, public testing::WithParamInterface<bool> {
protected:
    // Both cases pass a remote value; in the false one it is another key, so the flag itself is
    // absent.
    void launchInOrder(int category) {
        launchAtMenu(category, {"--remote", GetParam() ? "show_kits_on_menu_first=true" : "variant_name=a"});
    }
    // The paths from top to bottom, indexed like the tabs. With the flag on, the first two change
    // places, so index 0 is the kits' section.
    static Texts sections() {
        Texts paths{kLessons.path, kKits.path, kSkins.path, kTracks.path, kRecordings, kUserFiles};
        if (GetParam()) std::swap(paths[0], paths[1]);
        return paths;
    }
};

INSTANTIATE_TEST_SUITE_P(KitsFirst, SectionOrderTest, testing::Bool(), testing::PrintToStringParamName());

TEST_P(SectionOrderTest, EachButtonBringsItsSectionToTheTop) {
    launchInOrder(tbx::MenuManager::CATEGORY_TRACK);
    // Tracks keep place 3 in both orders, as only lessons and kits are swapped.
    EXPECT_EQ(highlighted(), 3);
    EXPECT_FLOAT_EQ(column().getPosition().y, find(kTracks.path)->getY());
    EXPECT_EQ(tab(0)->getText(), GetParam() ? "Kits" : "Lessons");
    EXPECT_EQ(tab(1)->getText(), GetParam() ? "Lessons" : "Kits");

    // Mixed so that the column runs both up and down and over several sections at once: the way
    // from 5 to 0 passes four others.
    for (const int category : {5, 0, 4, 1, 3, 2}) {
        tap(tab(category));
        // The highlight does not run along with the sections that pass.
        for (; column().isMoving(); step()) ASSERT_EQ(highlighted(), category);
        EXPECT_EQ(highlighted(), category);
        // This holds for section 5 as well, so the column must have enough room below its last
        // section to bring that one to the top.
        EXPECT_FLOAT_EQ(column().getPosition().y, find(sections()[category])->getY()) << category;
    }
    for (int i = 1; i < 6; ++i)
        EXPECT_GE(find(sections()[i])->getY(), find(sections()[i - 1])->getBox().maxY())
            << "overlap at " << i;
}

TEST_P(SectionOrderTest, TheBarFollowsADragThroughAllSections) {
    launchInOrder(0);
    // Notes the highlight only when it changes. The result 0 to 5 in order therefore means that no
    // section was skipped and that the highlight did not jump back on the way.
    std::vector<int> seen{highlighted()};
    for (int i = 0; i < 30; ++i) {
        drag({640, 600}, {640, 500}, 1);
        if (seen.back() != highlighted()) seen.push_back(highlighted());
    }
    EXPECT_EQ(seen, (std::vector{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(screens(), "Menu") << "a drag opened a card";
}

TEST_F(SideMenuTest, KitsStayFirstWhenTheFlagIsClearedLater) {
    // Puts the categories as a launch with the flag on leaves them, while the launch below passes
    // no flag. The menu must go by these values and not return to the default order.
    std::swap(tbx::MenuManager::CATEGORY_KITS, tbx::MenuManager::CATEGORY_CLASSES);
    launchAtMenu(0);
    EXPECT_EQ(tab(0)->getText(), "Kits");
    EXPECT_EQ(find(kKits.path)->getY(), 0);
}

TEST_F(SideMenuTest, TheBarFollowsTheMouseWheelAfterAJump) {
    launchAtMenu(1);
    // Scrolls without a tab or a drag, to 10 units past the start of the tracks, so the highlight
    // has to leave the section of the launch and follow the position alone.
    column().setY(find(kTracks.path)->getY() + 10, true);
    settle();
    EXPECT_EQ(highlighted(), 3);
}

TEST_F(SideMenuTest, AskingForTheOpenMenuScrollsIt) {
    launchAtMenu(2);
    // With the menu open no new scene is made, hence the null, and the column scrolls instead. The
    // 17 in the next call is no section: it must be ignored and must not disturb the scroll to 4.
    EXPECT_EQ(scenes().goToMenuScene(4), nullptr);
    EXPECT_EQ(scenes().goToMenuScene(17), nullptr);
    settle();
    EXPECT_EQ(screens(), "Menu");
    EXPECT_EQ(highlighted(), 4);
    EXPECT_FLOAT_EQ(column().getPosition().y, find(kRecordings)->getY());
}

TEST_F(SideMenuTest, AShelfAndTheColumnEachTakeTheirOwnDrags) {
    launchAtMenu(kKits.category, {"--demo-service"});
    waitForCatalog();
    // Both drags start at this one point on the shelf, so the direction alone decides: 150 across
    // and 25 up moves the shelf, 25 across and 150 up moves the column.
    const engine::Vec2 start = centerOf(list(kKits));
    const ui::ScrollPane& shelf = *list(kKits)->getScrollPane();
    const float top = column().getPosition().y;

    drag(start, start + engine::Vec2{-150, -25});
    // Gives the shelf time to come to rest. settle() would not do, as it watches the column, and
    // the position read next is later compared exactly.
    advance(3);
    const float sideways = shelf.getPosition().x;
    EXPECT_GT(sideways, 100);
    EXPECT_EQ(column().getPosition().y, top);

    drag(start, start + engine::Vec2{25, -150});
    settle();
    EXPECT_GT(column().getPosition().y, top + 100);
    EXPECT_EQ(shelf.getPosition().x, sideways);
    EXPECT_EQ(screens(), "Menu");
}

TEST_F(SideMenuTest, ACatalogThatArrivesFillsTheOpenMenuAndMarksWhatIsNew) {
    server = std::make_unique<support::TestServer>();
    const std::string catalog = readFile(support::buildPath("catalog/api/fetch"));
    server->serve("/api/fetch", {.body = catalog, .delivery = Delivery::Held});
    launchAtMenu(kKits.category, {"--service", server->address()});
    // One digit for each tab, 1 where it has a badge: "111100" marks the four catalog sections and
    // leaves out recordings and user files.
    const auto badges = [] {
        std::string pages;
        for (int category = 0; category < 6; ++category)
            pages += std::to_string(tab(category)->getPage("notification"));
        return pages;
    };
    const auto counts = [] { return count(kLessons) + count(kKits) + count(kSkins) + count(kTracks); };
    EXPECT_EQ(counts(), "(3)(3)(1)(2)");
    EXPECT_EQ(badges(), "000000");
    // Three courses stand in two columns, and the five that follow need three, so an arriving
    // catalog has to change the shape of the list as well as its items.
    EXPECT_EQ(list(kLessons)->getColumnCount(), 2);

    server->release();
    waitForCatalog();
    EXPECT_EQ(counts(), "(5)(5)(3)(3)");
    EXPECT_EQ(badges(), "111100");
    EXPECT_EQ(list(kLessons)->getColumnCount(), 3);
    EXPECT_EQ(kitCard("kit-jazz")->getPage("new"), 1);
    EXPECT_EQ(kitCard("kit-jazz")->getChild("n22")->getText(), "JAZZ CLUB");
    // Studio was in the seed, so it is not news; only what the service added is marked.
    EXPECT_EQ(kitCard(kStudio)->getPage("new"), 0);
    EXPECT_FLOAT_EQ(column().getPosition().y, find(kKits.path)->getY()) << "the user lost their place";
}

TEST_F(SideMenuTest, ABadgeGoesForGoodOnceItsItemIsOpened) {
    inEarlierRun([&] {
        launchAtMenu(kLessons.category, {"--demo-service"});
        waitForCatalog();
        // These are the two courses that the service adds to the seed's three. The tab keeps its
        // badge while one of them is unopened, so it still reads 1 in the second round and drops
        // to 0 after the loop.
        for (const int position : {3, 4}) {
            EXPECT_EQ(tab(kLessons.category)->getPage("notification"), 1);
            EXPECT_EQ(card(kLessons, position)->getPage("new"), 1);
            tap(card(kLessons, position));
            scenes().goToMenuScene(kLessons.category);
            settle();
            EXPECT_EQ(card(kLessons, position)->getPage("new"), 0);
        }
        EXPECT_EQ(tab(kLessons.category)->getPage("notification"), 0);
        jumpTo(kKits.category);
        tap(kitCard("kit-jazz"));
    });
    // A new run without the service, so the marks must have been stored. Of the new kits, kit-jazz
    // was opened and kit-percussion was not, which is why the kits' tab keeps its badge.
    launchAtMenu(kKits.category);
    EXPECT_EQ(tab(kLessons.category)->getPage("notification"), 0);
    EXPECT_EQ(tab(kKits.category)->getPage("notification"), 1);
    EXPECT_EQ(kitCard("kit-jazz")->getPage("new"), 0);
    EXPECT_EQ(kitCard("kit-percussion")->getPage("new"), 1);
}

TEST_F(SideMenuTest, CardsShowTheirPicturesAndTheUsersProgress) {
    launchAtMenu(0, {"--demo-service"});
    waitForCatalog();
    const auto hasPictures = [](const Section& section) {
        return std::ranges::all_of(list(section)->getChildren(), [&](ui::Object* row) {
            // Compares addresses, so callers must pass the constants themselves; a copy of
            // kLessons would get the other path. A course's card holds its loader one level deeper
            // than the other cards do.
            const char* path = &section == &kLessons ? "imgLoader.imgLoader" : "imgLoader";
            return static_cast<ui::Component*>(row)->getChild<ui::Loader>(path)->hasContent();
        });
    };
    ASSERT_TRUE(
        waitUntil([&] { return hasPictures(kLessons) && hasPictures(kKits) && hasPictures(kSkins); }));
    EXPECT_EQ(card(kLessons, 0)->getText(), "First Beats");
    EXPECT_EQ(card(kLessons, 0)->getChild("n16.title")->getText(), "0/8");
    EXPECT_EQ(card(kLessons, 4)->getPage("difficulty"), 2);
    EXPECT_EQ(card(kTracks, 0)->getChild("n17")->getColor(), db().getCategories()[0]->getCocosColor());

    // Scores two of the eight lessons while the menu is open: the card must go from 0/8 to 2/8
    // within a frame, without being opened again.
    for (const int lesson : {0, 1}) {
        app().unlockDrumLesson(pack(), lesson);
        app().scoreDrumLesson(pack(), lesson, 90);
    }
    step();
    EXPECT_EQ(card(kLessons, 0)->getChild("n16.title")->getText(), "2/8");
    for (int category = 0; category < 6; ++category) {
        jumpTo(category);
        screenshot("menu-" + std::to_string(category));
    }
}

TEST_F(SideMenuTest, AnEmptyCatalogSaysWhatToDo) {
    // A seed with a timestamp and no lists; no service is named either, so all four catalog
    // sections stay empty.
    setAsset("initial/db.json", R"({"timestamp": 1})");
    launchAtMenu(0);
    for (const Section& section : {kLessons, kKits, kSkins, kTracks}) {
        jumpTo(section.category);
        EXPECT_EQ(count(section), "(0)");
        EXPECT_EQ(list(section)->getChildCount(), 0);
        EXPECT_TRUE(find(section.path + ".nothing")->isShownOnStage());
        // Must open nothing; a scene opened by it would show in the list of screens at the end.
        tap(list(section));
        screenshot("menu-empty-" + std::to_string(section.category));
    }
    tap("btnClose");
    EXPECT_EQ(screens(), "Menu ScreenPads");
}

TEST_F(SideMenuTest, OddNamesAndMissingPicturesLeaveTheCardsUsable) {
    // Several scripts, an emoji and a very long tail. The first 34 bytes hold everything beyond
    // ASCII, so the cut at byte 240 below falls among the w's and splits no character.
    const std::string name = "Ударные 太鼓 🥁 straße" + std::string(5000, 'w');
    const std::string named = R"("name": ")" + name + "\"";
    // A kit's folder bears its name, which must therefore fit a file name.
    const std::string kitNamed = R"("name": ")" + name.substr(0, 240) + "\"";
    const std::string lost = R"("http://content.localhost/public/lost/thumb.png")";
    const std::string corrupt = R"("http://content.localhost/public/corrupt/thumb.png")";
    // Each item is odd in its own way: kit a has no picture, kit b names one that is not served,
    // the skin's picture is no image, the course has an unknown difficulty and the category a
    // color that is none.
    setAsset("initial/db.json", R"({"timestamp": 1, "kits": [{"id": "a", )" + kitNamed +
                                    R"(}, {"id": "b", "name": "Lost",)" + R"("thumbnailUrl": )" + lost +
                                    R"(}], "skins": [{"id": "s", "thumbUrl": )" + corrupt + "," + named +
                                    R"(}], "classes": [{"id": "c", "difficulty": "?", )" + named +
                                    R"(}], "categories": [{"id": "t", "color": "none", )" + named + "}]}");
    server = std::make_unique<support::TestServer>();
    server->serve("/public/corrupt/thumb.png", {.body = "no picture"});
    launchAtMenu(0, {"--service", server->address()});

    const auto failed = [](ui::Component* shown) {
        return shown->getChild<ui::Loader>("imgLoader")->hasFailed();
    };
    EXPECT_TRUE(waitUntil([&] { return failed(kitCard("b")) && failed(card(kSkins, 0)); }));
    // With no picture named there is nothing to load or to fail, so the card turns to its
    // placeholder; the course is in the same case.
    EXPECT_EQ(kitCard("a")->getPage("placeholder"), 1);
    EXPECT_EQ(card(kLessons, 0)->getPage("placeholder"), 1);
    // Kit names are shown in capitals, beyond ASCII too. The ß becomes SS, so the shown text can
    // have more letters than the name.
    EXPECT_TRUE(kitCard("a")->getChild("n22")->getText().starts_with("УДАРНЫЕ 太鼓 🥁 STRASSE"));
    for (const Section& section : {kLessons, kKits, kSkins, kTracks}) {
        jumpTo(section.category);
        screenshot("menu-odd-" + std::to_string(section.category));
    }
    tap(card(kTracks, 0));
    EXPECT_EQ(screens(), "Menu MenuTracks");
}

}  // namespace
