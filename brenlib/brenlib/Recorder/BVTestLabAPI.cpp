/*
 * Builds the requests that store and fetch a test, and turns their answers into callbacks. Both
 * calls first make the path from project and scenario, then hand the request to sendJSONRequest
 * with one handler for the answer and one for failure. The failure handler always logs and then
 * passes the error on if the caller gave a callback.
 */
#include "brenlib/Recorder/BVTestLabAPI.h"

#include <cstdlib>
#include <optional>

#include "BuildSettings.h"
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVJson.h"
#include "brenlib/Recorder/BVTest.h"

namespace {

constexpr char kTag[] = "BVPadsApi";
constexpr std::string_view kUnreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";

std::string bearerToken() {
    // A variable that is set but empty counts as not set, and the token of the build is used.
    const char* overriding = std::getenv("ZEMBRAK_TEST_LAB_TOKEN");
    return overriding && *overriding ? overriding : ZEMBRAK_TEST_LAB_TOKEN;
}

std::string percentEncoded(const std::string& text) {
    std::string encoded;
    for (const char c : text) {
        const bool plain = kUnreserved.find(c) != kUnreserved.npos;
        // A space becomes "%20" and a slash "%2F", so the name stays one segment. Without the
        // cast, a byte above 7F could be negative and print as more than two digits.
        encoded += plain ? std::string(1, c) : brenlib::formatString("%%%02X", static_cast<unsigned char>(c));
    }
    return encoded;
}

BVBaseAPI::Error logged(BVBaseAPI::Error then = {}) {
    return [then = std::move(then)](int code, const std::string& message) {
        BVDebug::error(kTag, message);
        if (then) then(code, message);
    };
}

std::optional<std::string> makeTestPath(const std::string& project, int scenario,
                                        const BVBaseAPI::Error& fail) {
    // Encoding leaves dots as they are, so these two names would still be read as steps within the
    // path.
    if (project.empty() || project == "." || project == "..") {
        // Runs before the caller gets its null request back, so an error callback must be ready to
        // be called at once.
        fail(0, "\"" + project + "\" is no project name.");
        return std::nullopt;
    }
    return "/api/" + percentEncoded(project) + "/" + std::to_string(scenario);
}

}  // namespace

std::string BVTestLabAPI::makeUrl(const std::string& path) const {
    return ZEMBRAK_TEST_LAB_URL + path;
}

engine::HttpRequest* BVTestLabAPI::saveAppTest(const rapidjson::Document& document,
                                               const std::string& project, int scenario,
                                               std::function<void(bool)> onSaved) const {
    const Error fail = logged();
    const auto path = makeTestPath(project, scenario, fail);
    if (!path) return nullptr;
    // The callback gets only true; a failed save shows in the log alone.
    const auto onAnswer = [onSaved = std::move(onSaved)](const rapidjson::Document&) { onSaved(true); };
    // The document is turned into text here, so the caller need not keep it until the answer
    // comes.
    return sendJSONRequest(makePOSTRequest(*path, BVJson::toString(document), bearerToken()), onAnswer, fail);
}

engine::HttpRequest* BVTestLabAPI::loadAppTest(const std::string& project, int scenario,
                                               std::function<void(brenlib::BVTest)> onLoaded,
                                               Error onError) const {
    const Error fail = logged(std::move(onError));
    const auto path = makeTestPath(project, scenario, fail);
    if (!path) return nullptr;
    const auto onAnswer = [onLoaded = std::move(onLoaded)](const rapidjson::Document& document) {
        brenlib::BVTest test;
        test.parse(document);
        // The test may still be moved here, because none of its steps has been scheduled.
        onLoaded(std::move(test));
    };
    return sendJSONRequest(makeGETRequest(*path), onAnswer, fail);
}
