#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace support {

/// A real HTTP server on a loopback port, which misbehaves on demand. Paths that it was not told
/// to serve get a 404. Start the app or its Java side with {"--service", server.address()}.
class TestServer {
public:
    enum class Delivery {
        Whole,
        UnknownLength,  ///< As `HeldHalfway`, without telling the length.
        CutOff,         ///< Announces the whole body and hangs up after half of it.
        HeldHalfway,    ///< Sends half of the body, and the rest after `release`.
        Held,           ///< Says nothing at all before `release`.
        Dripping,       ///< Announces the whole body, and sends a byte of it every `kDripInterval`.
    };

    static constexpr std::chrono::milliseconds kDripInterval{50};

    struct Answer {
        std::string body;
        int status = 200;
        Delivery delivery = Delivery::Whole;
        std::string location;  ///< For a redirect.
    };

    struct Request {
        std::string method;
        std::string target;  ///< Path and query, as sent.
        std::multimap<std::string, std::string> headers;
        std::string body;
    };

    TestServer();
    /// Speaks TLS, with the certificate and the key in that PEM file.
    explicit TestServer(const std::string& pemFile);
    ~TestServer();

    /// "HOST:PORT".
    std::string address() const;

    /// Sets the answer to every GET and POST of `path`, whatever their query.
    void serve(const std::string& path, Answer answer);
    /// Answers the paths that `serve` has not set. It is called on the server's threads, one at a time.
    void serveOthers(std::function<Answer(const std::string& path)> answer);
    /// Lets all held answers go on, and later ones pass.
    void release();
    /// Unless this is called, the app waits for a held answer however slow the machine is.
    static void letSilencesTimeOut();
    /// Lets those go on that are held now; later ones are held again.
    void releaseOnce();

    /// All that have arrived so far, in order.
    std::vector<Request> requests() const;

private:
    struct State;
    void start();

    std::unique_ptr<State> _state;
};

}  // namespace support
