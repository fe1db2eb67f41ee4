/*
 * Plays short sound effects by name through a synthesizer. The names come from a configuration
 * file at initialize, or later from addSound, and each one maps to an item with a note of its own.
 * Playing and stopping look the item up under _mutex and hand it to the synthesizer. A sound added
 * later is registered first and loaded after that, and is taken out again if the load fails.
 */
#include "brenlib/SoundEffects/BVSoundController.h"

#include <algorithm>

#include "brenlib/Audio/BVSynthesizer.h"
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVJson.h"
#include "brenlib/Misc/BVPath.h"
#include "engine/FileUtils.h"

namespace {

constexpr const char* kConfigPath = "config/sfx.json";
constexpr const char* kEffectsFolder = "sfx/";
// The effects all share this page, so it is the note that tells them apart.
constexpr int kEffectsPage = 1;

/// The lowest, since a failed load leaves a gap below the notes handed out meanwhile.
int freeNote(const BVSoundController::Sounds& sounds) {
    // With notes 1, 2 and 4 in use this gives 3; with no sounds it gives 1.
    int note = 1;
    while (std::ranges::any_of(sounds, [&](const auto& sound) { return sound.second->getNote() == note; }))
        ++note;
    return note;
}

/// Null when the name is taken.
BVSynthItem* registerEffect(BVSoundController::Sounds& sounds, const std::string& name,
                            const std::string& path, bool loop) {
    if (sounds.contains(name)) return nullptr;
    auto item =
        std::make_shared<BVSynthItem>(path, freeNote(sounds), kEffectsPage, BVSynthItem::kNoGroup, loop);
    // The map holds the item by shared pointer, so the returned address stays good while other
    // sounds come and go, until this entry is erased.
    return sounds.emplace(name, std::move(item)).first->second.get();
}

std::string effectPath(const std::string& fileName) {
    return engine::FileUtils::shared().fullPathForFilename(kEffectsFolder + fileName);
}

}  // namespace

BVSoundController* BVSoundController::shared() {
    static auto* const instance = new BVSoundController;
    return instance;
}

BVSoundController::BVSoundController() = default;
// Defined where BVSynthesizer is a complete type, as std::unique_ptr needs in order to destroy it.
BVSoundController::~BVSoundController() = default;

void BVSoundController::initialize() {
    Sounds sounds = load_json(engine::FileUtils::shared().fullPathForFilename(kConfigPath));
    auto synthesizer = std::make_unique<BVSynthesizer>();
    {
        // The slow work is done before the lock, and both are swapped under it so that play never
        // pairs new items with the old synthesizer. The old pair dies at the end of the function,
        // the synthesizer before its items.
        const std::lock_guard lock(_mutex);
        _sounds.swap(sounds);
        _synthesizer.swap(synthesizer);
    }
    for (const auto& [name, item] : _sounds) _synthesizer->loadItem(item.get(), nullptr);
}

BVSoundController::Sounds BVSoundController::load_json(const std::string& path) {
    BVJson::Document document;
    const bool parsed = BVJson::parseFile(path, document);
    BVDebug::ensure(parsed, "Could not parse BVSoundEffects config file.");
    BVDebug::ensure(parsed && BVJson::hasArray(document, "files"), "Member files not found.");
    BVDebug::ensure(parsed && BVJson::hasObject(document, "aliases"), "Member aliases not found.");
    // An unreadable file leaves the controller without sounds, and each play then logs an error.
    if (!parsed) return {};

    Sounds sounds;
    // A file is known by its name without the extension, so "click.ogg" plays as "click". Of two
    // equal names the first wins, and as the files come before the aliases, an alias cannot
    // replace a file.
    for (const std::string& file : BVJson::getStringVector(document, "files")) {
        registerEffect(sounds, BVPath::fileNameWithoutExtension(file), effectPath(file), false);
    }
    for (const auto& alias : BVJson::getObject(document, "aliases").GetObject()) {
        registerEffect(sounds, alias.name.GetString(), effectPath(BVJson::getString(alias.value, "file")),
                       BVJson::getBool(alias.value, "loop"));
    }
    return sounds;
}

// Takes no lock itself; play and stop call it with _mutex held.
BVSynthItem* BVSoundController::findOrReport(const std::string& name) const {
    if (const auto found = _sounds.find(name); found != _sounds.end()) return found->second.get();
    BVDebug::error(BV_TAG, "Could not find a SynthItem with the name " + name);
    return nullptr;
}

void BVSoundController::play(const std::string& name) {
    const std::lock_guard lock(_mutex);
    if (BVSynthItem* item = findOrReport(name)) _synthesizer->play(item);
}

void BVSoundController::stop(const std::string& name) {
    const std::lock_guard lock(_mutex);
    if (BVSynthItem* item = findOrReport(name)) _synthesizer->stop(item);
}

void BVSoundController::stopAll() {
    const std::lock_guard lock(_mutex);
    for (const auto& [name, item] : _sounds) _synthesizer->stop(item.get());
}

bool BVSoundController::isLoaded(const std::string& name) const {
    // An unknown name gives a plain false, without the error that play and stop log.
    const auto found = _sounds.find(name);
    return found != _sounds.end() && _synthesizer->isLoaded(found->second.get());
}

void BVSoundController::addSound(const std::string& name, const std::string& path,
                                 const std::function<void(bool)>& callback) {
    std::unique_lock lock(_mutex);
    BVSynthItem* item = registerEffect(_sounds, name, path, false);
    // Released before the load, whose callback may lock the mutex again, to erase the entry or to
    // play the sound. Were the load to answer at once, this thread would be locking it twice.
    lock.unlock();
    if (!item) {
        BVDebug::log(BV_TAG, "Sound " + name + " already loaded");
        // A taken name keeps its first path; the new one is ignored.
        if (callback) callback(true);
        return;
    }
    _synthesizer->loadItem(item, [this, name, callback](bool ok) {
        if (!ok) {
            // The lock ends with this block, before the callback runs, so the callback may play
            // sounds or add the same name again.
            const std::lock_guard eraseLock(_mutex);
            _sounds.erase(name);
            BVDebug::error(BV_TAG, "Failed to load sound " + name);
        }
        if (callback) callback(ok);
    });
}

void BVSoundController::playByPath(const std::string& name, const std::string& path) {
    // The path matters only for a name that is not yet registered; otherwise the sound already
    // held under it is played.
    if (_sounds.contains(name)) return play(name);
    addSound(name, path, [this, name](bool ok) {
        if (ok) play(name);
    });
}
