#pragma once

/// Keeps the choice of whether the app sounds while the device is silenced. Engine thread only.
class BVAudioManager {
public:
    static BVAudioManager* shared();

    void initialize();

    virtual bool getPlaySoundWhenSilenced();
    virtual void setPlaySoundWhenSilenced(bool play);

    /// Applies the choice to the platform. Ours never silences media, so there is nothing to apply.
    void updateSilentPlaying() {}

protected:
    ~BVAudioManager() = default;

private:
    bool _playSoundWhenSilenced = true;
};
