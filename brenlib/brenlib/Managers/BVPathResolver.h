#pragma once

#include <cstdint>
#include <string>

#include "engine/Ref.h"

class BVKit;

/// Where an app keeps its catalog and kits, and where it gets them from.
class BVPathResolver : public engine::Ref {
public:
    virtual std::string getDBPath() const = 0;
    /// The folder of the kit's sounds, ending in "/".
    virtual std::string getKitPath(const BVKit* kit) const = 0;
    /// Without a trailing "/".
    virtual std::string getApiUrl() const = 0;
    /// Path and query of the catalog fetch, to follow `getApiUrl`.
    virtual std::string getFetchUrlPath(int64_t timestamp, int version) const;
    virtual std::string getDownloadUrl(const BVKit* kit) const = 0;
};
