/*
 * Switches a button's selected state on a click, either directly or by way of the page it is bound
 * to, whose watch then calls `setSelected`.
 */
#include "ui/Button.h"

#include <bit>

#include "ui/Field.h"
#include "ui/PageBinding.h"

namespace ui {

Button::Button() {
    _hitArea = HitArea::Box;
}

Button::~Button() = default;

void Button::access(Property property, Field& field) {
    if (property == Property::Selected) return field(_selected);
    if (property == Property::Toggle) return field(_toggles);
    Component::access(property, field);
}

void Button::onPropertyChanged(Property property) {
    if (property == Property::Selected) return setPage(kSelectedController, _selected);
    Component::onPropertyChanged(property);
}

void Button::bindToPage(const PageTest& page) {
    _page = &page;
    _pageWatch =
        std::make_unique<PageWatch>(*this, Condition{page}, [this](bool holds) { setSelected(holds); });
    setSelected(_pageWatch->holds());
}

void Button::handleEvent(Event& event) {
    if (event.type != EventType::Click || event.control != this) return;
    const bool wasSelected = _selected;
    if (Controller* controller = _page ? findController(*this, *_page) : nullptr) {
        // `pages` is a bit set: 0b0100 selects page 2, its lowest bit, while a toggle that is
        // already selected goes back to page 0.
        controller->setPage(_toggles && _selected ? 0 : std::countr_zero(_page->pages));
    } else if (_toggles) {
        setSelected(!_selected);
    }
    // Compared with the state before, since a click on a button whose page is already selected may
    // change nothing.
    if (_selected != wasSelected) emit(EventType::Changed);
}

}  // namespace ui
