#pragma once

#include <string>

namespace tbx {

/// The children and controllers of the menu's view that the side menu's manager works with.
struct MenuParams {
    std::string categoryButtons = "listButtonsMenu";
    std::string sectionList = "componentListMenu";
    std::string lessonsSection = "componentListMenu.n1";
    std::string kitsSection = "componentListMenu.n3";
    std::string skinsSection = "componentListMenu.n4";
    std::string recordingsSection = "componentListMenu.n6";
    std::string tracksSection = "componentListMenu.n5";
    std::string userFilesSection = "componentListMenu.n7";
    std::string closeButton = "btnClose";
    std::string settingsButton = "btnSettings";
    std::string navigationController = "navigation";
    /// The section to show first.
    int category = 0;
};

/// The children and controllers of the pads screen's view that the top bar's manager works with.
struct TopMenuParams {
    std::string navigationController = "navigation";
    std::string morePlayerController = "morePlayer";
    std::string volumeController = "volume";
    std::string menuController = "menu";
    std::string title = "titleNameKit";
    std::string titleSmall = "titleNameKitSmall";
    std::string progressSlider = "slideTutorial";
    std::string modalMore = "componentModalMore";
    std::string playButton = "btnPlayTutorial";
    std::string menuButton = "btnMenu";
    std::string songButton = "btnSong";
    std::string recordingButton = "btnRecording";
    std::string bannerArea = "adsBannerArea";
    std::string moreButton = "btnMore";
    std::string resetButton = "btnReset";
    std::string saveButton = "btnSave";
    std::string backVolumeButton = "btnBackVolume";
    std::string modalBackground = "btnBackgroundMore";
    std::string timeText = "time";
    std::string musicNameText = "musicName";
    std::string safeArea = "safeArea";
};

}  // namespace tbx
