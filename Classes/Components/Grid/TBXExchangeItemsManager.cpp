/*
 * Turns events from the bus into flights, and landings into exchanges of pads. `CreationFinished`
 * stores a record, puts the copy on the grid and runs its `MoveTo`; the end of that glide posts
 * `MovementFinished` with the record's id, which leads back to the places to swap. The state is
 * static and belongs to the grid given to `init`.
 */
#include "Components/Grid/TBXExchangeItemsManager.h"

#include "Analytics/TBXAnalytics.h"
#include "Components/Grid/TBXPadsComponent.h"
#include "Components/Grid/TBXTouchManager.h"
#include "Events/TBXEvents.h"
#include "Manager/TBX/TBXPadsAppManager.h"

namespace tbx {
namespace {

TokenHolder& events() {
    static auto* const holder = new TokenHolder;
    return *holder;
}

}  // namespace

void ExchangeItemsManager::init(PadsComponent* grid) {
    forget(_grid);
    _grid = grid;
    events().listen<Event::CreationFinished>(
        [grid](const auto& event) { onCreationFinishedEvent(grid, *event.items, event.duration); });
    events().listen<Event::MovementFinished>(
        [grid](const auto& event) { onMovementFinishedEvent(grid, event.id); });
}

void ExchangeItemsManager::forget(const PadsComponent* grid) {
    // A grid that is destroyed after another has taken over must not clear its successor's
    // listeners and flights.
    if (grid != _grid) return;
    _grid = nullptr;
    events().unsubscribeAll();
    _exchangeItemsList.clear();
    _startPad = _endPad = nullptr;
}

int ExchangeItemsManager::addExchangeItems(ExchangeItems items) {
    _exchangeItemsList[_nextId] = std::move(items);
    return _nextId++;
}

const ExchangeItems* ExchangeItemsManager::getExchangeItems(int id) {
    const auto found = _exchangeItemsList.find(id);
    return found == _exchangeItemsList.end() ? nullptr : &found->second;
}

MoveTo* ExchangeItemsManager::createMoveTo(int id, float duration) {
    MoveTo* flight = MoveTo::create(_exchangeItemsList.at(id).movingPad->getPosition(), duration);
    flight->addCompletionListener([id] { BVEventBus::shared()->post(Event::MovementFinished{id}); });
    return flight;
}

void ExchangeItemsManager::onCreationFinishedEvent(PadsComponent* grid, const ExchangeItems& items,
                                                   float duration) {
    if (!_startPad) _startPad = items.movingPad->getPad();
    grid->addChild(items.item);
    // The record is stored first, because `createMoveTo` reads the destination from it by id.
    items.item->runAction(createMoveTo(addExchangeItems(items), duration));
}

void ExchangeItemsManager::onMovementFinishedEvent(PadsComponent* grid, int id) {
    const ExchangeItems* items = getExchangeItems(id);
    // A flight can land after `forget` has emptied the list. Its id is never reused, so it finds
    // nothing.
    if (!items) return;
    // Pads only ever change places, and are never taken from the copy: one that took off while an earlier
    // flight was in the air shows a pad that has moved on since.
    swapBoth(items->movingPad, items->target);
    if (!TouchManager::isMotionState()) {
        // A flight home has no target, so `swapBoth` did nothing and this call gives the place its
        // colour back.
        items->movingPad->update();
        _endPad = items->movingPad->getPad();
    } else if (items->target) {
        // The swap has just painted this place with the lifted pad, which is still under the
        // finger.
        items->target->setColorId(PadButton::kVacantColorId);
    }
    items->item->removeFromParent();
    // `items` points into the map, so whatever reads it comes before this.
    removeExchangeItems(id);
    if (_exchangeItemsList.empty() && !TouchManager::isMotionState()) finishMove(*grid);
}

void ExchangeItemsManager::finishMove(const PadsComponent& grid) {
    PadsAppManager::shared()->saveNewPadPositions({grid.getPads().begin(), grid.getPads().end()});
    if (_startPad && _endPad) Analytics::padMoved(_startPad, _endPad);
    _startPad = _endPad = nullptr;
}

}  // namespace tbx
