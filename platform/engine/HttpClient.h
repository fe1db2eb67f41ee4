#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class HttpClient;
struct HttpResponse;
class TransferQueue;

class HttpRequest : public Ref {
public:
    enum class Method { Get, Post };
    using Callback = std::function<void(HttpClient&, const HttpResponse&)>;

    Method method = Method::Get;
    std::string url;
    std::vector<std::string> headers;  ///< Lines of the form "Name: value".
    std::string body;
    std::string tag;
    /// Clearing it after `send` drops the answer.
    Callback onResponse;
};

struct HttpResponse {
    RefPtr<HttpRequest> request;
    bool succeeded = false;  ///< The status was 2xx and the whole body arrived.
    int code = 0;            ///< The HTTP status; 0 when no server answered.
    std::vector<char> body;  ///< Empty after a failure.
    std::string error;
};

/// Sends requests off the engine thread and answers on it. Speaks http and https only, also
/// after redirects, and verifies certificates. Engine thread only.
class HttpClient {
public:
    /// Answers are JSON, and a catalog of 100,000 records takes some 36 MB. A larger answer fails
    /// rather than being held.
    static constexpr size_t kMaxAnswerBytes = size_t{64} << 20;

    static HttpClient& shared();

    void setConnectTimeout(std::chrono::milliseconds timeout) { _connectTimeout = timeout; }
    /// The longest silence that a connected server is allowed.
    void setReadTimeout(std::chrono::milliseconds timeout) { _readTimeout = timeout; }
    /// A request that moves fewer than `minBytes` in any `time` once connected fails, as one whose
    /// server sends a byte now and then to stay clear of the read time-out.
    void setStallRule(std::chrono::milliseconds time, int64_t minBytes) {
        _stallTime = time;
        _minBytesPerStallTime = minBytes;
    }
    /// The longest that a request may take, from its start to its last byte, however its server sends.
    void setTimeLimit(std::chrono::milliseconds limit) { _timeLimit = limit; }

    /// Holds the request until its callback has run: once, and never from inside this call.
    void send(HttpRequest* request);

    /// Gives the POSTs under way up to that long to end, as the process is about to. Any thread.
    static void waitForPosts(std::chrono::milliseconds limit);

private:
    HttpClient();

    std::chrono::milliseconds _connectTimeout = std::chrono::seconds(30);
    std::chrono::milliseconds _readTimeout = std::chrono::seconds(60);
    // Answers are small: the catalog, the largest, takes a few hundred bytes a record. At a poor mobile
    // network's 1 Mbit/s the stall time brings over 1 MiB, and the time limit some 3.5 MiB, or ten thousand
    // records. A user who waits on the splash screen for the consent check can bear that long, and no more.
    std::chrono::milliseconds _stallTime = std::chrono::seconds(10);
    int64_t _minBytesPerStallTime = 4 << 10;
    std::chrono::milliseconds _timeLimit = std::chrono::seconds(30);
    std::unique_ptr<TransferQueue> _transfers;
};

}  // namespace engine
