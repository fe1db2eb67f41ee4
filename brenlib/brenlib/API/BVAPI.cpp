/*
 * Fetches the catalog by chaining a GET request, the JSON step of the base class and the shared
 * catalog parser, and reduces each failure to a null answer.
 */
#include "brenlib/API/BVAPI.h"

#include "brenlib/Catalog/Parsers/BVFetchResponseJSONParser.h"
#include "brenlib/Managers/BVAppManager.h"
#include "brenlib/Managers/BVPathResolver.h"
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVJson.h"

std::string BVAPI::makeUrl(const std::string& path) const {
    return BVAppManager::_sharedInstance->getPathResolver()->getApiUrl() + path;
}

engine::HttpRequest* BVAPI::fetchKits(int64_t timestamp, std::function<void(BVFetchResponse*)> done) const {
    // Holds its own copy of `done`, because the answer comes after fetchKits has returned.
    const auto fail = [done](int, const std::string& message) {
        BVDebug::error("BVPadsApi", message);
        if (done) done(nullptr);
    };
    const auto parse = [done, fail](const rapidjson::Document& document) {
        const BVFetchResponseJSONParser* parser = BVAppManager::_sharedInstance->getFetchParser();
        // Well-formed JSON of the wrong shape takes the same path as a failed request, so `done`
        // still gets its null.
        if (!parser->isCatalog(document)) return fail(kErrorNotJSON, "The answer is not a catalog.");
        if (done) done(parser->parse(document));
    };
    const BVPathResolver* paths = BVAppManager::_sharedInstance->getPathResolver();
    return sendJSONRequest(makeGETRequest(paths->getFetchUrlPath(timestamp, _version)), parse, fail);
}
