#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Model/TBXDrumClass.h"
#include "brenlib/Fairy/BVFairyComponent.h"

namespace ui {
class List;
}

namespace tbx {

struct CategoryListFirstGuideComponentParams : BVFairyComponentParams {
    std::string list = "listCategory";
    std::string nextButton = "btnNext";
    std::string nextButtonController = "showNextButton";
};

/// The start of the first guide: the user picks one of the packs that came with the app.
class CategoryListFirstGuideComponent : public BVFairyComponent {
public:
    void setLessons(const std::vector<DrumClass*>& packs);
    void refreshList();
    /// Hears the chosen pack when the user goes on.
    void setLessonsSelectedListener(std::function<void(DrumClass*)> listener);
    /// Hides the button that goes on.
    void resetButton();

protected:
    void onConstruct() override;

private:
    void renderRow(int index, ui::Object* row) const;
    void onRowClicked(const ui::Event& event);
    void confirmChoice() const;

    engine::Vector<DrumClass> _packs;
    ui::List* _list = nullptr;
    int _chosenIndex = 0;
    engine::RefPtr<DrumClass> _chosen;
    std::function<void(DrumClass*)> _lessonsSelectedListener;
};

}  // namespace tbx
