#pragma once

#include <functional>
#include <map>

#include "Manager/Components/TBXManagerComponents.h"
#include "Manager/Components/TBXManagerParams.h"
#include "brenlib/Misc/BVEventBus.h"
#include "engine/Lifetime.h"
#include "engine/Ref.h"

class BVBaseScene;
class BVDeviceSound;
class BVKit;

namespace ui {
class Object;
}

namespace tbx {

class Category;
class DrumClass;
class KitListComponent;
class LessonsListComponent;
class Load;
class RecordingListComponent;
class Skin;
class SkinListComponent;
class TrackCategoryListComponent;
class UserFilesComponent;

/// Runs the side menu: fills its six sections, keeps the category bar and the scroll position in step, and
/// hands the user's choices to the pads screen as events. Engine thread only.
class MenuManager : public ManagerComponents {
public:
    // The places of the sections, from the top, and of their buttons in the bar. The remote flag
    // "show_kits_on_menu_first" swaps the first two, for the rest of the process.
    static inline int CATEGORY_CLASSES = 0;
    static inline int CATEGORY_KITS = 1;
    static inline int CATEGORY_SKINS = 2;
    static inline int CATEGORY_TRACK = 3;
    static inline int CATEGORY_RECORDINGS = 4;
    static inline int CATEGORY_MYFILES = 5;

    /// `scene` owns the manager.
    MenuManager(BVBaseScene* scene, const MenuParams& params);
    ~MenuManager() override;

    /// False when the view lacks a section.
    bool init(InitParams* params) override;
    void update(UpdateParams*) override {}

    /// Highlights the category and glides to its section. Does nothing when there is none.
    void scrollToCategory(int category);

    // Choices of which only the first in a visit counts.

    void lessonSelected(DrumClass* pack);
    void openCategory(Category* category);
    void openFiles();
    void openSettings();
    /// Without a sound, the menu stays.
    void selectUserSound(BVDeviceSound* sound);

    // Choices that leave it to the caller to make them once.

    /// Goes to the pads screen; on the kit of a lesson that was just left, if there is one. With
    /// `kitChosen`, a new pads screen opens no kit by itself.
    void closeMenu(bool kitChosen);
    void chooseSkin(Skin* skin);
    void openLessons(DrumClass* pack);
    void showMoreLessons();

private:
    bool initMenu();
    bool findChildren();
    void getMenuOrder();
    void calculateScrollLockPos();
    void bindScrolling();
    void onScrolled();
    void updateCategoryFromScroll();
    void updateCategoryFeature(int category, bool hasNew);
    void fillCatalogSections();

    void bindChoices();
    void bindSoundSections();
    void listenToEvents();
    void openLessonKit(bool withTrack);
    void chooseKit(BVKit* kit);
    void loadUserFiles();
    /// Runs `choice` unless the menu is already being left.
    void once(const std::function<void()>& choice);
    /// Runs `work` in a later frame, if the menu is still there. Any thread.
    void later(std::function<void()> work);

    BVBaseScene* _scene;
    const MenuParams _params;
    engine::RefPtr<Load> _load;

    // The scene's view owns all of these.
    ui::Component* _view = nullptr;
    ui::Component* _categoryBar = nullptr;
    ui::Component* _menuList = nullptr;
    LessonsListComponent* _lessons = nullptr;
    KitListComponent* _kits = nullptr;
    SkinListComponent* _skins = nullptr;
    TrackCategoryListComponent* _trackCategories = nullptr;
    RecordingListComponent* _recordings = nullptr;
    UserFilesComponent* _userFiles = nullptr;
    /// By category.
    std::map<int, ui::Object*> _sections;

    /// Off during a jump, so that the highlight does not run along the bar.
    bool _followScroll = false;
    /// The kit of the lesson that the user left last.
    engine::RefPtr<PadsKit> _pendingLessonKit;
    /// A kit tap is being turned into a choice.
    bool _closing = false;

    TokenHolder _events;
    engine::Lifetime _alive;
};

}  // namespace tbx
