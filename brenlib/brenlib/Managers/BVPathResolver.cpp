#include "brenlib/Managers/BVPathResolver.h"

std::string BVPathResolver::getFetchUrlPath(int64_t timestamp, int version) const {
    return "/api/fetch?version=" + std::to_string(version) + "&timestamp=" + std::to_string(timestamp);
}
