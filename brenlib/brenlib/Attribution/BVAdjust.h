#pragma once

#include <rapidjson/fwd.h>

#include <memory>
#include <string>

namespace attribution {
struct Session;
}

/// The content of "config/adjust.json".
class BVAdjustConfig {
public:
    explicit BVAdjustConfig(const rapidjson::Value& json);
    std::string getToken() const { return _token; }

private:
    std::string _token;
};

/// Starts install attribution once the user's consent choice is known. Engine thread only.
class BVAdjust {
public:
    static BVAdjust* shared();

    /// Without a readable configuration file nothing starts. Every call starts afresh.
    static void initialize(bool userConsent);

private:
    BVAdjust() = default;

    static void adjustSessionSuccess(const attribution::Session& session);
    static void adjustSessionFailure(const attribution::Session& session);

    std::unique_ptr<BVAdjustConfig> _config;
};
