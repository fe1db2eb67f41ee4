/*
 * Runs an HTTP or HTTPS server on its own thread, which records each request and answers it whole,
 * late, in parts or cut short, as the test has set. The test's thread changes the answers and
 * releases while the server's threads read them, so one mutex guards all of that, and one
 * condition variable wakes the waiting answers. An answer is copied out under the lock and sent
 * without it. On destruction the waiting answers are released before the server stops.
 */
#include "support/TestServer.h"

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/TransferQueue.h"

namespace support {
namespace {

constexpr char kLoopback[] = "127.0.0.1";
constexpr char kContentType[] = "application/octet-stream";
/// Each held answer keeps one busy.
constexpr size_t kThreads = 16;

}  // namespace

// What the server's threads share with the test's. The server, its port and its thread are set in
// `start` and are not under the mutex.
struct TestServer::State {
    void handle(const httplib::Request& request, httplib::Response& response) {
        const Answer answer = take(request);
        response.status = answer.status;
        if (!answer.location.empty()) response.set_header("Location", answer.location);

        switch (answer.delivery) {
            // Blocks before the response is filled in, so not even the status line goes out until
            // the release.
            case Delivery::Held: awaitRelease(); [[fallthrough]];
            case Delivery::Whole: return response.set_content(answer.body, kContentType);
            case Delivery::UnknownLength:
                // The provider runs after `handle` has returned, so it holds its own copy of the
                // answer.
                return response.set_chunked_content_provider(kContentType,
                                                             [this, answer](size_t, httplib::DataSink& sink) {
                                                                 const bool sent = sendInHalves(answer, sink);
                                                                 // Ends the chunked body; without a length, the
                                                                 // client has no other sign that it is complete.
                                                                 sink.done();
                                                                 return sent;
                                                             });
            case Delivery::Dripping:
                return response.set_content_provider(
                    answer.body.size(), kContentType,
                    [this, answer](size_t, size_t, httplib::DataSink& sink) { return drip(answer, sink); });
            // Both announce the full size. `sendInHalves` then either gives up after the first
            // half, which makes the library drop the connection, or waits for the release.
            case Delivery::CutOff:
            case Delivery::HeldHalfway:
                return response.set_content_provider(answer.body.size(), kContentType,
                                                     [this, answer](size_t, size_t, httplib::DataSink& sink) {
                                                         return sendInHalves(answer, sink);
                                                     });
        }
    }

    // Records the request before choosing, so even one that gets a 404 or a held answer shows up
    // in `requests` at once. Answers are found by the path alone, while the record keeps the
    // query.
    Answer take(const httplib::Request& request) {
        const std::lock_guard lock(mutex);
        requests.push_back(
            {request.method, request.target, {request.headers.begin(), request.headers.end()}, request.body});
        const auto found = answers.find(request.path);
        if (found != answers.end()) return found->second;
        // Called with the mutex held, so the function must not call back into this server's
        // `serve`, `requests` or release methods: that would deadlock.
        return otherAnswers ? otherAnswers(request.path) : Answer{.body = "Not found", .status = 404};
    }

    bool sendInHalves(const Answer& answer, httplib::DataSink& sink) {
        // An odd body has the shorter half first: of 5 bytes, 2 go out before the wait and 3 after
        // it.
        const size_t half = answer.body.size() / 2;
        if (!sink.write(answer.body.data(), half) || answer.delivery == Delivery::CutOff) return false;
        awaitRelease();
        return sink.write(answer.body.data() + half, answer.body.size() - half);
    }

    /// Until the client gives up; a release of the server sends the rest at once.
    bool drip(const Answer& answer, httplib::DataSink& sink) {
        for (size_t sent = 0; sent < answer.body.size(); ++sent) {
            // Held for the check and the wait but not for the write, so a slow client does not
            // block the other threads. A release cuts the wait short; one more byte goes out, and
            // the next round sends the rest.
            std::unique_lock lock(mutex);
            if (released) {
                lock.unlock();
                return sink.write(answer.body.data() + sent, answer.body.size() - sent);
            }
            releasedChanged.wait_for(lock, kDripInterval);
            lock.unlock();
            if (!sink.write(answer.body.data() + sent, 1)) return false;
        }
        return true;
    }

    void awaitRelease() {
        std::unique_lock lock(mutex);
        // `round` is read under the lock as the wait begins. If it is 3, `releaseOnce` makes the
        // count 4 and lets this answer go, while one that arrives later notes 4 and waits.
        releasedChanged.wait(lock, [this, round = releases] { return released || releases != round; });
    }

    std::mutex mutex;
    std::condition_variable releasedChanged;
    // Never goes back to false: from then on nothing is held.
    bool released = false;
    int releases = 0;
    std::map<std::string, Answer> answers;
    std::function<Answer(const std::string&)> otherAnswers;
    std::vector<Request> requests;

    std::unique_ptr<httplib::Server> server;
    int port = 0;
    std::thread thread;
};

TestServer::TestServer() : _state(std::make_unique<State>()) {
    _state->server = std::make_unique<httplib::Server>();
    start();
}

TestServer::TestServer(const std::string& pemFile) : _state(std::make_unique<State>()) {
    _state->server = std::make_unique<httplib::SSLServer>(pemFile.c_str(), pemFile.c_str());
    start();
}

void TestServer::letSilencesTimeOut() {
    engine::TransferQueue::setEndlessPatience(false);
}

void TestServer::start() {
    // A process-wide setting that each new server turns on again, so `letSilencesTimeOut` has to
    // come after the constructor.
    engine::TransferQueue::setEndlessPatience(true);
    httplib::Server& server = *_state->server;
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        _state->handle(request, response);
    };
    server.Get(".*", handle).Post(".*", handle);
    server.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    // An idle connection would hold up `stop`.
    server.set_keep_alive_max_count(1);

    // Bound before the thread starts, so that `address` is right as soon as the constructor
    // returns.
    _state->port = server.bind_to_any_port(kLoopback);
    if (_state->port < 0) throw std::runtime_error("The test server found no port");
    _state->thread = std::thread([&server] { server.listen_after_bind(); });
    // A `stop` before this would be lost.
    while (!server.is_running()) std::this_thread::yield();
}

TestServer::~TestServer() {
    // A held answer would otherwise keep its worker waiting, and the join below would not end.
    release();
    _state->server->stop();
    _state->thread.join();
}

std::string TestServer::address() const {
    return std::string(kLoopback) + ":" + std::to_string(_state->port);
}

void TestServer::serve(const std::string& path, Answer answer) {
    const std::lock_guard lock(_state->mutex);
    _state->answers[path] = std::move(answer);
}

void TestServer::serveOthers(std::function<Answer(const std::string&)> answer) {
    const std::lock_guard lock(_state->mutex);
    _state->otherAnswers = std::move(answer);
}

void TestServer::releaseOnce() {
    const std::lock_guard lock(_state->mutex);
    ++_state->releases;
    _state->releasedChanged.notify_all();
}

void TestServer::release() {
    const std::lock_guard lock(_state->mutex);
    _state->released = true;
    _state->releasedChanged.notify_all();
}

std::vector<TestServer::Request> TestServer::requests() const {
    const std::lock_guard lock(_state->mutex);
    return _state->requests;
}

}  // namespace support
