#pragma once

#include <memory>

#include "Model/TBXDrumClass.h"
#include "brenlib/Scene/BVBaseScene.h"

namespace ui {
class List;
}

namespace tbx {

/// Every lesson pack, as a grid of cards. It lies over the side menu, which registers the cards' class and
/// opens the pack that is chosen here.
class MenuMoreLessonsScene : public BVBaseScene {
public:
    /// Takes a `MenuMoreLessonsSceneParams`.
    bool init(std::unique_ptr<BVBaseSceneParams> params) override;
    CustomComponents getCustomComponents() const override;
    void closeScene() override;

    /// Lays out the packs that the scene was opened with.
    void refreshList();
    /// Closes the scene, then posts `Event::LessonsSelected`.
    void chooseLessons(DrumClass* pack);
    void openSettings();

private:
    void renderListItem(int index, ui::Object* row) const;
    void onItemTapped(int index);

    engine::Vector<DrumClass> _packs;
    ui::List* _list = nullptr;
};

}  // namespace tbx
