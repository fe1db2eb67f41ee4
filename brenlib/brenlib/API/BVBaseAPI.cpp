/*
 * Sends requests through the shared HTTP client and converts their answers in layers. The JSON
 * sender wraps its callback in one that takes text, the string sender wraps that in one that takes
 * bytes, and the data sender attaches the result to the request. An answer then runs back through
 * these wrappers in the opposite order. Errors of the transport skip the conversions and reach
 * `onError` directly.
 */
#include "brenlib/API/BVBaseAPI.h"

#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVJson.h"

using engine::HttpRequest;

namespace {

constexpr char kTag[] = "BVAPI";

// Picks one of the two callbacks by `succeeded`, not by the status code. Either may be empty, and
// then that outcome is only logged.
void handleResponse(const engine::HttpResponse& response, const BVBaseAPI::DataSuccess& onSuccess,
                    const BVBaseAPI::Error& onError) {
    const std::string code = std::to_string(response.code);
    BVDebug::log(kTag, "Request finished with success = " + std::to_string(response.succeeded) +
                           ". Response code = " + code);
    BVDebug::verb(BV_TAG, "Response with tag " + response.request->tag + "finished", true);

    if (response.succeeded) {
        if (onSuccess) onSuccess(response.body);
    } else if (onError) {
        BVDebug::error(kTag, "Code: " + code + response.error);
        onError(response.code, response.error);
    }
}

}  // namespace

HttpRequest* BVBaseAPI::makeRequest(std::string url) {
    HttpRequest* request = engine::create<HttpRequest>();
    request->url = std::move(url);
    return request;
}

HttpRequest* BVBaseAPI::makeGETRequest(const std::string& path) const {
    return makeRequest(makeUrl(path));
}

HttpRequest* BVBaseAPI::makePOSTRequest(const std::string& path, const std::string& body,
                                        const std::string& token) const {
    HttpRequest* request = makeRequest(makeUrl(path));
    request->method = HttpRequest::Method::Post;
    request->headers = {"accept: */*", "Authorization: Bearer " + token, "Content-Type: application/json"};
    request->body = body;
    return request;
}

HttpRequest* BVBaseAPI::sendDataRequest(HttpRequest* request, DataSuccess onSuccess, Error onError) {
    BVDebug::log(kTag, "Starting request to url " + request->url);
    // The request takes over both callbacks before it is sent, so nothing here depends on the
    // caller's objects staying alive.
    request->onResponse = [onSuccess = std::move(onSuccess), onError = std::move(onError)](
                              engine::HttpClient&, const engine::HttpResponse& response) {
        handleResponse(response, onSuccess, onError);
    };
    engine::HttpClient::shared().send(request);
    return request;
}

HttpRequest* BVBaseAPI::sendStringRequest(HttpRequest* request, StringSuccess onSuccess, Error onError) {
    auto onBytes = [onSuccess = std::move(onSuccess)](const std::vector<char>& bytes) {
        // Builds the string from the whole byte range, so a zero byte does not cut the text short.
        if (onSuccess) onSuccess({bytes.begin(), bytes.end()});
    };
    return sendDataRequest(request, std::move(onBytes), std::move(onError));
}

HttpRequest* BVBaseAPI::sendJSONRequest(HttpRequest* request, JSONSuccess onSuccess, Error onError) {
    // `onError` is copied here, not moved, because it is needed twice: for text that does not
    // parse and, below, for a failed request.
    auto onText = [onSuccess = std::move(onSuccess), onError](const std::string& text) {
        // The document lives only for this call, so `onSuccess` must copy what it wants to keep.
        rapidjson::Document document;
        if (BVJson::parse(text, document)) {
            if (onSuccess) onSuccess(document);
        } else if (onError) {
            onError(kErrorNotJSON, "Could not parse JSON file.");
        }
    };
    return sendStringRequest(request, std::move(onText), std::move(onError));
}
