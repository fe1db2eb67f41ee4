#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Model/TBXPad.h"
#include "brenlib/Misc/BVCurve.h"
#include "engine/Lifetime.h"

class BVSynthesizer;
class BVSynthItem;

namespace tbx {

class ItemComponent;

/// The sample player of one kit. Pads are addressed by name ("pad1"); a name that the kit lacks
/// does nothing. Engine thread only.
class PadsInstrument {
public:
    PadsInstrument();
    ~PadsInstrument();

    /// Replaces the kit; each pad becomes playable as soon as its sample is decoded. `answered` may be
    /// empty; it runs once every sample has loaded or failed, after `onLoaded`, and never for a kit
    /// that was replaced meanwhile. False, with the old kit still playable, when there are no pads.
    bool init(const engine::Vector<Pad>& pads, std::function<void()> answered);
    /// The same for the pads that `items` hold; only `onLoaded` reports.
    bool init(const std::vector<ItemComponent*>& items);
    /// Frees the samples.
    void destroyInstruments();
    /// Counts one load of `total` towards `onLoaded`.
    void addItemsLoaded(bool ok, int total);

    void play(const std::string& padName);
    void stopAll();

    /// From 0 (silent) through 1 (as sampled) to 2 (five times as loud). Loading a sample resets it.
    void setInstrumentVolume(const std::string& padName, float storedVolume);
    /// A linear gain.
    void setAllInstrumentsVolume(float gain);
    void setInstrumentLoop(const std::string& padName, bool loop);

    /// Runs when the last sample of a kit has loaded, unless one failed.
    std::function<void()> onLoaded;

private:
    void loadPads(const engine::Vector<Pad>& pads, const std::function<void(bool)>& onAnswer);
    BVSynthItem* findSound(const std::string& padName) const;

    std::function<void()> _answered;
    int _answeredCount = 0;
    int _loadedCount = 0;
    BVCurve<float> _volumeCurve;
    std::map<std::string, BVSynthItem*> _sounds;
    /// Every item that the synthesizer has been lent, which is why it is declared first.
    std::vector<std::unique_ptr<BVSynthItem>> _items;
    std::unique_ptr<BVSynthesizer> _synthesizer;
    engine::Lifetime _loading;
};

}  // namespace tbx
