#pragma once

#include <rapidjson/fwd.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/HttpClient.h"

/// Builds HTTP requests and delivers their answers as bytes, text or JSON. Engine thread only.
/// A sent request ends later in exactly one of its two callbacks, even when this object is gone.
class BVBaseAPI {
public:
    using DataSuccess = std::function<void(const std::vector<char>&)>;
    using StringSuccess = std::function<void(const std::string&)>;
    using JSONSuccess = std::function<void(const rapidjson::Document&)>;
    /// `code` is the HTTP status, 0 when no server answered, or `kErrorNotJSON`.
    using Error = std::function<void(int code, const std::string& message)>;

    static constexpr int kErrorNotJSON = -1;

    virtual ~BVBaseAPI() = default;

    virtual std::string makeUrl(const std::string& path) const = 0;

    /// New requests are autoreleased.
    engine::HttpRequest* makeGETRequest(const std::string& path) const;
    engine::HttpRequest* makePOSTRequest(const std::string& path, const std::string& body,
                                         const std::string& token) const;

    /// These return the request that they were given.
    static engine::HttpRequest* sendDataRequest(engine::HttpRequest* request, DataSuccess onSuccess,
                                                Error onError);
    static engine::HttpRequest* sendStringRequest(engine::HttpRequest* request, StringSuccess onSuccess,
                                                  Error onError);
    static engine::HttpRequest* sendJSONRequest(engine::HttpRequest* request, JSONSuccess onSuccess,
                                                Error onError);

protected:
    /// A GET of a complete address.
    static engine::HttpRequest* makeRequest(std::string url);
};
