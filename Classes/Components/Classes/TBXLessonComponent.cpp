/*
 * Fills one lesson's entry with its number and with its score or lock, and reports a tap on the
 * play button. The controller's page is the only record of the state, and the click listener reads
 * it there.
 */
#include "Components/Classes/TBXLessonComponent.h"

#include "Manager/TBX/TBXPadsAppManager.h"
#include "brenlib/Misc/BVString.h"

namespace tbx {

void LessonComponent::onConstruct() {
    BVFairyComponent::onConstruct();
    const auto& params = getParams<LessonComponentParams>();
    _title = getChild(params.title);
    _subtitle = getChild(params.subtitle);
    _check = getController(params.checkController);
    // Kept so that an entry can be filled again after its placeholders have been replaced.
    _titleTemplate = _title->getText();
    _subtitleTemplate = _subtitle->getText();
    getChild(params.playButton)->addClickListener([this](ui::Event&) {
        // Relies on the order of `Check`: `Open` and `Scored` come before `Locked`.
        const bool playable = _check->getPage() < static_cast<int>(Check::Locked);
        if (playable && _playListener) _playListener(this);
    });
}

void LessonComponent::initComponents(int index, float score) {
    _index = index;
    // The index counts from 0 and the title from 1, so index 0 reads as lesson 1.
    _title->setText(BVString::captureStringArguments(_titleTemplate, std::to_string(index + 1).c_str()));
    getChild("passed")->setVisible(score >= PadsAppManager::kPassingScore);
    // The lock is a special score, so it is tested before the ordinary ranges. Neither this return
    // nor the next touches the subtitle.
    if (score == PadsAppManager::kLockedScore) return setCheckStatus(Check::Locked);
    if (score <= 0) return setCheckStatus(Check::Open);
    setCheckStatus(Check::Scored);
    setScore(score);
}

void LessonComponent::setScore(float score) {
    // Cuts off the fraction, so 79.9 reads "79%", while the passed mark is decided by the exact
    // score.
    const std::string percent = std::to_string(static_cast<int>(score)) + "%";
    _subtitle->setText(BVString::captureStringArguments(_subtitleTemplate, percent.c_str()));
}

void LessonComponent::setCheckStatus(Check check) {
    _check->setPage(static_cast<int>(check));
}

void LessonComponent::setPlayListener(std::function<void(LessonComponent*)> listener) {
    _playListener = std::move(listener);
}

}  // namespace tbx
