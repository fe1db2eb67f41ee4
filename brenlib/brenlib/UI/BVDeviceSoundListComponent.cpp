/*
 * Shows device sounds in a virtual list and previews one of them through a streamed player. A
 * row's play button leads to togglePreview, which stops the preview or starts another with
 * playItem; the player then reports to showProgress, which passes the progress to the row or ends
 * the preview. Starting, stopping and replacing the items all end in updateList, which drops the
 * player once _previewed is no longer among _items and has the rows filled again. So _previewed or
 * _items must be changed before updateList is called.
 */
#include "brenlib/UI/BVDeviceSoundListComponent.h"

#include <algorithm>

#include "brenlib/Audio/BVStreamedPlayer.h"
#include "brenlib/Misc/BVDebug.h"
#include "ui/List.h"

BVDeviceSoundListComponent::BVDeviceSoundListComponent() = default;
BVDeviceSoundListComponent::~BVDeviceSoundListComponent() = default;

void BVDeviceSoundListComponent::onConstruct() {
    BVFairyComponent::onConstruct();
    const auto& params = getParams<BVDeviceSoundListComponentParams>();
    _itemClickListener = params.itemClickListener;
    _previewStartedCallback = params.previewStartedCallback;
    _list = getChild<ui::List>(params.listName);
    if (!_list) return;
    _list->setItemRenderer([this](int index, ui::Object* row) { renderListItem(index, row); });
    _list->setVirtual();
    _list->addListener(ui::EventType::ItemClick,
                       [this](ui::Event& click) { onItemClicked(click.itemIndex); });
}

void BVDeviceSoundListComponent::onEnter() {
    BVFairyComponent::onEnter();
    stopPlayer();
}

void BVDeviceSoundListComponent::onExit() {
    stopPlayer();
    BVFairyComponent::onExit();
}

void BVDeviceSoundListComponent::setItems(engine::Vector<BVDeviceSound> items) {
    _items = std::move(items);
    updateList();
}

void BVDeviceSoundListComponent::updateList() {
    if (getPlayingIndex() == kNotPlaying) {
        _previewed.reset();
        _player.reset();
    }
    if (_list) _list->setItemCount(_items.size());
}

void BVDeviceSoundListComponent::renderListItem(int index, ui::Object* object) {
    auto* row = dynamic_cast<BVDeviceSoundComponent*>(object);
    if (!row || index >= std::ssize(_items)) return;
    row->setItem(_items[index]);
    // Set in both cases, as a reused row may still show the state of the sound it held before.
    row->setPlayingAnimation(_items[index].get() == _previewed.get());
    row->setPlayItemCallback([this](BVDeviceSound* sound) { togglePreview(sound); });
    onRenderItem(index, row);
}

int BVDeviceSoundListComponent::indexOf(const BVDeviceSound* sound) const {
    const auto found = std::find(_items.begin(), _items.end(), sound);
    return found == _items.end() ? kNotPlaying : static_cast<int>(found - _items.begin());
}

int BVDeviceSoundListComponent::getPlayingIndex() const {
    return _previewed ? indexOf(_previewed) : kNotPlaying;
}

void BVDeviceSoundListComponent::togglePreview(BVDeviceSound* sound) {
    // A sound that has left the list gets kNotPlaying from indexOf, which playItem ignores.
    sound == _previewed ? stopPlayer() : playItem(indexOf(sound));
}

void BVDeviceSoundListComponent::playItem(int index) {
    if (index < 0 || index >= std::ssize(_items)) return;
    BV_LOG_SCOPE();
    _previewed = _items[index];
    BVDebug::log(BV_TAG, "Play: " + _previewed->getFilePath(), true);
    _player = BVStreamedPlayer::createUnique(_previewed->getFilePath());
    _player->play();
    _player->setTimeTrackPercentCallback([this](float fraction) { showProgress(fraction); });
    updateList();
    if (_previewStartedCallback) _previewStartedCallback();
}

void BVDeviceSoundListComponent::stopPlayer() {
    if (!_previewed) return;
    // With _previewed empty, getPlayingIndex gives kNotPlaying, so updateList releases the player
    // and the row is filled again as stopped.
    _previewed.reset();
    updateList();
}

void BVDeviceSoundListComponent::showProgress(float fraction) {
    // A player does not announce its end, and one whose file is unreadable never moves.
    if (fraction > 1 || !_player->isPlaying()) return stopPlayer();
    // Looked up anew at each report, since the sound may have moved to another row. With no row
    // for it, the preview plays on unshown.
    const auto* row =
        _list ? dynamic_cast<BVDeviceSoundComponent*>(_list->getRow(getPlayingIndex())) : nullptr;
    if (row && row->getTimeTrackerPercentCallback()) row->getTimeTrackerPercentCallback()(fraction);
}

void BVDeviceSoundListComponent::onItemClicked(int index) {
    BVDebug::log(BV_TAG, "Begin - Item clicked", true);
    // Comes before the listener, and happens even if there is no listener or the index has no
    // item.
    stopPlayer();
    if (_itemClickListener && index >= 0 && index < std::ssize(_items)) {
        // Kept: the listener may replace the items.
        const engine::RefPtr<BVDeviceSound> sound = _items[index];
        _itemClickListener(sound);
    }
    BVDebug::log(BV_TAG, "End - Item clicked", true);
}
