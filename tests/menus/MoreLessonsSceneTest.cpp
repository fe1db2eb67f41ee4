/*
 * Drives the list of courses by taps, once from the side menu over the demo service's catalog and
 * once straight over the pads with no courses, and checks the open scenes and the event that a
 * choice posts.
 */
#include "Events/TBXEvents.h"
#include "menus/MenuScenesTest.h"

namespace {

using MoreLessonsSceneTest = MenuScenesTest;

TEST_F(MoreLessonsSceneTest, ShowsEveryCourseAndHandsTheChosenOneToTheMenuOnce) {
    open({"--demo-service"});
    openMenu(0);
    ASSERT_TRUE(waitUntil([] { return app().getDatabase()->getLessons().size() > 3; }));
    const auto packs = app().getDatabase()->getLessons();
    tap("componentListMenu.n1.n11.n15");
    ASSERT_EQ(screens(), "ScreenPads Menu MenuMoreLessons");
    EXPECT_EQ(find<ui::List>("n23")->getItemCount(), std::ssize(packs));
    EXPECT_EQ(row("n23", 3)->getText(), packs[3]->getName());
    EXPECT_EQ(row("n23", 3)->getX(), row("n23", 0)->getX()) << "three to a line";
    screenshot("more-lessons");

    tap("btnSettings");
    EXPECT_EQ(screens(), "ScreenPads Menu MenuMoreLessons MenuSettings");
    pressBack();

    // Set by hand, so that the check in the listener proves the mark is cleared before the event
    // goes out.
    packs[3]->setIsNew(true);
    Texts heard;
    TokenHolder events;
    events.listen<tbx::Event::LessonsSelected>([&](const auto& event) {
        EXPECT_FALSE(event.pack->isNew());
        heard.push_back(event.pack->getId() + " over " + screens());
    });
    // Comparing the whole list makes a second event fail, and the recorded screens show that the
    // list of courses has closed before the event is heard.
    doubleTap(row("n23", 3));
    EXPECT_EQ(heard, Texts{packs[3]->getId() + " over ScreenPads Menu"});
}

TEST_F(MoreLessonsSceneTest, WithoutCoursesItSaysSoAndCloses) {
    open();
    app().getDatabase()->getLessonsTable().clear();
    scenes().goToMoreLessonsScene();
    step();
    EXPECT_EQ(page("empty"), 1);
    doubleTap(find("btnClose"));
    EXPECT_EQ(screens(), "ScreenPads");
}

}  // namespace
