/*
 * Holds what the catalog says about one kit, along with whether its sounds are present. It does no
 * checking of its own: the setters store what they are given.
 */
#pragma once

#include <string>

#include "engine/Ref.h"

/// A kit of the catalog.
class BVKit : public engine::Ref {
public:
    const std::string& getId() const { return _id; }
    // Catalog tables file a kit under the id it has when it is added, so changing the id later
    // leaves it under the old key.
    void setId(std::string id) { _id = std::move(id); }
    const std::string& getName() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    const std::string& getAuthorName() const { return _authorName; }
    void setAuthorName(std::string authorName) { _authorName = std::move(authorName); }
    const std::string& getMusicName() const { return _musicName; }
    void setMusicName(std::string musicName) { _musicName = std::move(musicName); }

    /// The catalog has withdrawn the kit.
    bool isDeleted() const { return _deleted; }
    void setIsDeleted(bool deleted) { _deleted = deleted; }

    /// The kit's sounds are on the device.
    bool isDownloaded() const { return _downloaded; }
    void setIsDownloaded(bool downloaded) { _downloaded = downloaded; }

private:
    std::string _id;
    std::string _name;
    std::string _authorName;
    std::string _musicName;
    bool _deleted = false;
    bool _downloaded = false;
};
