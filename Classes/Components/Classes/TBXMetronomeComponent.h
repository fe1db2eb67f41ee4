#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "brenlib/Fairy/BVFairyComponent.h"
#include "engine/Lifetime.h"

namespace tbx {

class Metronome;

/// The lesson screen's metronome. Its beats run from `play` on; switching it off, as a tap on it does, only
/// silences it and stills the pendulum. Engine thread only, except `beat`.
class MetronomeComponent : public BVFairyComponent {
public:
    /// The sound effects of an ordinary beat, and of the first of a bar.
    static constexpr const char* kTickSound = "metronome_tick";
    static constexpr const char* kAccentSound = "metronome_one_tick";

    MetronomeComponent();
    ~MetronomeComponent() override;

    /// There are no beats until the next `play`.
    void setBpm(int bpm);
    /// Called on the engine thread after every beat, switched on or off.
    void setOnBeat(std::function<void()> callback) { _onBeat = std::move(callback); }
    void setEnabled(bool enabled);
    void setSoundEnabled(bool enabled);

    /// The next beat is the first of a bar, and comes one whole beat from now.
    void play();
    void pause();
    void resume();
    /// Holds the rest of the beat that began `elapsed` seconds ago, for `resumeBeat`.
    void pauseBeat(float elapsed, int bpm);
    void resumeBeat(int bpm);

    /// One beat: sounds at once, and leaves the rest to the next frame. The timer's thread calls it.
    void beat();

protected:
    void onConstruct() override;

private:
    void swing();
    void stopSwing();

    std::unique_ptr<Metronome> _source;
    std::function<void()> _onBeat;
    ui::Transition* _leftToRight = nullptr;
    ui::Transition* _rightToLeft = nullptr;
    bool _swingingRight = false;
    bool _enabledBefore = false;

    /// Held to change what follows, and by `beat` to read it.
    std::mutex _mutex;
    bool _enabled = false;
    bool _soundEnabled = true;
    /// The beat of the bar that sounds next, from 0.
    int _nextBeat = 0;
    engine::Lifetime _queuedBeats;
};

}  // namespace tbx
