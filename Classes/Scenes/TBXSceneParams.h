#pragma once

#include <string>

#include "brenlib/Scene/BVBaseScene.h"

namespace tbx {

class Category;
class DrumClass;

/// The fonts that the app's packages use, for a scene's `getCustomFonts`.
BVBaseScene::CustomFonts productFonts();
/// Clears the screen with the look's ground, `ground` of the package "Resources", for the screens that leave
/// it bare rather than draw it again. Needs that package added; without it the clear stays as it is.
void paintGround();

/// What every scene of the app is built from: the view "Main" of a package in the app's folder. The
/// records below add the paths of the children that their scene looks up in that view.
struct SceneParams : BVBaseSceneParams {
    explicit SceneParams(const std::string& package);

    /// For the scene's `getCustomComponents`; filled by its settings class.
    BVBaseScene::CustomComponents customComponents;
};

struct GdprScreenParams : SceneParams {
    GdprScreenParams() : SceneParams("GdprScreen") {}

    std::string acceptButton = "btnAccept";
    std::string declineButton = "btnDoNotAccept";
};

struct ScreenPadsSceneParams : SceneParams {
    ScreenPadsSceneParams() : SceneParams("ScreenPads") {}

    bool useSelectedKit = false;
    std::string menuButton = "btnMenu";
    std::string kitTitle = "titleNameKit";
    std::string songButton = "btnSong";
};

struct SaveRecordingSceneParams : SceneParams {
    SaveRecordingSceneParams() : SceneParams("Recorder") {}

    std::string playButton = "btnPlay";
    std::string nameField = "textField.text1";
    std::string infoField = "textField.text3";
    std::string saveButton = "btnSave";
    std::string saveShareButton = "btnSaveShare";
    std::string overlayPath = "n24";
};

struct ClassesSceneParams : SceneParams {
    ClassesSceneParams() : SceneParams("ScreenClasses") {}

    DrumClass* pack = nullptr;  ///< Null in the first guide when the user is to pick one.
    int lesson = 0;
    std::string drumsLoader = "drumsLoader";
    std::string firstGuideController = "firstGuide";  ///< Shows the skip button.
    std::string skipButton = "skipButton";
    bool firstGuide = false;
};

struct MenuSceneParams : SceneParams {
    MenuSceneParams() : SceneParams("Menu") {}

    int category = 0;  ///< The section to show.
};

struct MenuSettingsSceneParams : SceneParams {
    MenuSettingsSceneParams() : SceneParams("Settings") {}

    std::string settingsList = "componentListSettings";
    std::string backButton = "btnBackCategory";
};

struct MenuLessonsSceneParams : SceneParams {
    MenuLessonsSceneParams() : SceneParams("CategoryClasses") {}

    DrumClass* pack = nullptr;
    std::string backButton = "btnBackCategory";
    std::string settingsButton = "btnSettings";
    std::string titleText = "componentCategory.titleNameClass";
    std::string stageText = "componentCategory.titleStage";
    std::string backgroundImage = "componentCategory.imgBackground";
    std::string freestyleButton = "componentCategory.btnFreestile";
    std::string lessonList = "componentListClass";
};

struct MenuMoreLessonsSceneParams : SceneParams {
    MenuMoreLessonsSceneParams() : SceneParams("MenuClasses") {}

    std::string closeButton = "btnClose";
    std::string settingsButton = "btnSettings";
    std::string packList = "n23";
};

struct MenuTracksSceneParams : SceneParams {
    MenuTracksSceneParams() : SceneParams("MenuTracks") {}

    Category* category = nullptr;  ///< Null for the user's own files.
    std::string closeButton = "btnClose";
    std::string settingsButton = "btnSettings";
    std::string titleText = "n24.n25";
    std::string colourImage = "n24.n24";
    std::string listPath = "n23";
    std::string loadFilesButton = "n26";
    std::string myFilesController = "myFiles";
    std::string songListController = "songList";
};

}  // namespace tbx
