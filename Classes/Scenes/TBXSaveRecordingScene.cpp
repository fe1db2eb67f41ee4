#include "Scenes/TBXSaveRecordingScene.h"

#include <algorithm>
#include <memory>

#include "Components/TBXLoad.h"
#include "Controllers/TBXPendingTakes.h"
#include "Events/TBXEvents.h"
#include "Manager/TBX/TBXPadsAppManager.h"
#include "Manager/TBX/TBXSceneManager.h"
#include "Parsers/TBXRecordingParser.h"
#include "Scenes/TBXSceneParams.h"
#include "brenlib/Analytics/BVAnalyticsEvent.h"
#include "brenlib/Audio/BVStreamedPlayer.h"
#include "brenlib/Misc/BVDateTimeFormatter.h"
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVPath.h"
#include "brenlib/Misc/BVShare.h"
#include "engine/AsyncTaskPool.h"
#include "ui/Button.h"
#include "ui/ProgressBar.h"

namespace tbx {
namespace {

constexpr std::string_view kAudioExtension = ".flac";
constexpr const char* kPromptPath = "n26.n27";

}  // namespace

SaveRecordingScene::SaveRecordingScene() = default;

SaveRecordingScene::~SaveRecordingScene() = default;

bool SaveRecordingScene::init(std::unique_ptr<BVBaseSceneParams> params) {
    if (!BVBaseScene::init(std::move(params))) return false;
    const auto& names = getParams<SaveRecordingSceneParams>();
    _nameField = _view->getChild(names.nameField);
    _infoField = _view->getChild(names.infoField);
    _playButton = _view->getChild<ui::Button>(names.playButton);
    _load = Load::create();
    if (_load) _load->setProgressVisible(false);
    bindPrompt();
    bindButtons();

    _nameField->setText("Zembrak_" + BVDateTimeFormatter::timestamp());
    _recordingPaths = PathResolver::current()->getRecordingsPath();
    // Deleting a recording leaves its record, and the name free.
    std::erase_if(_recordingPaths, [](const std::string& path) { return !RecordingParser().read(path); });
    // Those on their way are as good as kept.
    for (const PendingTakes::Take& take : PendingTakes::list()) {
        if (!take.audio.empty()) _recordingPaths.push_back(take.audio);
    }
    setupTempSound();
    return true;
}

BVBaseScene::CustomFonts SaveRecordingScene::getCustomFonts() const {
    return productFonts();
}

void SaveRecordingScene::bindPrompt() {
    auto* prompt = _view->getChild<ui::Component>(kPromptPath);
    _confirmationController = _view->getController("showModalConfirmation");
    _modalStyleController = prompt->getController("modalStyle");
    _modalStyleController->setPage(DISCARD);

    // Both call a copy: an answer may put up the next prompt.
    prompt->getChild("n31")->addClickListener([this](ui::Event& event) {
        event.stopPropagation();
        if (const auto cancel = _cancelCallback) cancel();
        cancelPrompt();
    });
    prompt->getChild("n32")->addClickListener([this](ui::Event& event) {
        event.stopPropagation();
        const auto confirm = _confirmCallback;
        confirm ? confirm() : closeScene();
    });
}

void SaveRecordingScene::bindButtons() {
    const auto& names = getParams<SaveRecordingSceneParams>();
    bindClickListener(names.overlayPath, [this](ui::Event&) { showPrompt(DISCARD); });
    bindClickListener(names.playButton,
                      [this](ui::Event&) { _playButton->isSelected() ? playAudio() : stopAudio(); });
    bindClickListener(names.saveButton, [this](ui::Event&) { onSavePressed(false); });
    bindClickListener(names.saveShareButton, [this](ui::Event&) { onSavePressed(true); });
}

void SaveRecordingScene::onEnter() {
    BVBaseScene::onEnter();
    if (!_player) setupTempSound();
}

void SaveRecordingScene::closeScene() {
    // Leaving while the take is being kept lets it be kept; leaving after a save failed discards it.
    if (!_keeping) discardClaim();
    PadsAppManager::shared()->getSceneManager()->safePopScene<SaveRecordingScene>();
}

void SaveRecordingScene::discardClaim() {
    if (_claim.empty()) return;
    if (!PendingTakes::discard(_claim)) BVDebug::error(BV_TAG, "Could not discard the take " + _claim, true);
    _claim.clear();
}

// The preview.

void SaveRecordingScene::setupTempSound() {
    _player = BVStreamedPlayer::createUnique(PathResolver::current()->getTempRecordFilePath());
    _infoField->setText(BVDateTimeFormatter::fromMillis(static_cast<float>(_player->getLengthInSeconds())));
    _player->setStopTrackCallback([this](bool) { _playButton->setSelected(false); });
    _player->setTimeTrackPercentCallback([this](float fraction) {
        _playButton->getChild<ui::ProgressBar>("progress")->setValue(fraction);
        // The player does not announce the end of its file.
        if (_playButton->isSelected() && !_player->isPlaying()) stopAudio();
    });
}

void SaveRecordingScene::playAudio() {
    _player->play();
}

void SaveRecordingScene::stopAudio() {
    _player->stop();
    _playButton->setSelected(false);
}

// Saving.

void SaveRecordingScene::onSavePressed(bool sharing) {
    if (_isSaving) return;
    _isSharing = sharing;
    save([this, sharing](bool saved) {
        if (!saved) return;
        if (sharing) share();
        closeScene();
    });
}

void SaveRecordingScene::save(const Answer& done) {
    BV_LOG_SCOPE();
    _isSaving = true;
    stopAudio();
    checkNameInput([this, done](bool nameAccepted) {
        const auto finish = [this, done](bool saved) {
            if (!saved) _isSaving = _isSharing = false;
            done(saved);
        };
        nameAccepted ? keepTake(finish) : finish(false);
    });
}

void SaveRecordingScene::checkNameInput(const Answer& result) {
    const std::string name = _nameField->getText();
    // The record's name is as long as the audio's.
    if (!BVPath::isPlainSegment(name, kAudioExtension)) {
        tell(name.empty() ? EMPTY_NAME : INVALID_NAME);
        return result(false);
    }
    const auto hasName = [&name](const std::string& path) {
        return BVPath::fileNameWithoutExtension(path) == name;
    };
    if (std::ranges::none_of(_recordingPaths, hasName)) return result(true);

    _confirmCallback = [this, name, result] {
        cancelPrompt();
        // The answer was about this name, whatever a keyboard has typed behind the prompt since.
        _nameField->setText(name);
        result(true);
    };
    _cancelCallback = [result] { result(false); };
    showPrompt(NAME_EXISTS);
}

// A ten-minute take is large, and the kit goes on sounding meanwhile, so the files move on a worker. The
// take leaves the recorder's file first: the user may leave and record the next before the worker is done.
void SaveRecordingScene::keepTake(const Answer& done) {
    const std::string name = _nameField->getText();
    if (_claim.empty()) {
        _claim = PendingTakes::claim(PathResolver::current()->getTempRecordFilePath(), name,
                                     static_cast<float>(_player->getLengthInSeconds()));
    }
    const bool claimed = !_claim.empty() && PendingTakes::rename(_claim, name);

    if (_load) _load->show(this);
    const auto saved = std::make_shared<bool>(false);
    const auto tellScene = guard([this, done](bool kept) {
        _keeping = false;
        if (kept) _claim.clear();
        if (_load) _load->hide();
        if (!kept) tell(SAVE_FAILED);
        done(kept);
    });
    // The news goes out even when the scene has gone in between. A take that is not kept yet waits for
    // the next keep or start.
    const auto finish = [saved, sharing = _isSharing, tellScene] {
        if (*saved) {
            BVAnalyticsEvent("rec_kit_saved").set("shared", sharing).send();
            BVEventBus::shared()->post(Event::SoundRecorded{});
        } else {
            BVDebug::error(BV_TAG, "Could not save the recording", true);
        }
        tellScene(*saved);
    };
    if (!claimed) return finish();
    _keeping = true;
    engine::AsyncTaskPool::shared().enqueue(
        engine::AsyncTaskPool::Queue::Files,
        [takes = PendingTakes::list(), claim = _claim, saved] { *saved = PendingTakes::keep(takes, claim); },
        finish);
}

std::string SaveRecordingScene::getOutputFilePath() const {
    return PathResolver::current()->getRecordingFilePath(_nameField->getText(), std::string(kAudioExtension));
}

void SaveRecordingScene::share() {
    BVShare::shareFile(
        getOutputFilePath().c_str(),
        _view->getChild(getParams<SaveRecordingSceneParams>().saveShareButton)->getScreenBox());
}

// The prompt.

void SaveRecordingScene::showPrompt(PromptType type) {
    _modalStyleController->setPage(type);
    _confirmationController->setPage(1);
}

void SaveRecordingScene::tell(PromptType type) {
    _confirmCallback = [this] { cancelPrompt(); };
    showPrompt(type);
}

void SaveRecordingScene::cancelPrompt() {
    _confirmationController->setPage(0);
    _confirmCallback = nullptr;
    _cancelCallback = nullptr;
}

}  // namespace tbx
