// The side menu's figures, in the whole app at 1280x720.

#include <malloc.h>

#include <algorithm>
#include <limits>

#include "Components/Menu/TBXKitListComponent.h"
#include "Manager/Components/TBXMenuManager.h"
#include "bench/support/Figures.h"
#include "support/Paths.h"
#include "support/ProductTest.h"
#include "ui/List.h"

namespace {

constexpr int kFrames = 20, kRounds = 15;
constexpr float kUnitsPerFrame = 73;  // A quarter of a card: every round shows as many new ones.;
/// More than the two screen-sized buffers of a readback, which the allocator then takes from the heap.
constexpr int kLargestHeapBlock = 16 << 20;
/// The free memory that the heap keeps before giving any back to the system.
constexpr int kKeptFreeMemory = 256 << 20;

/// A readback takes two buffers of the screen's size and frees them again. Left to itself, the allocator
/// gives them back to the system after some frames and not after others, by what happens to lie above them in
/// the heap, and such a frame faults 7 MiB in again: several milliseconds, which fell on one list or the
/// other by chance and outweighed any difference in drawing them. With that memory kept, a frame costs its
/// drawing.
void keepReadbackMemory() {
    EXPECT_EQ(mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock), 1);
    EXPECT_EQ(mallopt(M_TRIM_THRESHOLD, kKeptFreeMemory), 1);
}

class MenuFigures : public support::ProductTest {
protected:
    static engine::Vector<BVKit> makeKits(int count) {
        engine::Vector<BVKit> kits;
        for (int i = 0; i < count; ++i) {
            auto* kit = engine::create<tbx::PadsKit>();
            kit->setName("Kit " + std::to_string(i));
            kit->setThumbnailUrl(support::buildPath("catalog/public/kits/kit-jazz/thumb.png"));
            kit->setIsNew(i % 3 == 0);
            kits.push_back(kit);
        }
        return kits;
    }

    /// Of a frame, drawn, while the kits scroll on from the middle of the list.
    double frameSeconds(int kits) {
        auto* section = find<tbx::KitListComponent>("componentListMenu.n3");
        auto* list = section->getChild<ui::List>("n16");
        section->setKits(makeKits(kits));
        list->scrollToItem(kits / 2);
        step();
        const double start = bench::now();
        for (int frame = 0; frame < kFrames; ++frame) {
            list->getScrollPane()->setX(list->getScrollPane()->getPosition().x + kUnitsPerFrame);
            step();
            capture();
        }
        return (bench::now() - start) / kFrames;
    }
};

TEST_F(MenuFigures, ScrollingTheKits) {
    keepReadbackMemory();
    launchAt([] { return scenes().goToMenuScene(tbx::MenuManager::CATEGORY_KITS); });
    advance(1);
    // In turns, so that a busy spell of the machine does not fall on one of the two.
    double few = std::numeric_limits<double>::max(), many = few;
    for (int round = 0; round < kRounds; ++round) {
        few = std::min(few, frameSeconds(100));
        many = std::min(many, frameSeconds(10000));
    }
    bench::report("list_frame_10000_vs_100", many / few, 1.2);
    bench::report("list_frame_10000_with_readback_ms", many * 1e3);
}

}  // namespace
