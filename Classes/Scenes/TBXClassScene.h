#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "Downloaders/TBXClassesDownloader.h"
#include "Downloaders/TBXKitDownloader.h"
#include "Model/TBXDrumClass.h"
#include "Model/TBXPad.h"
#include "brenlib/Scene/BVBaseScene.h"

class BVKit;

namespace engine {
class HttpRequest;
}

namespace tbx {

class CategoryListFirstGuideComponent;
class ClassManager;
class DrumsManager;
class Load;
class PadsAppManager;
class PadsInstrument;
class PadsKit;

/// The screen on which a course is played, and the first guide. It brings the course's kit and package
/// onto the device, loads the drums, and then leaves the lessons to a `ClassManager`.
/// Takes `ClassesSceneParams`. Engine thread only.
class ClassesScene : public BVBaseScene {
public:
    ClassesScene();
    ~ClassesScene() override;

    bool init(std::unique_ptr<BVBaseSceneParams> params) override;
    void update(float seconds) override;

    std::string getSafeAreaViewName() const override { return "safeArea"; }
    bool requiresBanner() const override { return false; }
    CustomFonts getCustomFonts() const override;
    std::vector<std::string> getDependenciesPackagesNames() const override;
    CustomComponents getCustomComponents() const override;
    bool isRoot() const override { return _firstGuide; }
    /// Ignored during a download.
    void onBackPressed() override;

    /// Leaves for the side menu. This ends the first guide too.
    void closeScene() override;
    /// Ends the first guide, and puts the app's main scene in place of this one.
    void endFirstGuide();
    /// Goes on to the first lesson not yet passed of a course from the catalog.
    void nextClass(DrumClass* course);

    /// Null while the user is picking a style.
    DrumClass* getCourse() const { return _course; }
    /// Whether the course came with the app, which decides where its tracks and its picture are. The first
    /// guide starts with such a course, but can go on to those of the catalog.
    bool isFirstOpenCourse() const { return _firstOpenCourse; }
    /// Null until the first kit has loaded.
    ClassManager* getClassManager() const { return _classManager.get(); }
    /// Whether the loading overlay is up.
    bool isLoading() const;

private:
    void showFirstGuideCategories();
    void showFirstGuide(DrumClass* course);
    void requestClassInfo();
    /// Fetches the lessons when they are not known. Without them, the course is abandoned.
    void withLessons(const std::function<void()>& proceed);

    void openKit(BVKit* kit);
    void onKitSelectedConfirmed(BVKit* kit) { openKit(kit); }
    void downloadKit(PadsKit* kit);
    void loadKit(PadsKit* kit);
    bool createInstrument();
    void createDrumsManager();
    void changeAllInstrumentsVolume();
    void loadKitWhenDone(PadsKit* kit);
    void onLoadKit(PadsKit* kit);
    void downloadPackage();
    void onLoadLesson();
    /// Leaves a course that cannot be played: a first-open one for the main scene, any other for the menu.
    void abandonCourse();
    /// The same once the user has been told that a download failed.
    void abandonForNoConnection();

    PadsAppManager* _appManager = nullptr;
    engine::RefPtr<DrumClass> _course;
    int _lessonIndex = 0;
    bool _firstGuide = false;
    bool _firstOpenCourse = false;
    bool _busy = false;

    engine::RefPtr<PadsKit> _kit;
    engine::Vector<Pad> _pads;
    std::mutex _pendingLoadsMutex;
    int _pendingLoads = 0;

    // Each of these three borrows the one before it.
    std::unique_ptr<PadsInstrument> _instrument;
    std::shared_ptr<DrumsManager> _drumsManager;
    std::shared_ptr<ClassManager> _classManager;

    engine::RefPtr<Load> _load;
    engine::RefPtr<CategoryListFirstGuideComponent> _categoryPicker;
    KitDownloader _kitDownloader;
    ClassesDownloader _classesDownloader;
    engine::RefPtr<engine::HttpRequest> _lessonsRequest;
};

}  // namespace tbx
