#pragma once

#include <atomic>
#include <limits>
#include <memory>
#include <string>

#include "brenlib/Audio/BVPlayer.h"

/// A player that reads its file as it goes. Ready at once, with the length that the file claims. A FLAC,
/// Ogg Vorbis or MP3 header may claim far more than the file holds, so a thread of the player's own
/// decodes the file through once; should it end sooner, the player is held to that length from then on,
/// and a playing one goes on from where it was, or ends there.
class BVStreamedPlayer : public BVPlayer {
public:
    /// `path` is a file, or an asset's full path. Never null.
    static std::unique_ptr<BVStreamedPlayer> createUnique(const std::string& path);
    static std::shared_ptr<BVStreamedPlayer> createShared(const std::string& path);

    explicit BVStreamedPlayer(const std::string& path);
    ~BVStreamedPlayer() override;

    /// The length is final: the file's own, or what it claims where it cannot be measured.
    bool isLengthMeasured() const { return _measured; }

    void createImplementation() override;
    void destroyImplementation() override;

private:
    void measure();
    /// Plays the file as it is, at most `frames` long, in the state that the player was in.
    void holdTo(int frames);

    std::string _path;
    int _mostFrames = std::numeric_limits<int>::max();
    bool _measured = false;
    /// Shared with the thread that measures, which gives up once it is set.
    std::shared_ptr<std::atomic<bool>> _gone = std::make_shared<std::atomic<bool>>(false);
};
