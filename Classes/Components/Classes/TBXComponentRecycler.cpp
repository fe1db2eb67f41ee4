/*
 * Walks the components in order and offers each free one the next waiting column. With 10 columns,
 * the next being 9, and components 2 and 4 free, component 2 takes column 9 and `end` hears 4.
 */
#include "Components/Classes/TBXComponentRecycler.h"

#include "Components/Classes/TBXTimeColumnComponent.h"

namespace tbx {

void ComponentRecycler::manageNumberOfElements(const std::vector<StepColumn>& columns,
                                               const std::vector<TimeColumnComponent*>& components,
                                               const Place& place, const std::function<void(int)>& end) {
    for (int index = 0; index < std::ssize(components) && !_finished; ++index) {
        if (components[index]->getX() > _recyclingX) continue;
        if (_nextColumn >= std::ssize(columns)) {
            _finished = true;
            if (end) end(index);
        } else if (place(columns[_nextColumn], components[index])) {
            // Moves on only when the column was taken; a refused one is offered to the next free
            // component.
            ++_nextColumn;
        }
    }
}

}  // namespace tbx
