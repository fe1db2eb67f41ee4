#pragma once

#include "brenlib/API/BVBaseAPI.h"

namespace brenlib {
class BVTest;
}

/// Stores and fetches test documents, one for each project and scenario. A failure is logged and the
/// result callback does not run. A project name that cannot be one segment of a path ("", "." and "..")
/// fails at once, and no request is returned. Engine thread only.
class BVTestLabAPI : public BVBaseAPI {
public:
    std::string makeUrl(const std::string& path) const override;

    engine::HttpRequest* saveAppTest(const rapidjson::Document& document, const std::string& project,
                                     int scenario, std::function<void(bool)> onSaved) const;
    engine::HttpRequest* loadAppTest(const std::string& project, int scenario,
                                     std::function<void(brenlib::BVTest)> onLoaded, Error onError = {}) const;
};
