/*
 * Checks how lists lay out, scroll and report their items, driven by simulated fingers. A test
 * builds its view from markup with show, usually turns a list virtual with fill, then moves
 * fingers and time and reads row positions, pane offsets and the shared log. Item clicks and the
 * events passed to note go into that one log, so it gives their order, and an empty log proves
 * that no item was clicked.
 */
#include "ui/List.h"

#include "ToolkitTest.h"
#include "engine/EventDispatcher.h"

namespace {

using engine::Vec2;
using ui::EventType;

class ListTest : public ToolkitTest {
protected:
    // Positions in the tests follow from these numbers: a row is 100 by 50 and `play` takes x 80
    // to 100. The color of `face` tells whether the row counts as pressed.
    static constexpr char kRow[] = R"(<component name="Row" size="100,50">
        <rect name="face"><when is="pressed" color="#ff0000"/></rect>
        <text name="title"/> <button name="play" x="right" w="20"/></component>)";

    // The count is set last, when the renderer is in place to fill the first rows. A row's text is
    // its index, so a reused row that was not filled anew gives itself away.
    ui::List& fill(const std::string& path, int count) {
        auto& list = get<ui::List>(path);
        list.setVirtual();
        list.setItemRenderer([](int index, ui::Object* row) { row->setText(std::to_string(index)); });
        list.addListener(EventType::ItemClick,
                         [&](ui::Event& event) { log.push_back(std::to_string(event.itemIndex)); });
        list.setItemCount(count);
        return list;
    }

    Vec2 scrollOf(const std::string& path) { return get<ui::Component>(path).getScrollPane()->getPosition(); }
};

TEST_F(ListTest, AVirtualListMakesOnlyTheRowsInView) {
    int made = 0;
    // Counts the rows made. With the gap they are 60 apart, so a view 300 high touches six at
    // most, and the jumps below may not create more.
    ui::Package::setExtension("ui://Test/Row", [&] { return ++made, engine::create<ui::Component>(); });
    show("<list name='list' item='Row' gap='10'/>", kRow);
    auto& list = fill("list", 100000);
    // The last jump goes to item 89730, far enough from the end for the item to reach the top of
    // the view.
    for (int item = 0; item < 90000; item += 997) {
        list.scrollToItem(item);
        ASSERT_EQ(list.getRow(item + 2)->getText(), std::to_string(item + 2));
        ASSERT_EQ(list.getRow(item)->getScreenBox().y, 0);
        ASSERT_EQ(list.getItemIndex(list.getChildAt(1)), item + 1);
    }
    EXPECT_LE(made, 6);
    EXPECT_EQ(list.getRow(0), nullptr);

    // Seven rows are 7 * 60 - 10 = 410 high, so the offset must shrink to 110, which puts the
    // bottom of row 6 at 300.
    list.setItemCount(7);
    EXPECT_EQ(list.getRow(6)->getScreenBox().maxY(), 300);
    list.setItemCount(0);
    EXPECT_EQ(list.getChildCount(), 0);
}

TEST_F(ListTest, AGridTakesItsShapeFromCodeWithoutRenderingStaleItems) {
    show("<list name='list' item='Row' layout='grid' scroll='horizontal' padding='5'/>", kRow);
    auto& list = fill("list", 12);
    EXPECT_EQ(list.getRow(3)->getPosition(), (Vec2{5, 55})) << "three columns fit";
    // Six columns and the padding make 6 * 100 + 2 * 5 = 610. Column 5 would start at 505, outside
    // the view of 400, so item 5 has no row.
    list.setColumnCount(6);
    EXPECT_EQ(list.getRow(7)->getPosition(), (Vec2{105, 55}));
    EXPECT_EQ(list.getRow(5), nullptr);
    EXPECT_EQ(list.getScrollPane()->getContentSize().width, 610);

    // Twelve items still stand while columns and alignment change, so rendering must wait for the
    // new count, or this renderer would get an index above 2. Two columns leave 190 of the inner
    // 390 free, half of it on the left: 5 + 95 = 100.
    list.setItemRenderer([](int index, ui::Object*) { EXPECT_LT(index, 3); });
    list.setColumnCount(2);
    list.setAlign(ui::Align::Center);
    list.setItemCount(3);
    EXPECT_EQ(list.getRow(2)->getPosition(), (Vec2{100, 55}));
}

TEST_F(ListTest, ATapClicksTheItemAndIsAnnouncedBeforeItsTouchBegin) {
    show("<list name='list' item='Row'/>", kRow);
    auto& list = fill("list", 50);
    list.scrollToItem(20);
    const auto listening = engine::EventDispatcher::shared().addCustomListener(
        "GListTouchBeginEvent", [&](const std::any& data) {
            EXPECT_EQ(std::any_cast<ui::ListTouch>(data).list, &list);
            log.push_back("touched " + std::to_string(std::any_cast<ui::ListTouch>(data).itemIndex));
        });
    note(*view, EventType::TouchBegin, "begin");
    // With item 20 at the top, y 75 lies in item 21.
    tap({10, 75});
    EXPECT_EQ(takeLog(), (Log{"touched 21", "begin", "21"}));

    note(*static_cast<ui::Component*>(list.getRow(21))->getChild("play"), EventType::Click, "play");
    // The button keeps the click to itself, so no item click follows. At x 300 there is no row,
    // and the listener on the view alone reports the touch.
    tap({90, 75});
    tap({300, 75});
    EXPECT_EQ(takeLog(), (Log{"touched 21", "begin", "play", "begin"}));
}

TEST_F(ListTest, ADragScrollsCoastsAndDoesNotClick) {
    show("<list name='list' item='Row'/>", kRow);
    auto& list = fill("list", 100);
    auto* face = static_cast<ui::Component*>(list.getRow(4))->getChild("face");
    press({10, 225});
    EXPECT_EQ(face->getColor(), kRed);
    // A move of 100 turns the press into a drag: the row drops its pressed look and will not
    // click.
    touch(Phase::Moved, {10, 125});
    EXPECT_EQ(face->getColor(), kWhite);
    advance(0.5f);
    release({10, 125});
    advance(0.5f);
    const float held = scrollOf("list").y;
    EXPECT_NEAR(held, 90, 10) << "a finger that rested gives no push";

    // The finger travels 200, so the rest of the 280 must come from coasting, which is still going
    // on when the tap lands.
    drag({10, 250}, {10, 50}, 0.2f);
    advance(0.2f);
    const float coasted = scrollOf("list").y;
    EXPECT_GT(coasted, held + 280);
    tap({10, 100});
    advance(0.5f);
    EXPECT_EQ(scrollOf("list").y, coasted) << "a tap stops it";
    EXPECT_EQ(takeLog(), Log{});

    list.scrollToItem(0);
    // Pulling down at the top takes the list past its edge, to a negative offset, from which it
    // has to return to exactly 0.
    drag({10, 50}, {10, 250});
    EXPECT_LT(scrollOf("list").y, 0);
    advance(1);
    EXPECT_EQ(scrollOf("list").y, 0);
    EXPECT_FALSE(list.getScrollPane()->isMoving());
}

TEST_F(ListTest, AFingerThatTakesAPaneLateTakesItWhereItIs) {
    show("<list name='list' item='Row'/>", kRow);
    fill("list", 100);
    press({10, 250}, 1);
    touch(Phase::Moved, {10, 200}, 1);
    // This finger travels 150 while the first still holds the pane. Once the first lets go, 10
    // more must scroll 10 and not 160.
    press({200, 250}, 2);
    touch(Phase::Moved, {200, 100}, 2);
    const float held = scrollOf("list").y;
    release({10, 200}, 1);
    touch(Phase::Moved, {200, 90}, 2);
    EXPECT_NEAR(scrollOf("list").y, held + 10, 0.5f) << "the second finger's earlier travel is not made up";
    release({200, 90}, 2);
    advance(3);

    // Along the other axis first, then along the list's.
    const float resting = scrollOf("list").y;
    press({10, 250});
    touch(Phase::Moved, {40, 250});
    touch(Phase::Moved, {40, 100});
    EXPECT_NEAR(scrollOf("list").y, resting + 150, 0.5f);
    release({40, 100});
    EXPECT_EQ(takeLog(), Log{});
}

TEST_F(ListTest, NestedPanesEachTakeTheirOwnAxis) {
    show(
        "<group name='menu' scroll='vertical'><list name='kits' item='Row' layout='row' y='200' h='50'/>"
        "<group name='end' y='900' h='100'/></group>",
        kRow);
    fill("menu.kits", 30);
    auto* menu = get<ui::Component>("menu").getScrollPane();
    // Both drags start on `kits` and lean a little: 200 across with 20 up, then 100 up with 20
    // across. The longer part decides which pane moves, and the other must not move at all.
    drag({350, 225}, {150, 205});
    advance(3);
    EXPECT_GT(scrollOf("menu.kits").x, 180);
    EXPECT_EQ(scrollOf("menu"), Vec2{});

    const Vec2 kits = scrollOf("menu.kits");
    drag({150, 225}, {130, 125});
    EXPECT_GT(scrollOf("menu").y, 80);
    EXPECT_EQ(scrollOf("menu.kits"), kits);

    menu->setY(0);
    engine::EventDispatcher::shared().dispatch(engine::MouseEvent{{150, 225}, {0, 1}});
    advance(1);
    EXPECT_GT(scrollOf("menu").y, 0);
    EXPECT_EQ(scrollOf("menu.kits"), kits);

    // A jump takes the pane from under a dragging finger, and reaches as far as the content has grown.
    press({10, 280});
    touch(Phase::Moved, {10, 250});
    get("menu.end").setY(1900);
    note(get("menu"), EventType::Scroll, "scroll");
    // The content now ends at 1900 + 100 = 2000, so in a view of 300 the jump stops at 1700. It is
    // animated, which the many Scroll events show.
    menu->setY(5000, true);
    touch(Phase::Moved, {10, 290});
    advance(1);
    EXPECT_EQ(scrollOf("menu").y, 1700);
    EXPECT_GT(takeLog().size(), 10u);
}

}  // namespace
