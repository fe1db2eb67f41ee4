#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Components/TBXLoad.h"
#include "brenlib/Scene/BVBaseScene.h"
#include "engine/Ref.h"

class BVStreamedPlayer;

namespace ui {
class Button;
}

namespace tbx {

/// Follows a take: lets the user hear it, name it and keep it among the recordings, or discard it.
class SaveRecordingScene : public BVBaseScene {
public:
    /// The pages of the prompt's controller "modalStyle". The first two ask, the others only tell.
    enum PromptType { DISCARD, NAME_EXISTS, EMPTY_NAME, INVALID_NAME, SAVE_FAILED, CUT_SHORT };
    using Answer = std::function<void(bool ok)>;

    SaveRecordingScene();
    ~SaveRecordingScene() override;

    /// Takes a `SaveRecordingSceneParams`.
    bool init(std::unique_ptr<BVBaseSceneParams> params) override;
    CustomFonts getCustomFonts() const override;
    void onEnter() override;
    void closeScene() override;
    void close() { closeScene(); }
    /// Whether a take is being kept, behind the loading overlay.
    bool isSaving() const { return _load && _load->isShowing(); }

    /// Opens the take in the preview player and shows its length.
    void setupTempSound();
    void playAudio();
    void stopAudio();

    /// Keeps the take under the typed name, whole or not at all. `done` may wait for a prompt's answer.
    void save(const Answer& done);
    /// Whether the typed name may be used, asking first when it is that of another recording.
    void checkNameInput(const Answer& result);
    std::string getOutputFilePath() const;
    /// Offers the kept file to other apps.
    void share();

    void showPrompt(PromptType type);
    void tell(PromptType type);
    /// Hides the prompt without answering it.
    void cancelPrompt();

private:
    void bindPrompt();
    void bindButtons();
    void onSavePressed(bool sharing);
    /// Off the engine thread; `done` follows on it, unless the scene has gone by then.
    void keepTake(const Answer& done);
    /// The take that a failed save left waiting goes, so that no later keep brings it back.
    void discardClaim();

    ui::Controller* _confirmationController = nullptr;
    ui::Controller* _modalStyleController = nullptr;
    std::function<void()> _confirmCallback;
    std::function<void()> _cancelCallback;
    ui::Object* _nameField = nullptr;
    ui::Object* _infoField = nullptr;
    ui::Button* _playButton = nullptr;

    std::unique_ptr<BVStreamedPlayer> _player;
    /// The records of the recordings that the user had when the scene opened, and the takes on their way.
    std::vector<std::string> _recordingPaths;
    /// The take, once a save has moved it out of the recorder's way, until it is kept.
    std::string _claim;
    /// A worker is keeping the claim.
    bool _keeping = false;
    bool _isSaving = false;
    bool _isSharing = false;
    engine::RefPtr<Load> _load;
};

}  // namespace tbx
