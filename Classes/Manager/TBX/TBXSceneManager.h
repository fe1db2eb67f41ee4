#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "brenlib/Scene/BVBaseScene.h"
#include "engine/Ref.h"

namespace tbx {

class Category;
class DrumClass;

/// The stack of open screens. It keeps the director and the screen-time tracker in step with itself.
/// Engine thread only.
///
/// Each `goTo` operation gives the new scene. It gives null when the scene could not be built, and when
/// a scene of that class was already open and the stack went back to it.
class SceneManager {
public:
    /// A scene and the name under which its time is reported.
    using Entry = std::pair<BVBaseScene*, std::string>;

    /// With `uniqueCheck`, no scene class is ever on the stack twice.
    explicit SceneManager(bool uniqueCheck);

    // These two replace the stack's only entry and leave it to the caller to show the scene.

    BVBaseScene* getSplashScene();
    BVBaseScene* getGDPRScene();
    /// This platform has no such scene: always null.
    BVBaseScene* getIDFAScene() { return nullptr; }

    BVBaseScene* goToPadsScene(bool useSelectedKit);
    BVBaseScene* goToSaveRecordingScene();
    BVBaseScene* goToLessonsScene(DrumClass* pack, int lesson, bool firstGuide);
    /// A menu that is already open scrolls to `category`.
    BVBaseScene* goToMenuScene(int category);
    BVBaseScene* goToMenuSettingsScene();
    BVBaseScene* goToMenuLessonsScene(DrumClass* pack);
    BVBaseScene* goToMoreLessonsScene();
    BVBaseScene* goToMenuTracksScene(Category* category);
    /// The user's own audio files.
    BVBaseScene* goToMenuTracksScene();

    /// With false, the next change of the stack leaves the director alone.
    void useDirector(bool use) { _useDirectorFlag = use; }
    /// With true, the next scene replaces the stack's only entry.
    void setToReplace(bool replace) { _toReplace = replace; }

    /// Pushes or replaces, as the two flags say. False, with the stack unchanged, for a null scene.
    bool goToScene(const Entry& entry);
    /// Puts a scene on the stack without showing it.
    void addScene(const Entry& entry);
    /// Throws `std::out_of_range` when the stack is empty.
    void popScene();
    /// Closes everything above `index`. Throws `std::out_of_range` when there is no such entry.
    void popTo(int index);

    /// How a scene closes itself: pops the top scene only when it is a `T`.
    template <typename T>
    void safePopScene() {
        if (_scenes.empty() || dynamic_cast<T*>(_scenes.back().scene.get())) return popScene();
        logRefusedPop();
    }

    /// Whether a new `T` may be opened. When one is open already, goes back to it and says false.
    template <typename T>
    bool checkIfUnique() {
        const int index = _uniqueCheck ? indexOf<T>() : kNotOpen;
        if (index != kNotOpen) popTo(index);
        return index == kNotOpen;
    }

    /// The lowest open `T`, or null.
    template <typename T>
    T* getScene() const {
        const int index = indexOf<T>();
        return index == kNotOpen ? nullptr : static_cast<T*>(_scenes[index].scene.get());
    }

    /// The bottom scene, or null.
    BVBaseScene* getRoot() const;
    /// Bottom first. The scenes are borrowed.
    std::vector<Entry> getScenes() const;

    /// A whole route: opens a `T` built from `params` under `screenName`, unless one is open already.
    template <typename T>
    T* open(const std::string& screenName, std::unique_ptr<BVBaseSceneParams> params) {
        if (!checkIfUnique<T>()) return nullptr;
        T* scene = engine::create<T>(std::move(params));
        goToScene({scene, screenName});
        return scene;
    }

private:
    struct OpenScene {
        engine::RefPtr<BVBaseScene> scene;
        std::string name;
    };

    static constexpr int kNotOpen = -1;

    template <typename T>
    int indexOf() const {
        for (size_t i = 0; i < _scenes.size(); ++i) {
            if (dynamic_cast<T*>(_scenes[i].scene.get())) return static_cast<int>(i);
        }
        return kNotOpen;
    }

    BVBaseScene* replaceUnshown(const Entry& entry);
    void keepLowest(size_t count);
    void resetFlags();
    static void logRefusedPop();

    bool _uniqueCheck;
    bool _useDirectorFlag = true;
    bool _toReplace = false;
    std::vector<OpenScene> _scenes;
};

}  // namespace tbx
