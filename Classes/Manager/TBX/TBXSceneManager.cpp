/*
 * Keeps a list of open scenes and passes each change on to the director and the screen-time
 * tracker. Opening goes through goToScene and addScene, while both ways of closing end in
 * keepLowest. Two flags, for leaving the director alone and for replacing, are set beforehand by
 * the caller and apply to one operation: goToScene and keepLowest put them back when they finish,
 * whether or not anything was opened. The list holds a reference to each scene, so an entry that
 * is dropped may take its scene with it.
 */
#include "Manager/TBX/TBXSceneManager.h"

#include <stdexcept>

#include "Analytics/TBXScreenTracker.h"
#include "brenlib/Misc/BVDebug.h"
#include "engine/Director.h"

namespace tbx {

SceneManager::SceneManager(bool uniqueCheck) : _uniqueCheck(uniqueCheck) {}

bool SceneManager::goToScene(const Entry& entry) {
    const auto& [scene, name] = entry;
    if (!scene) {
        BVDebug::error(BV_TAG, "Could not create the screen " + name, true);
        // The scene that asked is staying, and must be able to ask again.
        if (!_scenes.empty()) _scenes.back().scene->setIsWaitingOnExit(false);
        resetFlags();
        return false;
    }

    // The entry that is being replaced may hold the only reference to this very scene.
    const engine::RefPtr<BVBaseScene> kept = scene;
    // Only a single entry is replaced in the list. On an empty stack the new scene simply becomes
    // the first.
    if (_toReplace && _scenes.size() == 1) _scenes.clear();
    addScene(entry);
    if (_useDirectorFlag) {
        engine::Director& director = engine::Director::shared();
        _toReplace ? director.replaceScene(scene) : director.pushScene(scene);
    }
    resetFlags();
    return true;
}

// Neither the director nor the flags are touched, so flags set before this call still apply to the
// next operation.
void SceneManager::addScene(const Entry& entry) {
    const auto& [scene, name] = entry;
    _scenes.push_back({scene, name});
    ScreenTracker::shared()->startTrackingTime(name);
    scene->setIsWaitingOnExit(false);
}

void SceneManager::popScene() {
    if (_scenes.empty()) throw std::out_of_range("There is no scene to pop");
    keepLowest(_scenes.size() - 1);
}

void SceneManager::popTo(int index) {
    if (index < 0 || index >= std::ssize(_scenes))
        throw std::out_of_range("There is no such scene to go back to");
    keepLowest(index + 1);
}

// Closes from the top down until `count` entries are left: with four open, popTo(1) asks for two
// and closes two. When nothing has to close, the top scene is still made ready for input and its
// time tracking starts again.
void SceneManager::keepLowest(size_t count) {
    while (_scenes.size() > count) {
        // A handler of this scene may be the one that is closing it.
        BVBaseScene* scene = _scenes.back().scene;
        // The retain and autorelease pair keeps the scene alive until the pool is drained,
        // although pop_back gives up the list's reference.
        scene->retain();
        scene->autorelease();
        _scenes.pop_back();
        if (_useDirectorFlag) engine::Director::shared().popScene();
    }
    if (!_scenes.empty()) {
        const OpenScene& top = _scenes.back();
        top.scene->setIsWaitingOnExit(false);
        // With the director left alone, the scene below is not being shown by this call, so its
        // time does not start either.
        if (_useDirectorFlag) ScreenTracker::shared()->startTrackingTime(top.name);
    }
    resetFlags();
}

BVBaseScene* SceneManager::getRoot() const {
    return _scenes.empty() ? nullptr : _scenes.front().scene.get();
}

std::vector<SceneManager::Entry> SceneManager::getScenes() const {
    std::vector<Entry> entries;
    for (const auto& [scene, name] : _scenes) entries.emplace_back(scene, name);
    return entries;
}

void SceneManager::resetFlags() {
    _useDirectorFlag = true;
    _toReplace = false;
}

void SceneManager::logRefusedPop() {
    const std::string tag = brenlib::formatString("%s::%s[%d]", __FILE_NAME__, "safePopScene", __LINE__);
    BVDebug::log(tag, "safePopScene | Can't pop scene as it's not the same type!", true);
}

}  // namespace tbx
