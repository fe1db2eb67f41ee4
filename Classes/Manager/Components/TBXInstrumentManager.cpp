/*
 * Turns a press on an item into sound by playing its pad's name on the instrument.
 */
#include "Manager/Components/TBXInstrumentManager.h"

#include "Audio/TBXPadsInstrument.h"
#include "Components/Drums/TBXItemComponent.h"

namespace tbx {

void InstrumentManager::itemPressed(ItemComponent* item) {
    if (item && item->getPad()) _instrument->play(item->getPad()->getName());
}

}  // namespace tbx
