#pragma once

#include <memory>
#include <string>

#include "brenlib/Audio/BVPlayer.h"

/// A player that reads its file as it goes. Ready at once.
class BVStreamedPlayer : public BVPlayer {
public:
    /// `path` is a file, or an asset's full path. Never null.
    static std::unique_ptr<BVStreamedPlayer> createUnique(const std::string& path);
    static std::shared_ptr<BVStreamedPlayer> createShared(const std::string& path);

    explicit BVStreamedPlayer(const std::string& path);

    void createImplementation() override;
    void destroyImplementation() override;

private:
    std::string _path;
};
