#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "Events/TBXEvents.h"
#include "menus/MenuScenesTest.h"
#include "support/TestServer.h"

/// The side menu in the whole app. Without a service its catalog is the seed: three courses, the kits Arena,
/// Machine and Studio, one skin and two track categories.
class SideMenuTest : public MenuScenesTest {
protected:
    /// A catalog section: its path and that of its list and its count, and its place by default.
    struct Section {
        std::string path, list, count;
        int category;
    };
    static inline const Section kLessons{"componentListMenu.n1", "n10", "n11.n13", 0};
    static inline const Section kKits{"componentListMenu.n3", "n16", "n14.n13", 1};
    static inline const Section kSkins{"componentListMenu.n4", "n21", "n19.n13", 2};
    static inline const Section kTracks{"componentListMenu.n5", "n18", "n14.n13", 3};
    static constexpr char kRecordings[] = "componentListMenu.n6";
    static constexpr char kUserFiles[] = "componentListMenu.n7";

    static tbx::DBManager& db() { return *app().getDatabase(); }
    static tbx::DrumClass* pack() { return db().getLessons().front(); }

    /// As the only scene.
    void launchAtMenu(int category, Texts options = {}) {
        launchAt([category] { return scenes().goToMenuScene(category); }, std::move(options));
        settle();
    }
    /// Runs frames until the column is at rest.
    void settle() {
        step();
        ASSERT_TRUE(waitUntil([] { return !column().isMoving(); }));
    }
    /// Until the demo service's catalog has been merged and shown.
    void waitForCatalog() {
        ASSERT_TRUE(waitUntil([] { return count(kKits) == "(5)"; }));
    }

    static ui::Component* view() { return runningScene()->getView(); }
    static ui::ScrollPane& column() { return *find<ui::Component>("componentListMenu")->getScrollPane(); }
    static ui::Component* tab(int category) {
        return &dynamic_cast<ui::Component&>(*find<ui::List>("listButtonsMenu")->getChildAt(category));
    }
    static int highlighted() { return view()->getPage("navigation"); }
    void jumpTo(int category) {
        tap(tab(category));
        settle();
    }

    static ui::List* list(const Section& section) {
        return find<ui::List>(section.path + "." + section.list);
    }
    static std::string count(const Section& section) {
        return find(section.path + "." + section.count)->getText();
    }
    /// Scrolled into view sideways.
    static ui::Component* card(const Section& section, int position) {
        list(section)->scrollToItem(position);
        return row(section.path + "." + section.list, position);
    }
    static ui::Component* kitCard(const std::string& id) {
        const auto kits = db().getKits();
        const auto found = std::ranges::find_if(kits, [&](const BVKit* each) { return each->getId() == id; });
        return card(kKits, static_cast<int>(found - kits.begin()));
    }

    /// Not a plain member: a server's threads would not survive into an earlier run's process.
    std::unique_ptr<support::TestServer> server;
};
