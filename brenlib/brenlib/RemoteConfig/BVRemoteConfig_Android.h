/*
 * Declares the Android side of BVRemoteConfig, whose overrides are private, so that callers use
 * them through the base class.
 */
#pragma once

#include "brenlib/RemoteConfig/BVRemoteConfig.h"

class BVRemoteConfig_Android final : public BVRemoteConfig {
private:
    void setup(const std::string& defaultsPath) override;
    void _requestFetch() override;
    bool getBool(const std::string& key) override;
    int getLong(const std::string& key) override;
    double getDouble(const std::string& key) override;
    std::string getString(const std::string& key) override;
};
