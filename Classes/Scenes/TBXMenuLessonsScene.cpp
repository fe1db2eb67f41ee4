/*
 * Shows one course with its progress and its lessons, and leads on to a lesson, the settings or
 * the freestyle pads. `init` shows what the catalog knows at once and asks for the lessons; a good
 * answer goes to the previewer, whose listener fills the list. A failed answer ends in a notice,
 * and closing that closes the scene. The ways out run through `runOnceUntilExit`, so a second tap
 * cannot start another.
 */
#include "Scenes/TBXMenuLessonsScene.h"

#include <algorithm>

#include "Analytics/TBXAnalytics.h"
#include "Audio/TBXClassPreviewer.h"
#include "Components/Classes/TBXLessonListComponent.h"
#include "Components/TBXInternetComponent.h"
#include "Components/TBXLoad.h"
#include "Events/TBXEvents.h"
#include "Manager/TBX/TBXPadsAppManager.h"
#include "Manager/TBX/TBXSceneManager.h"
#include "Scenes/TBXSceneParams.h"
#include "brenlib/Misc/BVString.h"
#include "engine/HttpClient.h"
#include "ui/Loader.h"
#include "ui/ProgressBar.h"

namespace tbx {
namespace {

SceneManager* sceneManager() {
    return PadsAppManager::shared()->getSceneManager();
}

}  // namespace

MenuLessonsScene::MenuLessonsScene() = default;

MenuLessonsScene::~MenuLessonsScene() {
    // The answer may still be on its way when the user leaves, and the request can be held
    // elsewhere too.
    if (_lessonsRequest) _lessonsRequest->onResponse = nullptr;
}

bool MenuLessonsScene::init(std::unique_ptr<BVBaseSceneParams> sceneParams) {
    if (!BVBaseScene::init(std::move(sceneParams))) return false;
    const auto& params = getParams<MenuLessonsSceneParams>();
    _course = params.pack;
    // The rest of the class uses `_course` without a check, so a scene without one must not come
    // into being.
    if (!_course) return false;

    _load = Load::create();
    // Stays up until `refreshList` or `sayNoConnection` hides it, so any new outcome of the
    // request has to reach one of the two.
    _load->show(this);
    _lessons = _view->getChild<LessonListComponent>(params.lessonList);
    _previewer = std::make_unique<ClassPreviewer>();
    // Bound before the lessons are asked for, because `previewClass` may call it at once.
    _previewer->onPreviewLoaded([this](DrumClass*) { refreshList(); });

    PadsAppManager* app = PadsAppManager::shared();
    // The first lesson is unlocked whatever the user's progress, before the list is filled.
    app->unlockDrumLesson(_course, 0);
    _lessonsRequest = app->getLessonsInfo(_course, guard([this](bool ok) { onLessonsInfo(ok); }));

    showCourse();
    bindClickListener(params.backButton, [this](ui::Event&) { closeScene(); });
    bindClickListener(params.settingsButton, [this](ui::Event&) { openSettings(); });
    bindClickListener(params.freestyleButton, [this](ui::Event&) { goFreestyle(); });
    return true;
}

BVBaseScene::CustomComponents MenuLessonsScene::getCustomComponents() const {
    return getParams<MenuLessonsSceneParams>().customComponents;
}

void MenuLessonsScene::showCourse() {
    const auto& params = getParams<MenuLessonsSceneParams>();
    _view->getChild(params.titleText)->setText(_course->getName());
    // The text in the view serves as the pattern. It is kept apart because `showProgress`
    // overwrites the view with the filled-in text and runs again when the lessons arrive.
    _stageTemplate = _view->getChild(params.stageText)->getText();
    _view->getChild<ui::Loader>(params.backgroundImage)->setSource(_course->getThumbnailUrl());
    // The number of the difficulty is used as the page number, so the enum's values and the
    // component's pages must keep the same order.
    _view->getChild<ui::Component>("componentCategory")
        ->setPage("difficulty", static_cast<int>(_course->getDifficulty()));
    showProgress();
}

void MenuLessonsScene::showProgress() {
    const int count = _course->getNumberOfClasses();
    // Kept in a member because `refreshList` scrolls by it.
    _lessonsPassed = PadsAppManager::shared()->getNumberOfLessonsCompleted(_course);
    _view->getChild(getParams<MenuLessonsSceneParams>().stageText)
        ->setText(BVString::captureStringArguments(_stageTemplate, std::to_string(_lessonsPassed).c_str(),
                                                   std::to_string(count).c_str()));
    // With 3 of 8 lessons passed the bar stands at 37.5; the 100.0 keeps the division from
    // dropping the fraction. A count of 0 is divided as 1, which avoids a division by zero.
    _view->getChild<ui::Component>("componentCategory")
        ->getChild<ui::ProgressBar>("progress")
        ->setValue(100.0 * _lessonsPassed / std::max(1, count));
}

void MenuLessonsScene::onLessonsInfo(bool succeeded) {
    // Put off by a tick, so the notice is not raised from inside the request's callback.
    if (!succeeded) return scheduleOnce("NoConnection", 0, [this] { sayNoConnection(); });
    // The previewer's listener shows the lessons, at once or when the download has ended.
    _previewer->previewClass(_course);
}

// A course that closed without a word would look like a dead tap.
void MenuLessonsScene::sayNoConnection() {
    _load->hide();
    InternetComponent::showOver(this, guard([this] { closeScene(); }));
}

void MenuLessonsScene::refreshList() {
    _load->hide();
    // The course may hold other lessons than the catalog announced.
    showProgress();
    // The listener goes in before the lessons do, so it is in place when the rows are set up.
    _lessons->setLessonSelectedListener([this](int index) { openLesson(index); })->setDrumLessons(_course);
    // With 2 of 5 lessons passed the list scrolls to index 2, the next to play; with all 5 passed,
    // min(5, 4) keeps it on the last one.
    _lessons->scrollToLesson(std::min(_lessonsPassed, _course->getNumberOfClasses() - 1));
}

void MenuLessonsScene::openLesson(int index) {
    runOnceUntilExit([this, index] {
        // Stopped before the switch, so the preview does not play on into the lesson.
        _previewer->stop();
        Analytics::openLessonPressed(_course, index);
        sceneManager()->goToLessonsScene(_course, index, false);
    });
}

void MenuLessonsScene::openSettings() {
    runOnceUntilExit([this] {
        _previewer->stop();
        sceneManager()->goToMenuSettingsScene();
    });
}

void MenuLessonsScene::goFreestyle() {
    runOnceUntilExit([this] {
        sceneManager()->safePopScene<MenuLessonsScene>();
        sceneManager()->goToPadsScene(false);
        // `goToPadsScene` is given no kit, so the course's kit travels in this event, posted after
        // the switch to the pads has been asked for.
        BVEventBus::shared()->post(
            Event::KitSelectedConfirmed{.kit = PadsAppManager::shared()->getKitFromLessons(_course),
                                        .userChoice = true,
                                        .withKitTrack = true,
                                        .withKitSkin = true});
    });
}

void MenuLessonsScene::closeScene() {
    runOnceUntilExit([] { sceneManager()->safePopScene<MenuLessonsScene>(); });
}

}  // namespace tbx
