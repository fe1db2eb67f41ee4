/*
 * Reads the user's recordings from disk into rows, and closes one row's panel when another's
 * opens. Construction runs setupSounds, which parses each path and passes the results to
 * showSounds for the count, the grid and the items. Rendering a row gives it callbacks for its
 * panel and its progress bar.
 */
#include "Components/Menu/TBXRecordingListComponent.h"

#include "Components/Menu/TBXCardFields.h"
#include "Components/Menu/TBXSoundFileComponent.h"
#include "Database/TBXPathResolver.h"
#include "Parsers/TBXRecordingParser.h"
#include "ui/List.h"

namespace tbx {
namespace {

constexpr int kLines = 2;
constexpr const char* kCountText = "n14.n13";

}  // namespace

void RecordingListComponent::onConstruct() {
    BVDeviceSoundListComponent::onConstruct();
    // Virtual, so a derived section fills itself in its own way here.
    setupSounds();
}

void RecordingListComponent::setupSounds() {
    engine::Vector<BVDeviceSound> recordings;
    for (const std::string& path : PathResolver::current()->getRecordingsPath()) {
        if (SoundFile* recording = RecordingParser().read(path)) recordings.push_back(recording);
    }
    // Copied, not moved, because the size is read in the same call.
    showSounds(recordings, kCountText, recordings.size());
    if (_list) _list->scrollToItem(0);
}

void RecordingListComponent::showSounds(engine::Vector<BVDeviceSound> sounds, const std::string& countPath,
                                        size_t total) {
    showCount(*this, countPath, total);
    if (_list) {
        // Rounds up: 7 sounds give (7 + 2 - 1) / 2 = 4 columns.
        _list->setColumnCount((static_cast<int>(sounds.size()) + kLines - 1) / kLines);
        _list->setLineCount(kLines);
    }
    setItems(std::move(sounds));
}

RecordingListComponent* RecordingListComponent::setItemPlayedCallback(std::function<void()> callback) {
    _previewStartedCallback = std::move(callback);
    return this;
}

void RecordingListComponent::onRenderItem(int index, BVDeviceSoundComponent* object) {
    auto* row = dynamic_cast<SoundFileComponent*>(object);
    if (!row) return;
    row->hideMoreActions();
    // Captures the index, so it is set anew at each render for the position the row now has.
    row->setMoreActionCallback([this, index](SoundFileComponent*) { onActionsOpened(index); });
    row->setTimeTrackerPercentCallback([row](float fraction) { row->setTimelineTrackerPercent(fraction); });
}

void RecordingListComponent::onActionsOpened(int index) {
    // If 2 was open and 5 opens, 5 is stored and row 2 is closed; opening 5 again changes nothing.
    const int previous = std::exchange(_openActionsIndex, index);
    if (previous == index) return;
    if (auto* row = dynamic_cast<SoundFileComponent*>(_list->getRow(previous))) row->hideMoreActions();
}

}  // namespace tbx
