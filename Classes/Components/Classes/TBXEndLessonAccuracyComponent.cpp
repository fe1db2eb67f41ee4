/*
 * Counts a lesson's score on a label and a ring with one tween, accompanied by a sound, and then
 * shows the verdict. `setPercentValue` has to come before `animate`, which takes its target from
 * there. At most one tween is held: a new count, a reset and the destructor all go through
 * `stopCounting`, so that neither the tween nor its sound is left behind.
 */
#include "Components/Classes/TBXEndLessonAccuracyComponent.h"

#include <algorithm>
#include <cmath>

#include "brenlib/SoundEffects/BVSoundController.h"
#include "ui/ProgressBar.h"

namespace tbx {
namespace {

constexpr float kFullScore = 100;
constexpr float kFullCountSeconds = 2;
constexpr float kShortestCountSeconds = 0.8f;
constexpr const char* kCountSound = "percent_count";

}  // namespace

EndLessonAccuracyComponent::~EndLessonAccuracyComponent() {
    // The tween's callbacks use this object, so it must not run on after it.
    stopCounting();
}

void EndLessonAccuracyComponent::onConstruct() {
    BVFairyComponent::onConstruct();
    _percentLabel = getChild(getParams<EndLessonAccuracyComponentParams>().percentLabel);
}

void EndLessonAccuracyComponent::setPercentValue(int percent) {
    _percent = percent;
    showPercent(0);
}

void EndLessonAccuracyComponent::setFeedback(Feedback feedback) {
    setPage("feedback", static_cast<int>(feedback));
}

void EndLessonAccuracyComponent::animate(float good, std::function<void()> done) {
    const bool passed = good != 0;
    const float from = passed ? 0 : kFullScore;
    const float to = static_cast<float>(_percent);
    // The time follows the distance, with a lower limit. Passing with 85 takes 2 * 85 / 100 = 1.7
    // seconds; failing with 40 counts down 60 points in 1.2; passing with 30 would give 0.6 and is
    // raised to 0.8.
    const float seconds =
        std::max(kShortestCountSeconds, kFullCountSeconds * std::abs(to - from) / kFullScore);

    stopCounting();
    setPage("animatePercent", 1);
    showPercent(from);
    _tween = ui::Tween::create(from, to, seconds);
    _tween->setOnUpdate([this](ui::Tween& tween) { showPercent(tween.getValue()); });
    _tween->setOnComplete([this, passed, done = std::move(done)] {
        BVSoundController::shared()->stop(kCountSound);
        setPage("animateText", 1);
        BVSoundController::shared()->play(passed ? "score_good" : "score_bad");
        if (done) done();
    });
    _tween->start();
    BVSoundController::shared()->play(kCountSound);
}

void EndLessonAccuracyComponent::resetAnimation() {
    setPage("animatePercent", 0);
    setPage("animateText", 0);
    stopCounting();
}

void EndLessonAccuracyComponent::showPercent(float percent) {
    // The label drops the fraction while the ring keeps it, so 84.9 reads "84%".
    _percentLabel->setText(std::to_string(static_cast<int>(percent)) + "%");
    getChild<ui::ProgressBar>("ring")->setValue(percent);
}

void EndLessonAccuracyComponent::stopCounting() {
    if (!_tween) return;
    // A finished count has stopped the sound itself.
    if (_tween->isRunning()) BVSoundController::shared()->stop(kCountSound);
    _tween->kill();
    _tween = nullptr;
}

}  // namespace tbx
