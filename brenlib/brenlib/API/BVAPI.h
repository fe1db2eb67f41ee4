#pragma once

#include <cstdint>

#include "brenlib/API/BVBaseAPI.h"

class BVFetchResponse;

/// The content API. Addresses and the catalog parser come from the shared application manager.
class BVAPI : public BVBaseAPI {
public:
    explicit BVAPI(int version) : _version(version) {}

    std::string makeUrl(const std::string& path) const override;

    /// `done` gets the catalog, alive during the call, or null after any failure.
    engine::HttpRequest* fetchKits(int64_t timestamp, std::function<void(BVFetchResponse*)> done) const;

    /// Tells `done` whether the user must be asked for consent.
    virtual engine::HttpRequest* checkGDPRRequirement(std::function<void(bool)> done) = 0;

private:
    int _version;
};
