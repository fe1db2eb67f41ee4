// Which course is played, and how the scene is left.

#include "Scenes/TBXClassScene.h"

#include <algorithm>

#include "Analytics/TBXAnalytics.h"
#include "Analytics/TBXScreenTracker.h"
#include "Audio/TBXPadsInstrument.h"
#include "Components/Classes/TBXCategoryListFirstGuideComponent.h"
#include "Components/TBXInternetComponent.h"
#include "Components/TBXLoad.h"
#include "Events/TBXEvents.h"
#include "Manager/TBX/TBXPadsAppManager.h"
#include "Manager/TBX/TBXSceneManager.h"
#include "Manager/TBXClassManager.h"
#include "Scenes/TBXSceneParams.h"
#include "brenlib/RemoteConfig/BVRemoteConfig.h"
#include "engine/HttpClient.h"
#include "ui/Package.h"

namespace tbx {
namespace {

constexpr int kFirstMenuSection = 0;

}  // namespace

ClassesScene::ClassesScene() = default;

ClassesScene::~ClassesScene() {
    // The request is reference-counted and may outlive the scene, so its callback is cleared to
    // keep a late answer from reaching a destroyed object.
    if (_lessonsRequest) _lessonsRequest->onResponse = nullptr;
}

bool ClassesScene::init(std::unique_ptr<BVBaseSceneParams> sceneParams) {
    if (!BVBaseScene::init(std::move(sceneParams))) return false;
    const auto& params = getParams<ClassesSceneParams>();
    // Made before the branches below, because `openKit` and `showFirstGuide` both show it.
    _load = Load::create();
    paintGround();
    _appManager = PadsAppManager::shared();
    _firstGuide = params.firstGuide;

    if (_firstGuide) {
        params.pack ? showFirstGuide(params.pack) : showFirstGuideCategories();
    } else {
        _course = params.pack;
        _lessonIndex = params.lesson;
        // A null course gives a null kit, which `openKit` turns into `abandonCourse`; with
        // `_firstOpenCourse` still false, the scene then leaves for the menu.
        openKit(_course ? _appManager->getKitFromLessons(_course) : nullptr);
    }

    // Outside the first guide the page is chosen with false, whatever the remote setting says.
    const bool skippable = BVRemoteConfig::shared()->getBool("first_open_show_skip_tutorial_button");
    _view->setPage(params.firstGuideController, _firstGuide && skippable);
    scheduleUpdate();
    return true;
}

void ClassesScene::update(float seconds) {
    // Frames run from `init` on, but the manager exists only once a first kit has loaded.
    if (_classManager) _classManager->update(seconds);
}

bool ClassesScene::isLoading() const {
    return _load->isShowing();
}

void ClassesScene::showFirstGuideCategories() {
    ScreenTracker::shared()->startTrackingTime("ScreenLessons");
    _categoryPicker =
        ui::Package::create<CategoryListFirstGuideComponent>(getPackageName(), "componentListCategory");
    _categoryPicker->setSize(_view->getSize());
    _categoryPicker->setLessons(_appManager->getDatabase()->getFirstOpenLessons());
    _categoryPicker->setLessonsSelectedListener([this](DrumClass* pack) {
        // `showFirstGuide` sets `_course`, so a second tap on the picker, which stays up until
        // `openKit` removes it, is ignored.
        if (!_course) showFirstGuide(pack);
    });
    _view->addChild(_categoryPicker);
    Analytics::musicTasteCategoryShowed();
}

void ClassesScene::showFirstGuide(DrumClass* course) {
    _course = course;
    // `abandonCourse` reads this flag to choose its exit, so a failure below leads to the main
    // scene and not to the menu.
    _firstOpenCourse = true;
    _lessonIndex = 0;
    _load->show(this);
    _appManager->loadFirstOpenLesson(course);
    // The outcome of the load is read from the course itself, before its kit is looked up.
    if (!course->isDownloaded()) return abandonCourse();
    openKit(_appManager->getKitFromLessons(course));
}

void ClassesScene::nextClass(DrumClass* course) {
    // Comes before the null check, so the first guide counts as done even when there is no course
    // to go on to.
    _appManager->setShouldShowFirstGuide(false);
    if (!course) return;
    _course = course;
    _firstOpenCourse = false;
    const int lastLesson = std::max(0, course->getNumberOfClasses() - 1);
    // With 3 of 8 lessons passed the index is 3, the next one; with all 8 passed, min(8, 7) gives
    // 7, the last. For a course that reports no lessons, `lastLesson` is held at 0 and not -1.
    _lessonIndex = std::min(_appManager->getNumberOfLessonsCompleted(course), lastLesson);
    requestClassInfo();
}

void ClassesScene::requestClassInfo() {
    _load->show(this);
    withLessons([this] { openKit(_appManager->getKitFromLessons(_course)); });
}

void ClassesScene::withLessons(const std::function<void()>& proceed) {
    // Copies `proceed`, so the caller's temporary function is still there when the answer comes
    // later.
    const auto onAnswer = [this, proceed](bool succeeded) { succeeded ? proceed() : abandonCourse(); };
    _lessonsRequest = _appManager->getLessonsInfo(_course, guard(onAnswer));
}

void ClassesScene::onBackPressed() {
    if (!_busy) BVBaseScene::onBackPressed();
}

void ClassesScene::closeScene() {
    runOnceUntilExit([this] {
        _appManager->setShouldShowFirstGuide(false);
        SceneManager* scenes = _appManager->getSceneManager();
        // The flag must be set before `goToMenuScene`, so that a scene alone on the stack is
        // replaced by the menu.
        if (scenes->getScenes().size() == 1) scenes->setToReplace(true);
        scenes->goToMenuScene(kFirstMenuSection);
        // `_kit` is null until `loadKit` has run, so a course given up before that posts nothing.
        if (_kit) BVEventBus::shared()->post(Event::LessonSelectedKit{_kit});
    });
}

void ClassesScene::endFirstGuide() {
    runOnceUntilExit([this] {
        _appManager->setShouldShowFirstGuide(false);
        _appManager->getSceneManager()->setToReplace(true);
        _appManager->getMainScene();
    });
}

void ClassesScene::abandonCourse() {
    // `onBackPressed` does nothing while this is set, so each way of giving up has to clear it.
    _busy = false;
    // Not at once: during `init` the scene is not on the stack that it is to leave.
    scheduleOnce("Abandon", 0, [this] { _firstOpenCourse ? endFirstGuide() : closeScene(); });
}

// A lesson that gave way to the menu without a word would look like a dead tap.
void ClassesScene::abandonForNoConnection() {
    _busy = false;
    _load->hide();
    InternetComponent::showOver(this, guard([this] { abandonCourse(); }));
}

}  // namespace tbx
