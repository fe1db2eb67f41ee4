#pragma once

#include <functional>
#include <vector>

#include "Model/TBXDrumClass.h"
#include "brenlib/Fairy/BVFairyComponent.h"

namespace ui {
class List;
}

namespace tbx {

/// A row of course cards: a first tap selects and previews a course, a second one picks it.
class ClassesListComponent : public BVFairyComponent {
public:
    using Listener = std::function<void(DrumClass*)>;

    ~ClassesListComponent() override;

    /// With none selected, from the first card.
    void setClasses(const std::vector<DrumClass*>& courses);
    void refreshList();
    /// Off at first.
    void setSelectionEnabled(bool enabled) { _selectionEnabled = enabled; }

    void setClassSelectedListener(Listener listener) { _classSelectedListener = std::move(listener); }
    /// Hears null when the preview is to stop.
    void setPreviewClassListener(Listener listener) { _previewListener = std::move(listener); }

    /// A tap on the card at `index`.
    void classClicked(int index);
    /// Picks the selected course, if there is one.
    void selectClass();

protected:
    void onConstruct() override;

private:
    void preview(DrumClass* course) const;
    void clearSelection();

    bool _selectionEnabled = false;
    engine::Vector<DrumClass> _courses;
    DrumClass* _selected = nullptr;
    ui::List* _list = nullptr;
    Listener _classSelectedListener;
    Listener _previewListener;
};

}  // namespace tbx
