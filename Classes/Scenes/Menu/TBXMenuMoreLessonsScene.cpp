/*
 * Shows the lesson packs of the database in a grid and hands the chosen one on through the event
 * bus. `init` sets up the list, copies the packs and then sizes the list to them. A tap marks the
 * pack as seen, closes the scene and posts the event, at most once a visit.
 */
#include "Scenes/Menu/TBXMenuMoreLessonsScene.h"

#include "Components/Menu/TBXLessonsComponent.h"
#include "Events/TBXEvents.h"
#include "Manager/TBX/TBXPadsAppManager.h"
#include "Manager/TBX/TBXSceneManager.h"
#include "Scenes/TBXSceneParams.h"
#include "ui/List.h"

namespace tbx {
namespace {

constexpr int kColumns = 3;

}  // namespace

bool MenuMoreLessonsScene::init(std::unique_ptr<BVBaseSceneParams> params) {
    if (!BVBaseScene::init(std::move(params))) return false;
    const auto& names = getParams<MenuMoreLessonsSceneParams>();
    _list = _view->getChild<ui::List>(names.packList);
    if (!_list) return false;
    _list->setVirtual();
    _list->setItemRenderer([this](int index, ui::Object* row) { renderListItem(index, row); });
    _list->addListener(ui::EventType::ItemClick, [this](ui::Event& tap) { onItemTapped(tap.itemIndex); });

    const std::vector<DrumClass*> packs = PadsAppManager::shared()->getDatabase()->getLessons();
    // Filled before `refreshList`, which takes the item count from `_packs`. The renderer indexes
    // `_packs` unchecked, so the two must stay in step.
    _packs.assign(packs.begin(), packs.end());
    refreshList();

    bindClickListener(names.closeButton, [this](ui::Event&) { closeScene(); });
    bindClickListener(names.settingsButton, [this](ui::Event&) { openSettings(); });
    return true;
}

BVBaseScene::CustomComponents MenuMoreLessonsScene::getCustomComponents() const {
    return getParams<MenuMoreLessonsSceneParams>().customComponents;
}

void MenuMoreLessonsScene::closeScene() {
    PadsAppManager::shared()->getSceneManager()->safePopScene<MenuMoreLessonsScene>();
}

void MenuMoreLessonsScene::openSettings() {
    PadsAppManager::shared()->getSceneManager()->goToMenuSettingsScene();
}

void MenuMoreLessonsScene::refreshList() {
    const int count = static_cast<int>(_packs.size());
    _list->setColumnCount(kColumns);
    // Rounds up so that a last, partly filled row counts: 7 packs give (7 + 2) / 3 = 3 lines, 6
    // give 8 / 3 = 2, and none give 0.
    _list->setLineCount((count + kColumns - 1) / kColumns);
    _list->setItemCount(count);
    _view->setPage("empty", count == 0);
}

void MenuMoreLessonsScene::renderListItem(int index, ui::Object* row) const {
    if (auto* card = dynamic_cast<LessonsComponent*>(row)) card->initComponents(_packs[index], false);
}

void MenuMoreLessonsScene::onItemTapped(int index) {
    if (index < 0 || index >= std::ssize(_packs)) return;
    // Two quick taps would otherwise close the scene and post the event twice.
    runOnceUntilExit([&] {
        _packs[index]->setIsNew(false);
        chooseLessons(_packs[index]);
    });
}

void MenuMoreLessonsScene::chooseLessons(DrumClass* pack) {
    closeScene();
    BVEventBus::shared()->post(Event::LessonsSelected{pack});
}

}  // namespace tbx
