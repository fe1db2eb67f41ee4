#pragma once

#include <memory>
#include <string>

#include "Downloaders/TBXTrackDownloader.h"
#include "Model/TBXCategory.h"
#include "Model/TBXTrack.h"
#include "brenlib/Scene/BVBaseScene.h"

class BVStreamedPlayer;

namespace ui {
class List;
}

namespace tbx {

class Load;
class SoundFileComponent;

/// Where the user picks music to play along with: the tracks of one category or, without a category, the
/// audio files on the device. A row's play button previews it; a tap on the row hands it to the pads screen.
/// Either downloads a track that is not on the device.
class MenuTracksScene : public BVBaseScene {
public:
    static constexpr int kNotPlaying = -1;

    MenuTracksScene();
    /// Cancels a download that is still running.
    ~MenuTracksScene() override;

    /// Takes a `MenuTracksSceneParams`.
    bool init(std::unique_ptr<BVBaseSceneParams> params) override;
    CustomComponents getCustomComponents() const override;
    void closeScene() override;
    void openSettings();

    void refreshList();

    // Choosing.

    void chooseTrack(Track* track);
    void chooseSoundFile(BVDeviceSound* sound);
    /// Behind the loading overlay. The track is then chosen if any row has been tapped, else previewed.
    void downloadTrack(Track* track);

    // The preview.

    /// Starts the preview of `sound`, or stops it when it is the one playing; a sound that no row shows
    /// changes nothing. Gives the index of the item that is playing now.
    int playItem(BVDeviceSound* sound);
    /// The item that is this sound, else the first with its name, else the number of items.
    int getSoundComponentIndex(const BVDeviceSound* sound) const;
    /// Replace the player with a stopped one. False, with nothing changed, for an item without a sound.
    bool loadMusic(int index);
    bool loadMusic(const std::string& path);
    void playMusic();
    void stopMusic();

private:
    int getItemCount() const;
    /// Null for a track that is not on the device, and when there is no such item.
    BVDeviceSound* getSound(int index) const;
    void showCategory();
    void loadUserFiles();

    void renderListItem(int index, ui::Object* object);
    void onItemTapped(int index);
    void onPlayTapped(int index, BVDeviceSound* sound);
    void onTrackDownloaded(Track* track);
    void onDownloadFailed(const Track* track);
    void onPreviewProgress(float fraction);

    engine::RefPtr<Category> _category;
    engine::Vector<Track> _tracks;
    engine::Vector<BVDeviceSound> _deviceSounds;
    engine::RefPtr<Load> _load;
    ui::List* _list = nullptr;
    TrackDownloader _downloader;
    std::unique_ptr<BVStreamedPlayer> _player;
    int _playingIndex = kNotPlaying;
    bool _choosing = false;
};

}  // namespace tbx
