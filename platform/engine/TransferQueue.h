#pragma once

#include <chrono>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

/// One HTTP exchange. Its virtual operations run on the queue's thread.
class Transfer {
public:
    struct Result {
        bool succeeded = false;
        int status = 0;         ///< 0 when no server answered.
        int transportCode = 0;  ///< 0 when the exchange itself went well.
        std::string error;
    };

    virtual ~Transfer() = default;

    /// Takes the next piece of a 2xx answer's body; false gives up. `total` is 0 when unknown.
    virtual bool receive(std::string_view bytes, int64_t total) = 0;
    /// Called once, unless the transfer is cancelled or its queue destroyed first.
    virtual void finish(Result result) = 0;
    virtual bool isCancelled() const { return false; }

    std::string url;
    std::vector<std::string> headers;
    std::optional<std::string> postBody;
    std::chrono::milliseconds connectTimeout{};
    std::chrono::milliseconds readTimeout{};
    /// A transfer that moves fewer than `minBytesPerStallTime` bytes in any `stallTime` once connected
    /// has stalled and fails, as one that dribbles a byte now and then to stay clear of `readTimeout`.
    /// A zero time sets no such rule.
    std::chrono::milliseconds stallTime{};
    int64_t minBytesPerStallTime = 0;
    /// A transfer that has not ended `timeLimit` after it started fails, whatever its server does, as
    /// one that sends just enough to pass both rules above. `receive` may change it, as when the size
    /// of the answer is told. Zero sets no limit.
    std::chrono::milliseconds timeLimit{};
    /// Transfers that name the same resource never overlap. Empty for none.
    std::string resource;
};

/// Runs transfers on a thread of its own, a limited number at once, oldest first. It is the one
/// place that knows libcurl, the rules of every exchange and the route to the content service.
class TransferQueue {
public:
    explicit TransferQueue(int maxRunning);
    ~TransferQueue();

    void add(std::unique_ptr<Transfer> transfer);
    /// Makes the thread look for cancelled transfers now.
    void wake();

    /// For tests that hold an answer back while they do something slow: no silence, stall or time
    /// limit ends a transfer.
    static void setEndlessPatience(bool endless);
    /// For tests of a stall, which take this time in place of each transfer's own; zero for their own.
    static void setStallTimeForTests(std::chrono::milliseconds time);
    /// For tests of a time limit, which take this one in place of each transfer's own, where it has
    /// one; zero for their own.
    static void setTimeLimitForTests(std::chrono::milliseconds time);

private:
    class Exchange;
    using Exchanges = std::list<std::unique_ptr<Exchange>>;

    void run();
    bool takeAdded();
    void startWaiting();
    void finishEnded();

    const size_t _maxRunning;
    void* const _multi;

    std::mutex _mutex;
    Exchanges _added;        // Guarded by _mutex.
    bool _stopping = false;  // Guarded by _mutex.

    Exchanges _waiting;
    Exchanges _running;
    std::thread _thread;
};

}  // namespace engine
