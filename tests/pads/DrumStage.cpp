/*
 * Sets up a drum kit of pure tones on a bare scene and finds out by listening which drums sound.
 * The order in open matters: the app is launched, the widget classes are registered, the scene is
 * built and shown, the instrument loads the pads, and the manager comes last because it needs the
 * view, the pads and the instrument. Hits go in as touches, and the mix is then measured at each
 * drum's own frequency. Listening uses sound up, a quarter of a second at a time, while a tone
 * lasts one second.
 */
#include "pads/DrumStage.h"

#include <optional>

#include "Components/Volume/TBXFloatingVolumeComponent.h"
#include "Components/Volume/TBXVolumeNotificationComponent.h"
#include "Manager/Components/TBXManagerFactory.h"
#include "brenlib/Scene/BVBaseScene.h"
#include "engine/Director.h"
#include "support/Drums.h"
#include "support/Paths.h"
#include "ui/Package.h"

using namespace tbx;
using support::Sound;

namespace {

// All fifteen tones together reach 0.75 at most, so even the whole kit at once stays below 1.
constexpr float kToneLevel = 0.05f;

// Id 5 gives 1400 Hz and id 13 gives 3000 Hz. The steps of 200 Hz let one drum be measured while
// others sound.
double toneOf(int id) {
    return 400 + 200 * id;
}

/// A whole number of periods of every tone, clear of the attack and of a choked drum's release.
Sound nextMoment() {
    // Of the quarter second the first fifth of a second is dropped, which leaves 0.05 seconds.
    // Every multiple of 200 Hz fits into that a whole number of times, 600 Hz for instance 30
    // times.
    return Sound::pullSeconds(0.25).slice(Sound::kRate / 5);
}

/// As a catalog fetch would.
void listServedSkin(const std::string& id, const std::string& name) {
    const auto skin = Skin::create();
    skin->setId(id);
    skin->setName(name);
    skin->setPackageUrl("http://content.localhost/public/skins/" + id + "/package.zip");
    PadsAppManager::shared()->getDatabase()->addOrUpdateSkin(skin);
}

template <class T>
void registerWidget(const std::string& name) {
    ui::Package::setExtension("ui://GlobalComponents/" + name, [] { return engine::create<T>(); });
}

}  // namespace

void DrumStage::addPackage(const std::string& name) {
    setAssets("fairy/tbx", support::buildPath("tests/ui/pads/" + name + "/package"));
}

void DrumStage::open(std::vector<std::string> options) {
    addPackage("DrumStage");
    launch(std::move(options));
    // The classes must be known before the scene builds its view, since a component gets its class
    // when it is created.
    registerWidget<FloatingVolumeComponent>("floatingVolume");
    registerWidget<VolumeNotificationComponent>("componentTextVolume");
    registerWidget<ClassDrumComponent>("StepIndicator");

    auto params = std::make_unique<BVBaseSceneParams>();
    params->packagePath = "fairy/tbx/";
    params->packageName = "DrumStage";
    BVBaseScene* scene = BVBaseScene::create(std::move(params));
    ASSERT_TRUE(scene);
    _view = scene->getView();
    // In place of the splash, which would otherwise move on when its time is up.
    engine::Director::shared().replaceScene(scene);
    step();

    listServedSkin("skin-ocean", "Ocean");
    listServedSkin("skin-pads", "Pads");
    app().saveRimshotEnabled(true);

    _pads = makePads();
    _instrument = std::make_unique<PadsInstrument>();
    bool answered = false;
    _instrument->init(_pads, [&] { answered = true; });
    // The callback writes to a local variable, so this function must not go on before the answer
    // is there.
    ASSERT_TRUE(waitUntil([&] { return answered; }));
    replaceManager();
}

void DrumStage::replaceManager() {
    // The new manager exists before this assignment lets the old one go, and the container is
    // emptied before the new one is initialized.
    _manager = std::dynamic_pointer_cast<DrumsManager>(ManagerFactory::createDrumsManager(_instrument.get()));
    _view->getChild<ui::Loader>("SkinContainer")->setSource("");
    PadsInitParams params;
    params.view = _view;
    params.pads = _pads;
    ASSERT_TRUE(_manager->init(&params));
    _manager->setInputEnabled(true);
    _manager->addFinishedVolumeListener(
        [this](const std::string& pad, float volume) { _instrument->setInstrumentVolume(pad, volume); });
}

engine::Vector<Pad> DrumStage::makePads() const {
    engine::Vector<Pad> pads;
    for (int id = DrumId::Crash1; id <= DrumId::Kick2; ++id) {
        Pad* pad = pads.emplace_back(Pad::create());
        pad->setName("pad" + std::to_string(id));
        pad->setType(kDrumNames[id - 1]);
        // The two hi-hats share group 1, so one cuts the other; -1 leaves a pad without a group.
        pad->setGroup(id == DrumId::HiHatOpen || id == DrumId::HiHatClosed ? 1 : -1);
        pad->setFilePath(dataPath(pad->getName() + ".wav"));
        writeFile(pad->getFilePath(), Sound::tone(toneOf(id), 1, kToneLevel).toWav());
    }
    return pads;
}

bool DrumStage::changeSkin(Skin* skin, bool deferred) {
    // Empty means that no answer has come yet, so a reported failure ends the wait just as success
    // does. Without an answer the expectation fails and the result is false.
    std::optional<bool> result;
    _manager->setSkinFinishedListener([&](Skin*, bool ok) { result = ok; });
    _manager->changeSkin(skin, deferred);
    EXPECT_TRUE(waitUntil([&] { return result.has_value(); }));
    return result.value_or(false);
}

void DrumStage::hit(int id) {
    const engine::Vec2 point = support::pointOnDrum(drum(id));
    press(point);
    release(point);
}

DrumStage::Ids DrumStage::sounding() {
    const Sound mix = nextMoment();
    Ids ids;
    for (int id = DrumId::Crash1; id <= DrumId::Kick2; ++id) {
        // A tenth of the written level, 0.005, separates a sounding drum from the traces that
        // other tones leave at its frequency.
        if (mix.levelAt(toneOf(id)) > kToneLevel / 10) ids.insert(id);
    }
    return ids;
}

DrumStage::Ids DrumStage::heard() {
    const Ids ids = sounding();
    silence();
    return ids;
}

float DrumStage::loudnessOf(int id) {
    // Earlier sounds are cleared first, so that the level belongs to this hit alone.
    silence();
    hit(id);
    const float level = nextMoment().levelAt(toneOf(id));
    silence();
    return level;
}

void DrumStage::silence() {
    _instrument->stopAll();
    // Stopped sounds still fade out; this pull swallows the fading, which the next reading would
    // otherwise hear.
    nextMoment();
}
