/*
 * Holds one skin's catalog record as plain values behind getters and setters. Nothing is checked
 * or derived here, and the flags are independent of the URLs and of each other.
 */
#pragma once

#include <string>

#include "engine/Ref.h"

namespace tbx {

/// A look of the drum kit. Its UI package is named "Skin" + the skin's name.
class Skin : public engine::Ref {
public:
    static Skin* create() { return engine::create<Skin>(); }

    const std::string& getId() const { return _id; }
    // `FetchResponse::skins` is keyed by the id a skin had when it was inserted. Changing the id
    // later leaves the entry under its old key.
    void setId(std::string id) { _id = std::move(id); }
    const std::string& getName() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    const std::string& getThumbUrl() const { return _thumbUrl; }
    void setThumbUrl(std::string thumbUrl) { _thumbUrl = std::move(thumbUrl); }
    const std::string& getPackageUrl() const { return _packageUrl; }
    void setPackageUrl(std::string packageUrl) { _packageUrl = std::move(packageUrl); }
    int getOrder() const { return _order; }
    void setOrder(int order) { _order = order; }
    bool isDownloaded() const { return _downloaded; }
    void setIsDownloaded(bool downloaded) { _downloaded = downloaded; }
    bool isNew() const { return _isNew; }
    void setIsNew(bool isNew) { _isNew = isNew; }

private:
    std::string _id;
    std::string _name;
    std::string _thumbUrl;
    std::string _packageUrl;
    // Stays -1 until an order is set, which tells such a skin from one with order 0; tracks and
    // lesson packs start at 0 instead.
    int _order = -1;
    bool _downloaded = false;
    bool _isNew = false;
};

}  // namespace tbx
