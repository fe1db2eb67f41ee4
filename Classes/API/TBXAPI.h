#pragma once

#include "brenlib/API/BVAPI.h"

namespace tbx {

/// The app's requests beyond the catalog fetch. Each returns the request that it sent.
class API : public BVAPI {
public:
    using BVAPI::BVAPI;

    /// A failed check counts as consent required.
    engine::HttpRequest* checkGDPRRequirement(std::function<void(bool)> done) override;
    /// Fetches the lessons document of a pack.
    engine::HttpRequest* getLessonsInfo(const std::string& packId, JSONSuccess onSuccess,
                                        std::function<void()> onError);
};

}  // namespace tbx
