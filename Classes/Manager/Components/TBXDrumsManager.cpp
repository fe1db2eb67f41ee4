/*
 * Puts a skin's drums on screen and turns touches on them into sound and animation. A skin change
 * goes through the skins manager, comes back in `onSkinChanged`, and `showSkin` then rebuilds what
 * hangs on the view: touch listeners, volume widgets and side. A touch passes the input switch,
 * the volume mode and the drum's hit filter before `activateItem` picks which drum sounds and
 * which one moves. Pads, side and rim shot setting live here rather than in the view, so they
 * carry over from skin to skin.
 */
#include "Manager/Components/TBXDrumsManager.h"

#include <array>

#include "Analytics/TBXAnalytics.h"
#include "Audio/TBXMetronome.h"
#include "Events/TBXEvents.h"
#include "Manager/TBX/TBXPadsAppManager.h"
#include "Manager/TBXSkinsManager.h"
#include "Model/TBXSkin.h"
#include "brenlib/Misc/BVString.h"

namespace tbx {
namespace {

/// By the custom data of a skin's "kick1".
constexpr std::array kFillMethods = {ui::Fit::Width,  ui::Fit::Contain, ui::Fit::Cover,
                                     ui::Fit::Height, ui::Fit::Width,   ui::Fit::Stretch};

// A drum without a pad matches no name.
bool holdsPad(const DrumComponent* drum, std::string_view padName) {
    return drum->getPad() && drum->getPad()->getName() == padName;
}

}  // namespace

DrumsManager::DrumsManager(PadsInstrument* instrument) : InstrumentManager(instrument) {}

DrumsManager::~DrumsManager() = default;

bool DrumsManager::init(InitParams* params) {
    _view = params->view;
    if (const auto* padsParams = dynamic_cast<PadsInitParams*>(params)) _items = padsParams->pads;
    _side = PadsAppManager::shared()->getSidePreference();
    _rimshotEnabled = PadsAppManager::shared()->isRimshotEnabled();

    _loader = _view->getChild<ui::Loader>("SkinContainer");
    if (!_loader) _loader = _view->getChild<ui::Loader>("drumsLoader");
    // Pads, side and loader must be set by now: a skin that is on the device is built from them
    // within this call.
    changeSkin(SkinsManager::shared()->getSelectedSkin(), false);

    // Without this, a second `init` would leave two subscriptions, and one event would flip the
    // setting twice, back to where it was.
    _events.unsubscribeAll();
    _events.listen<Event::LeftHanded>([this](const Event::LeftHanded&) { toggleSide(); });
    _events.listen<Event::ToggleRimshot>([this](const Event::ToggleRimshot&) { toggleRimshot(); });
    return true;
}

void DrumsManager::update(UpdateParams* params) {
    const auto* padsParams = dynamic_cast<PadsUpdateParams*>(params);
    if (!padsParams) return;
    _items = padsParams->pads;
    if (_drumsView) _drumsView->updateItems(_items);
}

void DrumsManager::setSkinFinishedListener(std::function<void(Skin*, bool)> listener) {
    _skinFinishedListener = std::move(listener);
    ++_skinListenings;
}

void DrumsManager::setSkinProgressListener(std::function<void(float)> listener) {
    _skinProgressListener = std::move(listener);
}

void DrumsManager::changeSkin(Skin* skin, bool deferred) {
    if (!_loader) return;
    const auto done = [this, skin = engine::RefPtr(skin)](bool ok) { onSkinChanged(skin, ok); };
    const auto progress = [this](float percent) {
        if (_skinProgressListener) _skinProgressListener(percent);
    };
    SkinsManager::shared()->changeSkin(skin, deferred, _alive.guard(done), _alive.guard(progress));
}

void DrumsManager::onSkinChanged(Skin* skin, bool ok) {
    if (ok) showSkin(skin);
    // With drums on screen the change ends here, whether it succeeded or left the old skin
    // standing. With none, the fallback takes over the duty to finish, unless there is no other
    // skin to try.
    if (_drumsView || !fallBackFrom(skin)) finishSkinChange(skin, ok);
}

void DrumsManager::finishSkinChange(Skin* skin, bool ok) {
    if (!_skinFinishedListener) return;
    // Cleared before the call, so that the listener can start another change with listeners of its own.
    _skinProgressListener = nullptr;
    std::exchange(_skinFinishedListener, nullptr)(skin, ok);
}

// Until the stand-in has come there are no drums, so the change that failed ends with it. Its listener
// hears of it only if no other has been set meanwhile: that one speaks for a change of its own.
bool DrumsManager::fallBackFrom(Skin* failed) {
    Skin* fallback = SkinsManager::shared()->getDefaultSkin();
    // The default skin cannot stand in for itself; trying it again after its own failure could go
    // round for ever.
    if (!fallback || fallback == failed) return false;
    const auto done = [this, failed = engine::RefPtr(failed), skin = engine::RefPtr(fallback),
                       listening = _skinListenings](bool ok) {
        if (ok) showSkin(skin);
        // If the count was 3 when the change failed and a new listener has made it 4, the numbers
        // differ and that listener is left for its own change.
        if (listening == _skinListenings) finishSkinChange(failed, false);
    };
    SkinsManager::shared()->changeSkin(fallback, false, _alive.guard(done), {});
    return true;
}

void DrumsManager::showSkin(const Skin* skin) {
    const GenericComponentCreator& creator = SkinsManager::shared()->getComponentCreator();
    _loader->setSource(creator.getComponentURL(SkinsManager::packageNameOf(skin), "Main"));
    auto* shown = dynamic_cast<DrumsComponent*>(_loader->getComponent());
    // The loader still shows the same component, so its listeners and widgets stay as they are.
    if (shown == _drumsView.get()) return;

    // Must come before `_drumsView` is replaced: it still talks to the old fader, a child of the
    // old view, which that reference keeps alive.
    deselectDrum();
    _floatingVolume = nullptr;
    _volumeNotification = nullptr;
    _drumsView = shown;
    if (!_drumsView) return;

    _loader->setFit(getLoaderFillMethod());
    initRealisticDrums();
    createMetronome();
    createVolumeComponents();
    _drumsView->setSideIndex(_side);
    _padsSkin = BVString::contains(BVString::lowercased(skin->getName()), "pads");
}

ui::Fit DrumsManager::getLoaderFillMethod() const {
    const ui::Object* kick = _drumsView->getChild("kick1");
    const int method = kick ? kick->getDataAsInt() : 0;
    // Data 2 gives Cover; a value outside the table, such as -1 or 6, gives Width, as does a skin
    // without "kick1", which counts as 0.
    return method >= 0 && method < std::ssize(kFillMethods) ? kFillMethods[method] : ui::Fit::Width;
}

void DrumsManager::initRealisticDrums() {
    _drumsView->initItems(_items);
    for (const auto& [id, drum] : getItems()) {
        // Clears earlier touch listeners first, so that one touch cannot count as two hits.
        drum->removeListeners(ui::EventType::TouchBegin);
        drum->addListener(ui::EventType::TouchBegin, _alive.guard([this, drum = drum](ui::Event& event) {
            event.stopPropagation();
            itemPressed(drum);
        }));
        drum->hideIndicator();
    }
}

std::map<int, DrumComponent*> DrumsManager::getItems() const {
    if (!_drumsView) return {};
    auto drums = _drumsView->getDrums();
    // The view may list an id with no drum behind it; dropping those lets callers use the pointers
    // unchecked.
    std::erase_if(drums, [](const auto& entry) { return !entry.second; });
    return drums;
}

// Null when no view is shown or the skin leaves this entry empty.
DrumComponent* DrumsManager::findDrum(int id) const {
    return _drumsView ? _drumsView->getDrums().at(id) : nullptr;
}

void DrumsManager::itemPressed(ItemComponent* item) {
    auto* drum = dynamic_cast<DrumComponent*>(item);
    if (!drum || !_inputEnabled) return;
    // Choosing a drum does not end the touch: it goes on to the filter, so the chosen drum is
    // normally heard as well.
    if (_volumeMode) {
        hideNotification();
        volumeSelectDrum(drum);
    }
    // A copy: a filter that ends a lesson may replace itself.
    if (const auto filter = drum->hitFilter; filter && !filter()) return;
    activateItem(drum);
}

void DrumsManager::activateItem(DrumComponent* drum) {
    if (!drum) return;
    // The sound first: the ear is less patient than the eye.
    InstrumentManager::itemPressed(drumToSound(drum));

    DrumComponent* openHiHat = findDrum(DrumId::HiHatOpen);
    // Closing the hi-hat cuts short the swing of the open one, which is a separate drum here.
    if (openHiHat && drum->getName() == "hhclose") openHiHat->stopAnim();
    if (DrumComponent* animated = drumToAnimate(drum)) animated->playAnim();
}

// With rim shots off, a hit on "pad12" sounds the snare. The user's setting, the temporary switch
// or a pads skin each suffices to let it sound its own pad.
DrumComponent* DrumsManager::drumToSound(DrumComponent* drum) const {
    const bool rimHasOwnSound = _rimshotEnabled || _temporaryRimshot || _padsSkin;
    return holdsPad(drum, "pad12") && !rimHasOwnSound ? findDrum(DrumId::Snare) : drum;
}

// A drum without an animation may borrow one: "pad5" moves the ride and "pad13" the rim shot.
// Others are returned as they are.
DrumComponent* DrumsManager::drumToAnimate(DrumComponent* drum) const {
    if (drum->hasAnim()) return drum;
    if (holdsPad(drum, "pad5")) return findDrum(DrumId::Ride);
    if (holdsPad(drum, "pad13")) return findDrum(DrumId::Rimshot);
    return drum;
}

void DrumsManager::toggleSide() {
    _side = _side == 0 ? 1 : 0;
    if (_drumsView) _drumsView->setSideIndex(_side);
    PadsAppManager::shared()->saveSidePreference(_side);
    Analytics::leftHandedPressed(_side != 0);
}

// The view needs no update, because `drumToSound` reads the flag at each hit.
void DrumsManager::toggleRimshot() {
    _rimshotEnabled = !_rimshotEnabled;
    PadsAppManager::shared()->saveRimshotEnabled(_rimshotEnabled);
    Analytics::rimshotTogglePressed(_rimshotEnabled);
}

}  // namespace tbx
