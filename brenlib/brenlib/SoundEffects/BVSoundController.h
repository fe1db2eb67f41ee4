#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

class BVSynthItem;
class BVSynthesizer;

/// Plays short sound effects by name: those of "config/sfx.json", and any added later.
/// Engine thread only, except `play`, `stop` and `stopAll`.
class BVSoundController {
public:
    using Sounds = std::unordered_map<std::string, std::shared_ptr<BVSynthItem>>;

    static BVSoundController* shared();

    /// Registers the configured effects, in place of any others, and starts loading them.
    void initialize();
    static Sounds load_json(const std::string& path);

    /// Any thread but the audio thread, and at once. An effect that is still loading sounds nothing.
    void play(const std::string& name);
    void stop(const std::string& name);
    void stopAll();

    /// Registers the file under `name` and loads it; a failed load frees the name again. A name that
    /// is taken keeps its sound and reports true. `callback` may be empty.
    void addSound(const std::string& name, const std::string& path,
                  const std::function<void(bool)>& callback);
    /// Plays `name`, loading it from `path` first if it is new.
    void playByPath(const std::string& name, const std::string& path);

    /// Whether `play` would be heard now.
    bool isLoaded(const std::string& name) const;

private:
    BVSoundController();
    ~BVSoundController();

    BVSynthItem* findOrReport(const std::string& name) const;

    /// Held by the engine thread to change the two below, and by any other thread to use them.
    mutable std::mutex _mutex;
    Sounds _sounds;
    std::unique_ptr<BVSynthesizer> _synthesizer;
};
