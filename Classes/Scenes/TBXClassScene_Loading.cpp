// From a course to its first lesson: the kit, its samples and its skin, then the course's package.

#include <algorithm>

#include "Audio/TBXPadsInstrument.h"
#include "Components/Classes/TBXCategoryListFirstGuideComponent.h"
#include "Components/TBXLoad.h"
#include "Events/TBXEvents.h"
#include "Manager/Components/TBXDrumsManager.h"
#include "Manager/Components/TBXManagerFactory.h"
#include "Manager/TBX/TBXPadsAppManager.h"
#include "Manager/TBXClassManager.h"
#include "Scenes/TBXClassScene.h"
#include "brenlib/Misc/BVDebug.h"

namespace tbx {
namespace {

constexpr const char* kTag = "ClassesScene";
/// The samples, and the drums on the screen.
constexpr int kLoadsOfAKit = 2;

void updateDrums(DrumsManager& drums, PadsKit* kit, const engine::Vector<Pad>& pads) {
    PadsUpdateParams params;
    params.kit = kit;
    params.pads = pads;
    drums.update(&params);
}

}  // namespace

void ClassesScene::openKit(BVKit* record) {
    _load->show(this);
    if (_categoryPicker) std::exchange(_categoryPicker, nullptr)->removeFromParent();

    auto* kit = dynamic_cast<PadsKit*>(record);
    if (!kit) return abandonCourse();
    kit->isDownloaded() ? loadKit(kit) : downloadKit(kit);
}

void ClassesScene::downloadKit(PadsKit* kit) {
    _busy = true;
    _kitDownloader
        .addSucessListener([this, kit = engine::RefPtr(kit)] {
            _busy = false;
            if (!_firstGuide) _appManager->saveSelectedKit(kit);
            BVEventBus::shared()->post(Event::KitDownloaded{kit});
            loadKit(kit);
        })
        .addErrorListener([this] { abandonForNoConnection(); })
        .setResponsible(kTag)
        .download(kit);
}

void ClassesScene::loadKit(PadsKit* kit) {
    _kit = kit;
    _pads = _appManager->getPads(kit);
    _pendingLoads = kLoadsOfAKit;
    if (!createInstrument()) return abandonCourse();
    createDrumsManager();
}

bool ClassesScene::createInstrument() {
    if (!_instrument) _instrument = std::make_unique<PadsInstrument>();
    return _instrument->init(_pads, [this] {
        BVDebug::log(kTag, "Finished loading instrument.", false);
        changeAllInstrumentsVolume();
        loadKitWhenDone(_kit);
    });
}

void ClassesScene::changeAllInstrumentsVolume() {
    // By the pads, not by the drums: the samples may be ready before the skin that has the drums.
    for (const Pad* pad : _pads) {
        _instrument->setInstrumentVolume(pad->getName(),
                                         _appManager->getVolumeDrum(pad->getName(), _kit, false));
    }
}

void ClassesScene::createDrumsManager() {
    if (_drumsManager) {
        updateDrums(*_drumsManager, nullptr, _pads);
        return loadKitWhenDone(_kit);
    }

    _drumsManager =
        std::static_pointer_cast<DrumsManager>(ManagerFactory::createDrumsManager(_instrument.get()));
    PadsInitParams params;
    params.view = _view;
    params.pads = _pads;
    const auto onSkinShown = [this](Skin*, bool) {
        _busy = false;
        loadKitWhenDone(_kit);
    };
    if (!_firstGuide) {
        // The user's skin shows at once, unless it has gone from the device. The lessons need its drums.
        _drumsManager->setSkinFinishedListener(onSkinShown);
        _drumsManager->init(&params);
        return;
    }
    _drumsManager->init(&params);
    _busy = true;
    _drumsManager->setSkinFinishedListener(onSkinShown);
    _drumsManager->changeSkin(_appManager->getDatabase()->getSkin(_kit.get()), false);
}

void ClassesScene::loadKitWhenDone(PadsKit* kit) {
    const std::lock_guard lock(_pendingLoadsMutex);
    _pendingLoads = std::max(0, _pendingLoads - 1);
    if (_pendingLoads == 0) onLoadKit(kit);
}

void ClassesScene::onLoadKit(PadsKit* kit) {
    // Neither the skin nor its stand-in could be fetched: every step would be left out.
    if (_drumsManager->getItems().empty()) return abandonForNoConnection();
    _drumsManager->setInputEnabled(true);
    updateDrums(*_drumsManager, kit, _pads);
    if (_classManager) {
        _classManager->resetManager();
    } else {
        auto manager = std::make_shared<ClassManager>(this, _drumsManager.get(), _firstGuide);
        if (!manager->init()) return abandonCourse();
        _classManager = std::move(manager);
    }

    const bool onDevice = _firstOpenCourse || (_course->isDownloaded() && !_course->needsPackageUpdate());
    onDevice ? onLoadLesson() : downloadPackage();
}

void ClassesScene::downloadPackage() {
    if (_course->needsPackageUpdate()) BVDebug::log(BV_TAG, "BEGIN: UPDATING CLASS PACKAGE", true);
    _busy = true;
    _classesDownloader
        .addSuccessListener([this] {
            if (_course->needsPackageUpdate()) BVDebug::log(BV_TAG, "END: UPDATING CLASS PACKAGE", true);
            onLoadLesson();
        })
        .addErrorListener([this] {
            BVDebug::log("ClassesScene::openKit", "Erro ao baixar classes.", false);
            abandonForNoConnection();
        })
        .setResponsible(kTag)
        .download(_course);
}

void ClassesScene::onLoadLesson() {
    _busy = false;
    const auto begin = [this] {
        _classManager->onLessonsLoaded(_course, _lessonIndex);
        _load->hide();
    };
    // A course picked on the end panel may not have its lessons yet.
    _course->getClasses().empty() ? withLessons(begin) : begin();
}

}  // namespace tbx
