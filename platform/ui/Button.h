#pragma once

#include <memory>

#include "ui/Component.h"

namespace ui {

struct PageTest;

/// A component whose whole box is touchable. A toggle switches, and a button bound to a page selects it,
/// before the click listeners run; both then send `EventType::Changed`. Its title is `setText`.
class Button : public Component {
public:
    Button();
    ~Button() override;

    bool isSelected() const { return _selected; }
    void setSelected(bool selected) { assign(_selected, selected, Property::Selected); }

protected:
    void access(Property property, Field& field) override;
    void onPropertyChanged(Property property) override;
    void handleEvent(Event& event) override;

private:
    friend class Builder;

    void bindToPage(const PageTest& page);

    bool _selected = false, _toggles = false;
    const PageTest* _page = nullptr;
    std::unique_ptr<PageWatch> _pageWatch;
};

}  // namespace ui
