/*
 * Builds two requests on the inherited sendJSONRequest and reduces the error code and message to
 * what each caller wants to hear.
 */
#include "API/TBXAPI.h"

#include "BuildSettings.h"
#include "Database/TBXPathResolver.h"
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVJson.h"

namespace tbx {

engine::HttpRequest* API::checkGDPRRequirement(std::function<void(bool)> done) {
    const auto onAnswer = [done](const rapidjson::Document& answer) {
        // An answer without the flag falls back to false, while a request that fails reports true
        // below.
        const bool required = BVJson::getBool(answer, "is_request_in_eea_or_unknown", false);
        BVDebug::log("TBXAPI", "Is In EEA: " + std::to_string(required));
        done(required);
    };
    return sendJSONRequest(makeRequest(ZEMBRAK_WEB_URL "/getconfig/gdpr"), onAnswer,
                           [done](int, const std::string&) { done(true); });
}

// onError is called without a check, so an empty function would throw when the request fails.
engine::HttpRequest* API::getLessonsInfo(const std::string& packId, JSONSuccess onSuccess,
                                         std::function<void()> onError) {
    return sendJSONRequest(makeRequest(PathResolver::current()->getLessonInfoUrl(packId)),
                           std::move(onSuccess),
                           [onError = std::move(onError)](int, const std::string&) { onError(); });
}

}  // namespace tbx
