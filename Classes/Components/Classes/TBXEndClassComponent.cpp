/*
 * Celebrates a finished course and offers the others, ranked by how well they follow it. `show`
 * fills the card, sorts the catalog and turns the page; when "animIn" reaches its hook,
 * `startPreview` unlocks the list and taps a card on the user's behalf. From then on the list
 * reports previews and picks, which go to the previewer and to the owner's listener.
 * `setClassParams` has to come before `show`, which reads the name and the lesson count from it.
 */
#include "Components/Classes/TBXEndClassComponent.h"

#include <algorithm>
#include <tuple>

#include "Audio/TBXClassPreviewer.h"
#include "Components/Classes/TBXClassesListComponent.h"
#include "Components/Menu/TBXLessonsComponent.h"
#include "Manager/TBX/TBXPadsAppManager.h"
#include "brenlib/SoundEffects/BVSoundController.h"
#include "engine/Scheduler.h"
#include "ui/Loader.h"

namespace tbx {
namespace {

constexpr const char* kFanfare = "lessons_passed";
constexpr int kEndless = -1;
// Counts from 0, so this is the second card. With fewer than two courses the list ignores the tap
// and nothing is selected.
constexpr int kSuggestedCard = 1;

/// Lowest first. Unfinished courses come before the completed ones: those as hard as `finished`, then the
/// harder, then the easier ones, each with the least played first.
std::tuple<bool, bool, int, int> rankAfter(const DrumClass* finished, DrumClass* course) {
    const int passed = PadsAppManager::shared()->getNumberOfLessonsCompleted(course);
    const int difficulty = static_cast<int>(course->getDifficulty());
    // The leading true puts completed courses behind all others, the lowest difficulty first.
    if (passed == course->getNumberOfClasses()) return {true, false, difficulty, 0};

    const int reached = finished ? static_cast<int>(finished->getDifficulty()) : 0;
    // After a course of difficulty 2, those of 2, 3 and 1 get 0, -1 and 1, and so come in that
    // order, because the zero is put first by the flag before it. At 0, or with no finished
    // course, the plain difficulty is used, so the list climbs from 0.
    const int distance = reached == 0 ? difficulty : reached - difficulty;
    return {false, distance != 0, distance, passed};
}

}  // namespace

// Defined here, as is the destructor, because `unique_ptr` needs the complete `ClassPreviewer`,
// which the header only declares.
EndClassComponent::EndClassComponent() = default;

EndClassComponent::~EndClassComponent() = default;

void EndClassComponent::onConstruct() {
    BVFairyComponent::onConstruct();
    _card = getChild<LessonsComponent>(getParams<EndClassComponentParams>().card);
    _list = getChild<ClassesListComponent>("n36");
    _previewer = std::make_unique<ClassPreviewer>();
    _previewer->onPreviewLoaded([this](DrumClass*) { _list->refreshList(); });

    _list->setClassSelectedListener([this](DrumClass* course) {
        BVSoundController::shared()->stop(kFanfare);
        if (_classSelectedListener) _classSelectedListener(course);
    });
    // Later, because the previewer has the list drawn anew, and the list is still handling the tap.
    _list->setPreviewClassListener([this](DrumClass* course) {
        // The `RefPtr` holds the course until the deferred call runs. It may be null, which asks
        // for the preview to stop.
        engine::Scheduler::shared().runOnEngineThread(
            _alive.guard([this, course = engine::RefPtr(course)] { _previewer->previewClass(course); }));
    });
    getChild("n39")->addClickListener([this](ui::Event&) {
        if (_backToMenu) _backToMenu();
    });
    getTransition("animIn")->setHook("startPreview", [this] { startPreview(); });
}

void EndClassComponent::show(DrumClass* course) {
    const auto& params = getParams<EndClassComponentParams>();
    const std::string count = std::to_string(_class.lessonCount);
    // Set before `refreshList`, which ranks the courses against it.
    _course = course;
    getChild(params.titleText)->setText(_class.name);
    getChild(params.progressText)->setText(count + "/" + count);
    course->setIsSelected(false);
    _card->initComponents(course, _class.firstGuide);
    refreshList();

    getCelebration()->play(kEndless, 0);
    setPage("showList", 1);
    setVisible(true);
    BVSoundController::shared()->play(kFanfare);
}

void EndClassComponent::hide() {
    setVisible(false);
    // Back on this page, "animIn" plays again after the next course.
    setPage("showList", 0);
    getCelebration()->stop();
    _list->setSelectionEnabled(false);
}

void EndClassComponent::refreshList() {
    std::vector<DrumClass*> courses = PadsAppManager::shared()->getDatabase()->getLessons();
    // Stable, so courses of equal rank keep the order of the database.
    std::ranges::stable_sort(courses, {}, [this](DrumClass* course) { return rankAfter(_course, course); });
    _list->setClasses(courses);
    // The hook in "animIn" turns this on again; a refresh after that leaves the cards locked.
    _list->setSelectionEnabled(false);
}

void EndClassComponent::setClassSelectedListener(std::function<void(DrumClass*)> listener) {
    _classSelectedListener = std::move(listener);
}

void EndClassComponent::setBackToMenuCallback(std::function<void()> callback) {
    _backToMenu = std::move(callback);
}

void EndClassComponent::startPreview() {
    _list->setSelectionEnabled(true);
    _list->classClicked(kSuggestedCard);
}

ui::Transition* EndClassComponent::getCelebration() const {
    return getChild<ui::Loader>("completeLoop")->getComponent()->getTransition("animCompleteLoop");
}

}  // namespace tbx
