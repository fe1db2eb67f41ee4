/*
 * Wraps each HTTP request in a `RequestTransfer`, lets a `TransferQueue` run it, and brings the
 * answer back to the engine thread. `receive` gathers the body up to a limit; `finish` fills in
 * the response and passes it to the scheduler, where `deliver` runs the callback. A count of POSTs
 * lets an ending process wait for them.
 */
#include "engine/HttpClient.h"

#include <atomic>
#include <cstdint>
#include <string>

#include "engine/Scheduler.h"
#include "engine/TransferQueue.h"

namespace engine {
namespace {

constexpr int kMaxRequestsAtOnce = 6;
constexpr std::chrono::milliseconds kPollInterval{5};

// Raised as soon as the transfer is made, so it includes POSTs that still wait for their turn in
// the queue.
std::atomic<int> postsUnderWay;

const std::string kTooLarge =
    "The answer is larger than " + std::to_string(HttpClient::kMaxAnswerBytes >> 20) + " MiB.";

/// Collects an answer in memory.
class RequestTransfer : public Transfer {
public:
    explicit RequestTransfer(HttpRequest* request) {
        _response.request = request;
        url = request->url;
        headers = request->headers;
        if (request->method == HttpRequest::Method::Post) postBody = request->body;
        if (postBody) ++postsUnderWay;
    }

    bool receive(std::string_view bytes, int64_t total) override {
        const size_t kept = _response.body.size();
        // `kept` cannot exceed the limit, as a piece that would pass it is refused before it is
        // added; the subtraction therefore cannot wrap.
        _tooLarge = static_cast<uint64_t>(total) > HttpClient::kMaxAnswerBytes ||
                    bytes.size() > HttpClient::kMaxAnswerBytes - kept;
        if (_tooLarge) return false;
        _response.body.insert(_response.body.end(), bytes.begin(), bytes.end());
        return true;
    }

    void finish(Result result) override {
        // Lowered before the callback has run, so `waitForPosts` waits for the transfer, not for
        // the delivery.
        if (postBody) --postsUnderWay;
        _response.succeeded = result.succeeded;
        _response.code = result.status;
        _response.error = _tooLarge ? kTooLarge : std::move(result.error);
        if (!result.succeeded) _response.body = {};
        // Moved, so that the last reference to the request goes on the engine thread.
        Scheduler::shared().runOnEngineThread([response = std::move(_response)] { deliver(response); });
    }

private:
    static void deliver(const HttpResponse& response) {
        // Taken out, so that a request which its sender keeps does not keep the callback's captures.
        if (const auto callback = std::exchange(response.request->onResponse, nullptr))
            callback(HttpClient::shared(), response);
    }

    HttpResponse _response;
    bool _tooLarge = false;
};

}  // namespace

HttpClient& HttpClient::shared() {
    static auto* const instance = new HttpClient;
    return *instance;
}

HttpClient::HttpClient() : _transfers(std::make_unique<TransferQueue>(kMaxRequestsAtOnce)) {}

void HttpClient::send(HttpRequest* request) {
    auto transfer = std::make_unique<RequestTransfer>(request);
    transfer->connectTimeout = _connectTimeout;
    transfer->readTimeout = _readTimeout;
    transfer->stallTime = _stallTime;
    transfer->minBytesPerStallTime = _minBytesPerStallTime;
    transfer->timeLimit = _timeLimit;
    _transfers->add(std::move(transfer));
}

void HttpClient::waitForPosts(std::chrono::milliseconds limit) {
    // Sleeps in whole intervals: a limit of 12 ms goes 12, 7, 2, -3, which is three sleeps.
    for (; postsUnderWay > 0 && limit.count() > 0; limit -= kPollInterval)
        std::this_thread::sleep_for(kPollInterval);
}

}  // namespace engine
