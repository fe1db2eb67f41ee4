// The sections, their order and the scrolling.

#include "Manager/Components/TBXMenuManager.h"

#include "Components/Menu/TBXKitListComponent.h"
#include "Components/Menu/TBXLessonsListComponent.h"
#include "Components/Menu/TBXSkinListComponent.h"
#include "Components/Menu/TBXTrackCategoryListComponent.h"
#include "Components/Menu/TBXUserFilesComponent.h"
#include "Components/TBXLoad.h"
#include "Manager/TBX/TBXPadsAppManager.h"
#include "brenlib/RemoteConfig/BVRemoteConfig.h"

namespace tbx {
namespace {

float bottomOf(const ui::Object* object) {
    return object->getBox().maxY();
}

/// Puts `lower` where `upper` was and `upper` under it, keeping the gap: their heights differ.
void swapSections(ui::Object* upper, ui::Object* lower) {
    // With `upper` at 0 and 300 high, and `lower` at 320 and 200 high, the gap is 20: `lower`
    // moves to 0 and `upper` to 220. The gap is taken before anything moves, and `lower` moves
    // first because the last line reads its new bottom.
    const float gap = lower->getY() - bottomOf(upper);
    lower->setY(upper->getY());
    upper->setY(bottomOf(lower) + gap);
}

// Only the texts change places. The buttons stay, so the child at an index still belongs to the
// category with that number.
void swapTitles(ui::Object* first, ui::Object* second) {
    const std::string title = first->getText();
    first->setText(second->getText());
    second->setText(title);
}

}  // namespace

MenuManager::MenuManager(BVBaseScene* scene, const MenuParams& params) : _scene(scene), _params(params) {}

MenuManager::~MenuManager() = default;

bool MenuManager::init(InitParams* params) {
    _view = params->view;
    _load = Load::create();
    if (!initMenu()) return false;
    // Comes after initMenu because the handlers use the sections. A view that fails to bind gets
    // no event handlers.
    listenToEvents();
    return true;
}

bool MenuManager::initMenu() {
    if (!findChildren()) return false;
    // Must run before the steps below: it fills `_sections`, whose size and positions they rely
    // on, and moves the sections that the scrolling goes by.
    getMenuOrder();
    calculateScrollLockPos();
    bindScrolling();

    for (const auto& [category, section] : _sections) {
        auto* featureList = dynamic_cast<FeatureListComponent*>(section);
        // A section that is no feature list is left out, and its button gets no notification from
        // here.
        if (!featureList) continue;
        featureList->setHasFeatureCallback(
            [this, category = category](bool hasNew) { updateCategoryFeature(category, hasNew); });
    }
    bindChoices();
    bindSoundSections();
    fillCatalogSections();
    scrollToCategory(_params.category);
    return true;
}

bool MenuManager::findChildren() {
    _menuList = _view->getChild<ui::Component>(_params.sectionList);
    _categoryBar = _view->getChild<ui::Component>(_params.categoryButtons);
    _lessons = _view->getChild<LessonsListComponent>(_params.lessonsSection);
    _kits = _view->getChild<KitListComponent>(_params.kitsSection);
    _skins = _view->getChild<SkinListComponent>(_params.skinsSection);
    _trackCategories = _view->getChild<TrackCategoryListComponent>(_params.tracksSection);
    _recordings = _view->getChild<RecordingListComponent>(_params.recordingsSection);
    _userFiles = _view->getChild<UserFilesComponent>(_params.userFilesSection);
    return _menuList && _categoryBar && _lessons && _kits && _skins && _trackCategories && _recordings &&
           _userFiles;
}

void MenuManager::getMenuOrder() {
    if (BVRemoteConfig::shared()->getBool("show_kits_on_menu_first")) {
        // Fixed values and not an exchange, so a second menu that finds the flag set leaves the
        // indices at 0 and 1 instead of swapping them back.
        CATEGORY_KITS = 0;
        CATEGORY_CLASSES = 1;
    }
    // By the indices and not by the flag, which a later fetch may clear while they stay swapped.
    if (CATEGORY_KITS < CATEGORY_CLASSES) {
        swapSections(_lessons, _kits);
        swapTitles(_categoryBar->getChildAt(CATEGORY_KITS), _categoryBar->getChildAt(CATEGORY_CLASSES));
    }
    // The map sorts by category, and a category is a place from the top, so walking the map walks
    // down the list. updateCategoryFromScroll needs that order.
    _sections = {{CATEGORY_CLASSES, _lessons},       {CATEGORY_KITS, _kits},
                 {CATEGORY_SKINS, _skins},           {CATEGORY_TRACK, _trackCategories},
                 {CATEGORY_RECORDINGS, _recordings}, {CATEGORY_MYFILES, _userFiles}};
}

/// Makes the content tall enough for the last section to reach the top of the view.
void MenuManager::calculateScrollLockPos() {
    // With the last section at 2000, a view 800 high and a spacer of 10, the spacer goes to 2790
    // and ends at 2800, which lets the list scroll to exactly 2000.
    ui::Object* spacer = _menuList->getChild("scrollLock");
    spacer->setY(_userFiles->getY() + _menuList->getScrollPane()->getViewSize().height - spacer->getHeight());
}

void MenuManager::bindScrolling() {
    _menuList->addListener(ui::EventType::TouchBegin, [this](ui::Event&) { _followScroll = true; });
    _menuList->addListener(ui::EventType::Scroll, [this](ui::Event&) { onScrolled(); });
    for (int category = 0; category < std::ssize(_sections); ++category) {
        _categoryBar->getChildAt(category)->addListener(
            ui::EventType::RollOver, [this, category](ui::Event&) { scrollToCategory(category); });
    }
}

void MenuManager::scrollToCategory(int category) {
    const auto section = _sections.find(category);
    if (section == _sections.end()) return;
    ui::ScrollPane* pane = _menuList->getScrollPane();
    _view->setPage(_params.navigationController, category);
    pane->setY(section->second->getY(), true);
    // When the pane does not have to move, there is no jump to wait for, so following is on again
    // at once.
    _followScroll = !pane->isMoving();
}

void MenuManager::onScrolled() {
    // The end of a jump counts like a touch: a mouse wheel scrolls without one.
    if (!_menuList->getScrollPane()->isMoving()) _followScroll = true;
    updateCategoryFromScroll();
}

void MenuManager::updateCategoryFromScroll() {
    if (!_followScroll) return;
    const float position = _menuList->getScrollPane()->getPosition().y;
    // Above the first section the highlight stays as it is.
    if (position < _sections.begin()->second->getY()) return;
    for (const auto& [category, section] : _sections) {
        // The first section that ends below the position wins. If one ends at 300 and the next
        // spans 320 to 620, position 310 lies in the gap and already counts as the second. Past
        // the last section nothing changes.
        if (position < bottomOf(section)) return _view->setPage(_params.navigationController, category);
    }
}

void MenuManager::updateCategoryFeature(int category, bool hasNew) {
    if (auto* button = dynamic_cast<ui::Component*>(_categoryBar->getChildAt(category)))
        button->setPage("notification", hasNew);
}

// Runs at the start and again after each database update, so it replaces the contents of the lists
// and binds nothing. Recordings and user files are not in the catalogue and are loaded elsewhere.
void MenuManager::fillCatalogSections() {
    const DBManager* database = PadsAppManager::shared()->getDatabase();
    _lessons->setLessons(database->getLessons());
    _kits->setKits(database->getKits());
    _skins->setSkins(database->getSkins());
    _trackCategories->setTrackCategories(database->getCategories());
}

}  // namespace tbx
