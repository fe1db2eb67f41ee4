/*
 * Fills the side menu's file section from the sounds held by PadsAppManager and passes its two
 * button clicks on. The section starts on page 0 with a blank count, and refreshList turns it to
 * page 1 with a shortened list. Until onConstruct has run, setupSounds does nothing, because the
 * children are not ready.
 */
#include "Components/Menu/TBXUserFilesComponent.h"

#include "Components/Menu/TBXCardFields.h"
#include "Components/Menu/TBXSoundFileComponent.h"
#include "Manager/TBX/TBXPadsAppManager.h"

namespace tbx {
namespace {

constexpr size_t kMostFilesShown = 10;

}  // namespace

void UserFilesComponent::onConstruct() {
    RecordingListComponent::onConstruct();
    _constructed = true;
    const auto& params = getParams<UserFilesComponentParams>();
    relayClicks(params.loadFilesButton, _loadFilesListener);
    relayClicks(params.seeAllButton, _seeFilesListener);

    setPage(params.showFilesController, 0);
    showText(*this, params.countText, "");
    if (!PadsAppManager::shared()->getDeviceSounds().empty()) refreshList();
}

// The reference must outlive the button's listener, so pass a member, not a temporary. A button
// that is not found is skipped.
void UserFilesComponent::relayClicks(const std::string& button, const std::function<void()>& listener) {
    ui::Object* child = getChild(button);
    if (!child) return;
    // By reference: the listener is a member, which is set later.
    child->addClickListener([&listener](ui::Event&) {
        if (listener) listener();
    });
}

void UserFilesComponent::setupSounds() {
    if (_constructed) refreshList();
}

void UserFilesComponent::refreshList() {
    const auto& params = getParams<UserFilesComponentParams>();
    engine::Vector<BVDeviceSound> files = PadsAppManager::shared()->getDeviceSounds();
    // Counted before the cut, so the text can tell the full number: 25 files give 10 rows and a
    // total of 25. An empty list still moves to page 1.
    const size_t total = files.size();
    files.resize(std::min(total, kMostFilesShown));
    setPage(params.showFilesController, 1);
    showSounds(std::move(files), params.countText, total);
}

UserFilesComponent* UserFilesComponent::setLoadFilesListener(std::function<void()> listener) {
    _loadFilesListener = std::move(listener);
    return this;
}

UserFilesComponent* UserFilesComponent::setSeeFilesListener(std::function<void()> listener) {
    _seeFilesListener = std::move(listener);
    return this;
}

void UserFilesComponent::onRenderItem(int index, BVDeviceSoundComponent* object) {
    RecordingListComponent::onRenderItem(index, object);
    if (auto* row = dynamic_cast<SoundFileComponent*>(object)) row->useRecordingMode(false);
}

}  // namespace tbx
