#pragma once

#include <functional>
#include <string>

#include "Components/Menu/TBXRecordingListComponent.h"

namespace tbx {

/// Filled in for "ui://Menu/componentMyFiles".
struct UserFilesComponentParams : BVDeviceSoundListComponentParams {
    UserFilesComponentParams() { listName = "n21"; }

    std::string loadFilesButton = "n24";
    std::string seeAllButton = "n14.n15";
    std::string countText = "n14.n13";
    /// On page 0 until the device has been searched.
    std::string showFilesController = "show_files";
};

/// The side menu's section of the audio files on the device. It shows the first ten.
class UserFilesComponent : public RecordingListComponent {
public:
    void setupSounds() override;
    /// Takes the files anew from the application manager.
    void refreshList();

    UserFilesComponent* setLoadFilesListener(std::function<void()> listener);
    UserFilesComponent* setSeeFilesListener(std::function<void()> listener);

protected:
    void onConstruct() override;
    void onRenderItem(int index, BVDeviceSoundComponent* row) override;

private:
    void relayClicks(const std::string& button, const std::function<void()>& listener);

    std::function<void()> _loadFilesListener;
    std::function<void()> _seeFilesListener;
    bool _constructed = false;
};

}  // namespace tbx
