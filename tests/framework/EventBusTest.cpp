/*
 * Exercises an event bus whose listeners are keyed by event type and token: delivery order,
 * removal, changes made while a delivery runs, exceptions, and holders that tie listeners to an
 * object's lifetime. The fixture's listeners append letters to one shared string. Its post()
 * clears that string, delivers an event and returns what was heard, so an expected value reads as
 * the listeners called, in order.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "brenlib/Misc/BVEventBus.h"

namespace {

struct Hit {
    int depth = 0;
};
struct Miss {};

class EventBusTest : public testing::Test {
protected:
    template <class Event = Hit>
    void note(int token, char letter) {
        bus->listen<Event>(token, [this, letter](const Event&) { heard += letter; });
    }

    template <class Event = Hit>
    std::string post() {
        heard.clear();
        bus->post(Event{});
        return heard;
    }

    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    std::string heard;
};

TEST_F(EventBusTest, DeliversByTypeInOrderUntilUnsubscribed) {
    EXPECT_EQ(post(), "");
    bus->unsubscribe<Hit>(1);
    note(2, 'a');
    note(1, 'b');
    note(3, 'c');
    note<Miss>(1, 'x');
    note<Miss>(2, 'y');
    EXPECT_EQ(post(), "abc");

    bus->unsubscribe<Hit>(1);
    EXPECT_EQ(post(), "ac");
    EXPECT_EQ(post<Miss>(), "xy");

    bus->unsubscribeAll(2);
    EXPECT_EQ(post(), "c");
    EXPECT_EQ(post<Miss>(), "x");
}

TEST_F(EventBusTest, ChangesDuringADeliveryWaitForTheOutermostToEnd) {
    bus->listen<Hit>(1, [&](const Hit& hit) {
        if (hit.depth > 0) return;
        note(3, 'n');
        note(4, 'x');
        for (int token : {1, 2, 4}) bus->unsubscribeAll(token);
        // Posts on the bus itself, because the fixture's post() would clear what was heard so far.
        // Depth 1 makes this listener return at once, which ends the recursion.
        bus->post(Hit{1});
    });
    note(2, 'o');
    // One "o" comes from the nested delivery and one from the outer. Token 2 is still called
    // although it was unsubscribed, and tokens 3 and 4, added meanwhile, are not. Afterwards 1, 2
    // and 4 are gone, which leaves "n".
    EXPECT_EQ(post(), "oo");
    EXPECT_EQ(post(), "n");
}

TEST_F(EventBusTest, StaysUsableAfterAListenerThrows) {
    bus->listen<Hit>(1, [&](const Hit&) {
        bus->unsubscribeAll(1);
        throw std::runtime_error("dropped a stick");
    });
    EXPECT_THROW(post(), std::runtime_error);
    note(2, 'a');
    EXPECT_EQ(post(), "a");
}

TEST_F(EventBusTest, AHolderThatDiesDuringADeliveryIsNotCalled) {
    auto holder = std::make_unique<TokenHolder>(bus);
    // Registered before the holder's listener, so the holder dies ahead of its turn in the same
    // delivery. Unlike a listener unsubscribed by token, it must not be called any more.
    bus->listen<Hit>(bus->nextToken(), [&](const Hit&) { holder.reset(); });
    holder->listen<Hit>([&](const Hit&) { heard += 'a'; });
    holder->listen<Miss>([&](const Miss&) { heard += 'b'; });
    EXPECT_EQ(post<Miss>(), "b");
    EXPECT_EQ(post(), "");
    EXPECT_EQ(post<Miss>(), "");
}

TEST_F(EventBusTest, AListenerMayOwnTheHolderOfAnother) {
    auto holder = std::make_shared<TokenHolder>(bus);
    holder->listen<Hit>([&](const Hit&) { heard += 'a'; });
    // The closure becomes the sole owner of the holder, so removing token 7 destroys a holder that
    // removes its own listener while the bus is still busy with the removal.
    bus->listen<Hit>(7, [owned = std::move(holder)](const Hit&) {});
    note(8, 'b');
    bus->unsubscribeAll(7);
    EXPECT_EQ(post(), "b");
}

TEST_F(EventBusTest, AHolderMovedToAnotherBusLeavesThatBusesListenersAlone) {
    const auto oldBus = std::make_shared<EventBus>();
    // Both buses are new, so this token may equal the one the holder gets from the other bus.
    // Dropping the old listeners on the wrong bus would then silence "a".
    note(bus->nextToken(), 'a');
    {
        TokenHolder holder(oldBus);
        holder.listen<Hit>([&](const Hit&) { ADD_FAILURE(); });
        holder = TokenHolder(bus);
        oldBus->post(Hit{});
        holder.listen<Hit>([&](const Hit&) { heard += 'b'; });
        EXPECT_EQ(post(), "ab");
    }
    EXPECT_EQ(post(), "a");
}

}  // namespace
