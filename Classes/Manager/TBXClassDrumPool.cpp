/*
 * Keeps a stock of step indicators for each of three kinds and lends them out by component
 * address. getComponent takes one from the stock, refilling first when it is empty, and
 * returnComponent puts it back under the address that the indicator reports. The stock owns only
 * what is lying in it: an indicator that is lent out belongs to whoever retains it.
 */
#include "Manager/TBXClassDrumPool.h"

#include <algorithm>

#include "ui/Package.h"

namespace tbx {
namespace {

constexpr int kDefaultCircles = 6;
constexpr int kDefaultRims = 3;
constexpr int kDefaultRides = 3;

}  // namespace

ClassDrumPool::ClassDrumPool() : ClassDrumPool(kDefaultCircles, kDefaultRims, kDefaultRides) {}

// The full address is the key for both lending and returning. The new kinds start with empty
// stocks, and components are built only when createComponents runs.
void ClassDrumPool::registerDistributions(int circles, int rims, int rides) {
    const auto kind = [](const char* component, int count) {
        return Kind{ui::Package::makeAddress("GlobalComponents", component), count, {}};
    };
    _kinds = {kind("componentTimeCircle", circles), kind("componentTimeCircleSubtract", rims),
              kind("componentTimeCircleSubtractRide", rides)};
}

void ClassDrumPool::createComponents() {
    for (Kind& kind : _kinds) {
        // A kind that still has spares is left alone, so a refill for one kind does not pile up
        // the others.
        if (!kind.spare.empty()) continue;
        for (int made = 0; made < kind.count; ++made) {
            auto* indicator = dynamic_cast<ClassDrumComponent*>(ui::Package::createObject(kind.address));
            if (indicator) kind.spare.emplace_back(indicator);
        }
    }
}

ClassDrumComponent* ClassDrumPool::getComponent(const std::string& address) {
    Pool* pool = findCorrectPool(address);
    if (!pool) return nullptr;
    // With six circles lent out, the seventh request builds six more, and once all are back the
    // stock holds twelve. A kind with a count of 0 stays empty and gives null.
    if (pool->empty()) createComponents();
    if (pool->empty()) return nullptr;

    ClassDrumComponent* indicator = pool->back();
    // The stock may hold the only reference, so the indicator is retained before pop_back lets go
    // of it. The caller has to retain it, or add it to a parent, before the pool is drained.
    indicator->retain();
    indicator->autorelease();
    pool->pop_back();
    return indicator;
}

// Give an indicator back once only, or the stock could lend it to two users. Null and unknown
// addresses are ignored.
void ClassDrumPool::returnComponent(ClassDrumComponent* indicator) {
    if (Pool* pool = findCorrectPool(indicator)) pool->emplace_back(indicator);
}

ClassDrumPool::Pool* ClassDrumPool::findCorrectPool(const std::string& address) {
    const auto kind = std::ranges::find(_kinds, address, &Kind::address);
    return kind == _kinds.end() ? nullptr : &kind->spare;
}

ClassDrumPool::Pool* ClassDrumPool::findCorrectPool(const ClassDrumComponent* indicator) {
    return indicator ? findCorrectPool(indicator->getAddress()) : nullptr;
}

}  // namespace tbx
