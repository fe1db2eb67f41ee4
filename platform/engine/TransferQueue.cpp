/*
 * Runs HTTP transfers on a thread of its own through libcurl's multi interface. An added transfer
 * is wrapped in an Exchange, listed under the mutex, and the thread is woken. Its loop moves new
 * arrivals to the waiting list, starts those for which a slot and their resource are free, lets
 * libcurl advance the running ones, and finishes those that libcurl or a time limit has ended. The
 * waiting and running lists need no lock, as the loop alone uses them until the thread is joined.
 */
#include "engine/TransferQueue.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "engine/LaunchOptions.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

/// Stored catalogs keep absolute addresses, so the service has one name wherever it listens.
constexpr char kServiceHost[] = "content.localhost";
constexpr char kProtocols[] = "http,https";
constexpr long kMaxRedirects = 8;
// The time limits are checked between polls, so this is also about how late one may be noticed.
constexpr int kBusyPollMillis = 50;
constexpr int kIdlePollMillis = 60'000;

// Shared by all queues and read on their threads, hence atomic. A change also reaches transfers
// already running, at their next check. Zero in the two durations means that the transfer's own
// value holds.
std::atomic<bool> endlessPatience{false};
std::atomic<Clock::duration> stallTimeForTests{Clock::duration::zero()};
std::atomic<Clock::duration> timeLimitForTests{Clock::duration::zero()};

CURLM* createMulti() {
    static std::once_flag initialised;
    // Global initialisation must come before other use of libcurl and happen once, however many
    // queues are made.
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    return curl_multi_init();
}

// A status of 0, when no answer came, is no success either.
bool isSuccess(int status) {
    return status / 100 == 2;
}

/// Setting this list hides the user's own, so we carry that one along.
std::string hostsWithoutProxy() {
    const char* hosts = std::getenv("no_proxy");
    if (!hosts) hosts = std::getenv("NO_PROXY");
    if (!hosts) return kServiceHost;
    // libcurl takes the asterisk as "every host" only when it stands alone, so nothing may be
    // joined to it. A list such as "a.example" becomes "content.localhost,a.example".
    return std::string_view(hosts) == "*" ? hosts : std::string(kServiceHost) + "," + hosts;
}

/// The authorities that certificates are checked against: the system's, unless the environment
/// names a file of them, as it may for OpenSSL's own tools.
std::string trustedAuthorities() {
    const char* file = std::getenv("SSL_CERT_FILE");
    return file ? file : "";
}

// Owns a header or route list. libcurl copies the strings into the list but keeps only a pointer
// to the list itself, so this must outlive the handle that uses it.
class CurlList {
public:
    explicit CurlList(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) _list = curl_slist_append(_list, line.c_str());
    }
    CurlList(const CurlList&) = delete;
    CurlList& operator=(const CurlList&) = delete;
    ~CurlList() { curl_slist_free_all(_list); }

    curl_slist* get() const { return _list; }

private:
    curl_slist* _list = nullptr;
};

}  // namespace

/// A transfer together with its libcurl handle.
class TransferQueue::Exchange {
public:
    // Runs on the thread that calls `add`, so it makes no libcurl handle; `start` does that on the
    // queue's thread. The route reads host, port, then where to connect instead: with a service of
    // "localhost:8080" it is "content.localhost:80:localhost:8080".
    Exchange(std::unique_ptr<Transfer> transfer, CURLM* multi, const std::string& service)
        : _transfer(std::move(transfer)),
          _multi(multi),
          _offline(service.empty()),
          _headers(_transfer->headers),
          _route({std::string(kServiceHost) + ":80:" + service}),
          _hostsWithoutProxy(hostsWithoutProxy()),
          _authorities(trustedAuthorities()) {}

    // The handle must leave the multi handle before it is cleaned up. Both happen while the lists,
    // strings and error buffer it points to still exist, as members are destroyed after this body.
    ~Exchange() {
        if (!_curl) return;
        curl_multi_remove_handle(_multi, _curl);
        curl_easy_cleanup(_curl);
    }

    Transfer& transfer() const { return *_transfer; }
    bool hasEnded() const { return _outcome.has_value(); }

    // A failure here is only recorded. The exchange is already among the running ones, so
    // `finishEnded` reports it in the same round, like any other end.
    void start() {
        if (_offline) return end(CURLE_COULDNT_CONNECT, "The device is offline.");
        _started = Clock::now();
        _curl = curl_easy_init();
        if (!_curl) return end(CURLE_FAILED_INIT);
        setRules();
        setRequest();
        setCallbacks();
        if (curl_multi_add_handle(_multi, _curl) != CURLM_OK) end(CURLE_FAILED_INIT);
    }

    void end(CURLcode outcome, std::string reason = {}) {
        _outcome = outcome;
        _reason = std::move(reason);
    }

    /// libcurl's own check averages the speed over several seconds, and so notices a silence late.
    void endIfSilent(Clock::time_point now) {
        // Connecting does not count as silence, since nothing has been heard until `onConnected`;
        // the connect timeout covers that stretch.
        if (!hasEnded() && !endlessPatience && _lastHeard && now - *_lastHeard > _transfer->readTimeout) {
            end(CURLE_OPERATION_TIMEDOUT, "The server stopped answering.");
        }
    }

    /// Counted in whole periods from the connection on, each of which must bring its share.
    void endIfStalled(Clock::time_point now) {
        const Clock::duration forTests = stallTimeForTests;
        const Clock::duration period = forTests != Clock::duration::zero() ? forTests : _transfer->stallTime;
        if (hasEnded() || period == Clock::duration::zero() || !_lastHeard) return;
        // Endless patience keeps restarting the period, so when it is switched off a transfer gets
        // a full period before it is judged.
        if (!_periodStart || endlessPatience) {
            _periodStart = now;
            _bytesAtPeriodStart = _bytesMoved;
            return;
        }
        if (now - *_periodStart < period) return;
        // With a period of 10 seconds and a minimum of 1000 bytes, 400 bytes end the transfer,
        // while 1000 start a new period with the count at zero again. Bytes sent count as well as
        // bytes received.
        if (_bytesMoved - _bytesAtPeriodStart < _transfer->minBytesPerStallTime)
            return end(CURLE_OPERATION_TIMEDOUT, "The server sends too slowly.");
        _periodStart = now;
        _bytesAtPeriodStart = _bytesMoved;
    }

    /// Counted from the start, connecting included: a user waits for the whole of it.
    void endIfLate(Clock::time_point now) {
        const Clock::duration own = _transfer->timeLimit;
        const Clock::duration forTests = timeLimitForTests;
        // The test value only replaces a limit that the transfer has: 30 seconds become 200
        // milliseconds, but a transfer without a limit stays without one.
        const Clock::duration limit =
            own != Clock::duration::zero() && forTests != Clock::duration::zero() ? forTests : own;
        if (hasEnded() || endlessPatience || limit == Clock::duration::zero()) return;
        if (now - _started > limit) end(CURLE_OPERATION_TIMEDOUT, "The server takes too long.");
    }

    // Needs an outcome, so it is called only once `hasEnded` is true.
    void finish() {
        Transfer::Result result{
            .succeeded = false, .status = status(), .transportCode = *_outcome, .error = _reason};
        // A refused body makes libcurl report a write error although the connection worked. For a
        // 404 with a page, the code is therefore set back to OK and the status becomes the error.
        // A 404 without a body never reaches `onBody` and is caught by its status.
        if (_refused || (*_outcome == CURLE_OK && !isSuccess(result.status))) {
            result.transportCode = CURLE_OK;
            result.error = "The server answered with status " + std::to_string(result.status) + ".";
        } else if (*_outcome == CURLE_OK) {
            result.succeeded = true;
        } else if (result.error.empty()) {
            // The buffer holds libcurl's detailed message, if it wrote one; otherwise the general
            // text for the code has to do.
            result.error = _errorText[0] ? _errorText : curl_easy_strerror(*_outcome);
        }
        _transfer->finish(std::move(result));
    }

private:
    void setRules() {
        curl_easy_setopt(_curl, CURLOPT_PROTOCOLS_STR, kProtocols);
        // Redirects are held to the same protocols, so an answer cannot lead to a file address,
        // for instance.
        curl_easy_setopt(_curl, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
        curl_easy_setopt(_curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(_curl, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(_curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(_curl, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!_authorities.empty()) curl_easy_setopt(_curl, CURLOPT_CAINFO, _authorities.c_str());
        // Only the connection is redirected: the URL and the Host header keep the service's
        // constant name.
        curl_easy_setopt(_curl, CURLOPT_CONNECT_TO, _route.get());
        curl_easy_setopt(_curl, CURLOPT_NOPROXY, _hostsWithoutProxy.c_str());
        curl_easy_setopt(_curl, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(_transfer->connectTimeout.count()));
        // The process's signal handlers belong to the Java VM.
        curl_easy_setopt(_curl, CURLOPT_NOSIGNAL, 1L);
    }

    void setRequest() {
        curl_easy_setopt(_curl, CURLOPT_URL, _transfer->url.c_str());
        curl_easy_setopt(_curl, CURLOPT_HTTPHEADER, _headers.get());
        if (const auto& body = _transfer->postBody) {
            // The size is given because the body may contain zero bytes, where libcurl would
            // otherwise stop. The body is not copied, so it must stay unchanged in the transfer
            // until the handle is gone.
            curl_easy_setopt(_curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
            curl_easy_setopt(_curl, CURLOPT_POSTFIELDS, body->data());
        }
    }

    void setCallbacks() {
        // libcurl keeps this address, and `finishEnded` gets the exchange back from it. Exchanges
        // may change lists because the lists hold pointers and the objects themselves stay in
        // place.
        curl_easy_setopt(_curl, CURLOPT_PRIVATE, this);
        curl_easy_setopt(_curl, CURLOPT_ERRORBUFFER, _errorText);
        curl_easy_setopt(_curl, CURLOPT_PREREQFUNCTION, &Exchange::onConnected);
        curl_easy_setopt(_curl, CURLOPT_PREREQDATA, this);
        curl_easy_setopt(_curl, CURLOPT_XFERINFOFUNCTION, &Exchange::onProgress);
        curl_easy_setopt(_curl, CURLOPT_XFERINFODATA, this);
        // Without this, libcurl does not call the progress function, and neither silence nor a
        // stall could be measured.
        curl_easy_setopt(_curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(_curl, CURLOPT_WRITEFUNCTION, &Exchange::onBody);
        curl_easy_setopt(_curl, CURLOPT_WRITEDATA, this);
    }

    // Called when the connection is ready and the request is about to be sent, which starts the
    // clock for silence.
    static int onConnected(void* context, char*, char*, int, int) {
        static_cast<Exchange*>(context)->_lastHeard = Clock::now();
        return CURL_PREREQFUNC_OK;
    }

    static int onProgress(void* context, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent) {
        auto& self = *static_cast<Exchange*>(context);
        // libcurl calls this also when nothing has moved, so only a changed total counts as a sign
        // of life.
        if (received + sent != self._bytesMoved) self._lastHeard = Clock::now();
        self._bytesMoved = received + sent;
        return 0;
    }

    static size_t onBody(char* bytes, size_t, size_t count, void* context) {
        auto& self = *static_cast<Exchange*>(context);
        // Checked before the transfer sees a byte, so that an error page is never taken for
        // content.
        self._refused = !isSuccess(self.status());
        if (self._refused) return CURL_WRITEFUNC_ERROR;

        curl_off_t total = 0;
        curl_easy_getinfo(self._curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        // An unknown length is -1 in libcurl and is passed on as 0. A transfer that declines the
        // bytes ends with a write error.
        return self._transfer->receive({bytes, count}, std::max<curl_off_t>(total, 0)) ? count
                                                                                       : CURL_WRITEFUNC_ERROR;
    }

    int status() const {
        long status = 0;
        if (_curl) curl_easy_getinfo(_curl, CURLINFO_RESPONSE_CODE, &status);
        return static_cast<int>(status);
    }

    const std::unique_ptr<Transfer> _transfer;
    CURLM* const _multi;
    const bool _offline;
    const CurlList _headers;
    const CurlList _route;
    const std::string _hostsWithoutProxy;
    const std::string _authorities;

    CURL* _curl = nullptr;
    char _errorText[CURL_ERROR_SIZE] = {};
    Clock::time_point _started;
    std::optional<Clock::time_point> _lastHeard;  // Not before we are connected.
    curl_off_t _bytesMoved = 0;
    std::optional<Clock::time_point> _periodStart;
    curl_off_t _bytesAtPeriodStart = 0;
    bool _refused = false;
    std::optional<CURLcode> _outcome;
    std::string _reason;
};

// At least one slot, or nothing would ever start. The thread uses the other members at once, so
// they must be initialised before it.
TransferQueue::TransferQueue(int maxRunning)
    : _maxRunning(std::max(maxRunning, 1)), _multi(createMulti()), _thread([this] { run(); }) {}

// The flag is set before the wake-up, which cuts short a poll that could last a minute. After the
// join, running exchanges must go before the multi handle they are attached to; those never
// started have no handle to detach. Transfers still unfinished are dropped without their `finish`.
TransferQueue::~TransferQueue() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    wake();
    _thread.join();
    _running.clear();
    curl_multi_cleanup(_multi);
}

void TransferQueue::add(std::unique_ptr<Transfer> transfer) {
    auto exchange = std::make_unique<Exchange>(std::move(transfer), _multi, LaunchOptions::shared().service);
    {
        const std::lock_guard lock(_mutex);
        _added.push_back(std::move(exchange));
    }
    // A wake-up that comes between two polls is not lost: libcurl makes the next poll return at
    // once.
    wake();
}

void TransferQueue::setEndlessPatience(bool endless) {
    endlessPatience = endless;
}

void TransferQueue::setStallTimeForTests(std::chrono::milliseconds time) {
    stallTimeForTests = std::chrono::duration_cast<Clock::duration>(time);
}

void TransferQueue::setTimeLimitForTests(std::chrono::milliseconds time) {
    timeLimitForTests = std::chrono::duration_cast<Clock::duration>(time);
}

void TransferQueue::wake() {
    curl_multi_wakeup(_multi);
}

void TransferQueue::run() {
    const auto isCancelled = [](const auto& exchange) { return exchange->transfer().isCancelled(); };
    while (takeAdded()) {
        // Cancelled transfers are destroyed without `finish` being called, and a running one is
        // detached from libcurl as it goes.
        _waiting.remove_if(isCancelled);
        _running.remove_if(isCancelled);
        startWaiting();

        int active = 0;
        // The callbacks of the exchanges run inside this call, on this thread, which is why their
        // fields need no lock.
        curl_multi_perform(_multi, &active);
        const size_t before = _running.size();
        finishEnded();
        // With a slot just freed, the poll is skipped, so that a waiting transfer starts at once.
        // It might otherwise wait out the idle poll when nothing else is running.
        const bool slotFreed = _running.size() < before;
        if (!slotFreed)
            curl_multi_poll(_multi, nullptr, 0, _running.empty() ? kIdlePollMillis : kBusyPollMillis,
                            nullptr);
    }
}

bool TransferQueue::takeAdded() {
    const std::lock_guard lock(_mutex);
    // Splicing moves the list nodes without copying, so the lock is held only briefly, and the
    // order of adding is kept.
    _waiting.splice(_waiting.end(), _added);
    return !_stopping;
}

// Starts in order of arrival, but a transfer whose resource is in use is passed over, not waited
// for. With two slots and transfers for a, a and b, the first and third start. An empty resource
// conflicts with nothing.
void TransferQueue::startWaiting() {
    const auto isInUse = [this](const std::string& resource) {
        return !resource.empty() && std::ranges::any_of(_running, [&](const auto& exchange) {
            return exchange->transfer().resource == resource;
        });
    };
    for (auto next = _waiting.begin(); next != _waiting.end() && _running.size() < _maxRunning;) {
        // The iterator moves on first, because splicing takes the candidate's node into the other
        // list.
        const auto candidate = next++;
        if (isInUse((*candidate)->transfer().resource)) continue;
        _running.splice(_running.end(), _waiting, candidate);
        _running.back()->start();
    }
}

void TransferQueue::finishEnded() {
    int remaining = 0;
    // libcurl's results are read before the limits are checked, so a transfer that has just
    // completed cannot be declared late.
    while (const CURLMsg* message = curl_multi_info_read(_multi, &remaining)) {
        if (message->msg != CURLMSG_DONE) continue;
        void* exchange = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &exchange);
        static_cast<Exchange*>(exchange)->end(message->data.result);
    }

    // Taken once: the time that one transfer spends finishing is not another server's silence.
    const auto now = Clock::now();
    for (const auto& exchange : _running) {
        exchange->endIfSilent(now);
        exchange->endIfStalled(now);
        exchange->endIfLate(now);
        // Runs without the mutex held, so a transfer may add another from its `finish`. Ended
        // exchanges are removed right after the loop, so each is finished once.
        if (exchange->hasEnded()) exchange->finish();
    }
    _running.remove_if([](const auto& exchange) { return exchange->hasEnded(); });
}

}  // namespace engine
