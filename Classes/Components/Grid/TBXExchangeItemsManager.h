#pragma once

#include <map>

#include "Components/Grid/TBXPadButton.h"

namespace tbx {

class PadsComponent;

/// One flight over the grid.
struct ExchangeItems {
    /// The place that gives up its pad; null when the lifted pad only flies home.
    engine::RefPtr<PadButton> target;
    /// The lifted pad's place, where the flight ends.
    engine::RefPtr<PadButton> movingPad;
    /// The copy that flies.
    engine::RefPtr<PadButton> item;
};

/// Flies pads between places, exchanges them as they land, and saves the layout when all is still.
/// It serves one grid at a time.
class ExchangeItemsManager {
public:
    /// Until `forget`, or `init` with another grid.
    static void init(PadsComponent* grid);
    static void forget(const PadsComponent* grid);

    /// Ids are never used twice.
    static int addExchangeItems(ExchangeItems items);
    /// Null when there is none.
    static const ExchangeItems* getExchangeItems(int id);
    static void removeExchangeItems(int id) { _exchangeItemsList.erase(id); }

    /// The flight of a stored record, which posts `Event::MovementFinished` at its end.
    static MoveTo* createMoveTo(int id, float duration);
    static void onCreationFinishedEvent(PadsComponent* grid, const ExchangeItems& items, float duration);
    static void onMovementFinishedEvent(PadsComponent* grid, int id);

private:
    static void finishMove(const PadsComponent& grid);

    static inline std::map<int, ExchangeItems> _exchangeItemsList;
    static inline int _nextId = 0;
    static inline const PadsComponent* _grid = nullptr;
    /// For analytics; the start pad is set from a move's first flight until the move is reported.
    static inline engine::RefPtr<Pad> _startPad;
    static inline engine::RefPtr<Pad> _endPad;
};

}  // namespace tbx
