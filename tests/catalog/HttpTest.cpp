/*
 * Drives the engine's HTTP client and file downloader against a test server owned by the fixture
 * and checks what they report and what they leave on disk. The fixture writes the server's address
 * into the shared launch options, and requests to the service name then arrive there. HTTP tests
 * go through a helper that sends one request and waits for its single answer. Download tests open
 * a downloader whose events are recorded under a mutex, then wait for a task's identifier to turn
 * up in that record. Limits must be set before the request they are to govern, and held answers go
 * on after the server is told to release them.
 */
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>

#include "engine/Downloader.h"
#include "engine/HttpClient.h"
#include "engine/LaunchOptions.h"
#include "support/Command.h"
#include "support/EngineTest.h"
#include "support/TestServer.h"

using engine::DownloadTask;
using support::TestServer;
using Delivery = TestServer::Delivery;
using namespace std::chrono_literals;

namespace {

const std::string kService = "http://content.localhost";

class HttpTest : public support::EngineTest {
protected:
    // The member `server` is constructed before this body runs, although it is declared further
    // down, so its address is already known here.
    HttpTest() { engine::LaunchOptions::shared().service = server.address(); }

    /// A new key and its certificate, in one PEM file, with those `-addext` options: signed by the one
    /// in `authority`, or else by itself.
    static void makeCertificate(const std::string& pem, const std::string& extensions,
                                const std::string& authority = {}) {
        // Both branches build on this command. With `-x509` it yields a self-signed certificate;
        // without it, a signing request that the authority still has to sign.
        const std::string request =
            "openssl req -newkey ec -pkeyopt ec_paramgen_curve:P-256 -noenc -subj /CN=test " + extensions;
        std::string command = request + " -x509 -keyout " + pem + " -out " + pem;
        if (!authority.empty()) {
            const std::string key = pem + ".key", signing = pem + ".csr";
            // Without `-copy_extensions copy` the signing step would drop the requested
            // extensions, such as the subjectAltName. No `-CAkey` is given, so openssl looks for
            // the signing key in the authority's own file, which holds both. The new key is
            // appended last because `-out` writes the file afresh.
            command = request + " -keyout " + key + " -out " + signing + " && openssl x509 -req -in " +
                      signing + " -CA " + authority + " -copy_extensions copy -days 2 -out " + pem +
                      " && cat " + key + " >> " + pem;
        }
        const auto made = support::runCommand(command);
        // A fatal assertion leaves only this function, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_EQ(made.status, 0) << made.output;
    }

    // Collects answers in a vector rather than a single variable, so that a second call of the
    // handler shows up as a wrong count. If no answer comes, `at(0)` throws instead of reading
    // past the end.
    engine::HttpResponse get(const std::string& url) {
        std::vector<engine::HttpResponse> answers;
        auto* request = engine::create<engine::HttpRequest>();
        request->url = url;
        request->onResponse = [&](auto&, const engine::HttpResponse& response) {
            answers.push_back(response);
        };
        engine::HttpClient::shared().send(request);
        EXPECT_TRUE(answers.empty()) << "answered from inside send";
        EXPECT_TRUE(waitUntil([&] { return !answers.empty(); }));
        // One more step after the first answer gives a duplicate the chance to arrive before the
        // count is checked.
        step();
        EXPECT_EQ(answers.size(), 1u);
        return answers.at(0);
    }

    TestServer server;
};

TEST_F(HttpTest, ReachesTheServicePastAProxyAndThroughRedirects) {
    // A client that obeyed this variable would connect to port 1 of the loopback address and not
    // to the test server.
    setenv("http_proxy", "http://127.0.0.1:1", true);
    // The length is explicit because the text holds a null byte: 5 + 1 + 8 = 14. Built from the
    // literal alone, the string would end after "bytes".
    const std::string body("bytes\0and more", 14);
    server.serve("/old", {.status = 302, .location = kService + "/new"});
    server.serve("/new", {body});

    const engine::HttpResponse response = get(kService + "/old");
    EXPECT_TRUE(response.succeeded) << response.error;
    EXPECT_EQ(response.code, 200);
    EXPECT_EQ(std::string(response.body.begin(), response.body.end()), body);
}

TEST_F(HttpTest, EveryBadAnswerIsOneFailureWithAReasonAndNoBody) {
    // The file really exists, so a client that followed file URLs would succeed and hand back
    // "private" instead of failing for want of a file.
    const std::string secret = "file://" + writablePath("secret");
    writeFile(writablePath("secret"), "private");
    server.serve("/error", {"Sorry", 500});
    server.serve("/not-modified", {"", 304});
    server.serve("/to-file", {.status = 302, .location = secret});
    server.serve("/loop", {.status = 302, .location = "/loop"});
    server.serve("/cut", {.body = "0123456789", .delivery = Delivery::CutOff});

    // The expected code is that of the last HTTP answer, even though the request fails: 302 for a
    // redirect that is refused or never ends, 200 for a body cut short after its headers. It is 0
    // where no HTTP answer was had at all.
    const std::pair<std::string, int> cases[] = {{kService + "/error", 500},
                                                 {kService + "/not-modified", 304},
                                                 {kService + "/to-file", 302},
                                                 {kService + "/loop", 302},
                                                 {kService + "/cut", 200},
                                                 {secret, 0},
                                                 {"", 0}};
    for (const auto& [url, code] : cases) {
        SCOPED_TRACE(url);
        const engine::HttpResponse response = get(url);
        EXPECT_FALSE(response.succeeded);
        EXPECT_EQ(response.code, code);
        EXPECT_FALSE(response.error.empty());
        EXPECT_TRUE(response.body.empty());
    }
}

TEST_F(HttpTest, TellsNothingToAServerWhoseCertificateNobodyVouchesFor) {
    // By convention the star exempts all hosts from proxies, so a proxy set in the environment
    // does not come between the client and the loopback address.
    setenv("no_proxy", "*", true);
    // In date and made out to the right address: only its signer is unknown.
    const std::string pem = writablePath("impostor.pem");
    ASSERT_NO_FATAL_FAILURE(makeCertificate(pem, "-addext subjectAltName=IP:127.0.0.1"));
    TestServer impostor(pem);
    impostor.serve("/catalog", {"forged"});
    const std::string direct = "https://" + impostor.address() + "/catalog";
    server.serve("/moved", {.status = 302, .location = direct});

    // The impostor is reached both directly and through a redirect from the service, since the
    // certificate has to be checked on the second hop too.
    for (const std::string& url : {direct, kService + "/moved"}) {
        const engine::HttpResponse response = get(url);
        EXPECT_FALSE(response.succeeded) << url;
        EXPECT_NE(response.error.find("certificate"), std::string::npos) << response.error;
    }
    // The connection has to fail before a request is sent; a refusal after the answer would
    // already have told the server the path.
    EXPECT_TRUE(impostor.requests().empty());
}

TEST_F(HttpTest, TellsNothingToAServerWhoseCertificateNamesAnotherHost) {
    setenv("no_proxy", "*", true);
    // The one authority that this process trusts: whatever it signs passes but for the name.
    const std::string authority = writablePath("authority.pem");
    ASSERT_NO_FATAL_FAILURE(makeCertificate(
        authority, "-addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign"));
    // OpenSSL takes its default trusted certificates from the file that this variable names.
    setenv("SSL_CERT_FILE", authority.c_str(), true);

    for (const auto& [name, trusted] :
         {std::pair<std::string, bool>{"IP:127.0.0.1", true}, {"DNS:elsewhere.test", false}}) {
        SCOPED_TRACE(name);
        const std::string pem = writablePath("server.pem");
        ASSERT_NO_FATAL_FAILURE(makeCertificate(pem, "-addext subjectAltName=" + name, authority));
        TestServer named(pem);
        named.serve("/catalog", {"genuine"});

        const engine::HttpResponse response = get("https://" + named.address() + "/catalog");
        EXPECT_EQ(response.succeeded, trusted) << response.error;
        // Compares two truths, so it checks both rounds: the error must mention the name when the
        // host differs, and must not when it matches.
        EXPECT_EQ(response.error.find("name") != std::string::npos, !trusted) << response.error;
        EXPECT_EQ(named.requests().size(), trusted ? 1u : 0u);
    }
}

TEST_F(HttpTest, GivesUpOnAServerThatFallsSilent) {
    server.letSilencesTimeOut();
    engine::HttpClient::shared().setReadTimeout(200ms);
    // HeldHalfway delivers 5 of the 10 bytes first, so the second round covers a silence that
    // begins in the middle of a body.
    for (Delivery delivery : {Delivery::Held, Delivery::HeldHalfway}) {
        server.serve("/slow", {.body = "0123456789", .delivery = delivery});
        EXPECT_EQ(get(kService + "/slow").error, "The server stopped answering.");
    }
}

// A byte every 50 ms is never a silence, and the whole answer would take minutes.
TEST_F(HttpTest, GivesUpOnAServerThatDripsAndOnOneThatNeverEnds) {
    server.letSilencesTimeOut();
    server.serve("/drip", {.body = std::string(10000, ' '), .delivery = Delivery::Dripping});
    struct Case {
        int64_t minBytesPerSecond;
        std::chrono::milliseconds timeLimit;
        std::string error;
    };
    // The second passes the stall rule with ten times the bytes that it needs.
    const Case cases[] = {{100, 60s, "The server sends too slowly."},
                          {2, 2500ms, "The server takes too long."}};
    // At 20 bytes a second the first case misses its 100 bytes in the first second, long before 60
    // s are up. The second needs 2 and gets about 20, so it runs until the 2.5 s limit, with some
    // 50 of the 10000 bytes received.
    for (const auto& [minBytes, timeLimit, error] : cases) {
        engine::HttpClient::shared().setStallRule(1s, minBytes);
        engine::HttpClient::shared().setTimeLimit(timeLimit);
        const engine::HttpResponse response = get(kService + "/drip");
        EXPECT_EQ(response.error, error);
        EXPECT_TRUE(response.body.empty());
    }
}

TEST_F(HttpTest, AnAnswerBeyondTheLimitFailsAndIsNotHeld) {
    // One byte over the limit, the smallest body that must be refused.
    const std::string huge(engine::HttpClient::kMaxAnswerBytes + 1, ' ');
    server.serve("/told", {huge});
    // Half of it is already too much, and the rest never comes.
    server.serve("/untold", {.body = huge + huge, .delivery = Delivery::UnknownLength});
    for (const char* path : {"/told", "/untold"}) {
        const engine::HttpResponse response = get(kService + path);
        EXPECT_FALSE(response.succeeded) << path;
        EXPECT_EQ(response.error, "The answer is larger than 64 MiB.") << path;
        EXPECT_TRUE(response.body.empty()) << path;
    }
}

TEST_F(HttpTest, NothingLeavesWhenOffline) {
    // An empty service address stands for being offline. The server still listens and is addressed
    // directly below, so a failure there has to come from the client itself.
    engine::LaunchOptions::shared().service.clear();
    server.serve("/file", {"content"});
    EXPECT_FALSE(get("http://" + server.address() + "/file").succeeded);
    EXPECT_TRUE(server.requests().empty());
}

class FileTransferTest : public HttpTest {
protected:
    // endOf returns these in the same int as the downloader's error codes, so a test can tell the
    // outcomes apart only while the values differ.
    static constexpr int kSuccess = 0;
    static constexpr int kNoEnd = 1;

    void open(int maxTransfers, std::chrono::milliseconds timeout = 60s) {
        open({maxTransfers, timeout, ".part"});
    }

    void open(engine::Downloader::Settings settings) {
        engine::Downloader::Events events;
        events.onProgress = [](const auto&) {};
        events.onSuccess = [this](const auto& task) { note(task->identifier, kSuccess); };
        events.onError = [this](const auto& task, int code, int, const std::string& message) {
            note(task->identifier, code, message);
        };
        // A second call within a test destroys the earlier downloader before building the new one,
        // while the recorded ends and messages stay.
        downloader.emplace(std::move(settings), events);
    }

    engine::Downloader::Task start(const std::string& source, const std::string& name) {
        // The last argument joins source and name, which keeps tasks apart when they share one of
        // the two: "/slow>first" and "/slow>second", or "/slow>same" and "/quick>same".
        return downloader->createFileTask(kService + source, writablePath(name), source + ">" + name);
    }

    // Returns a copy made under the lock, so callers can search it freely while further events
    // come in. Being a multimap, it shows a task that ended twice as two entries.
    std::multimap<std::string, int> ends() {
        const std::lock_guard lock(_mutex);
        return _ends;
    }

    // Waits for the task's end and returns its code. If the wait runs out, the expectation fails
    // and kNoEnd is returned, so the caller's comparison fails as well.
    int endOf(const engine::Downloader::Task& task) {
        EXPECT_TRUE(waitFor([&] { return ends().contains(task->identifier); }));
        // One copy serves both the search and the comparison with `end()`; iterators from two
        // calls of ends() would belong to different maps.
        const auto all = ends();
        const auto found = all.find(task->identifier);
        return found == all.end() ? kNoEnd : found->second;
    }

    /// Of the last failure.
    std::string messageOf(const engine::Downloader::Task& task) {
        const std::lock_guard lock(_mutex);
        // Empty for a task that succeeded, because note then stores its default, and for one that
        // has not ended.
        return _messages[task->identifier];
    }

private:
    // Writes the code and the message under one lock, so whoever sees the end of a task also finds
    // its message.
    void note(const std::string& id, int code, const std::string& message = {}) {
        const std::lock_guard lock(_mutex);
        _ends.emplace(id, code);
        _messages[id] = message;
    }

    std::mutex _mutex;
    std::multimap<std::string, int> _ends;
    std::map<std::string, std::string> _messages;

protected:
    // Declared after the mutex and the maps, and therefore destroyed before them: an event raised
    // while the downloader shuts down still finds them alive.
    std::optional<engine::Downloader> downloader;
};

TEST_F(FileTransferTest, AFileAppearsOnlyWhenWhole) {
    open(1);
    server.serve("/a", {.body = "0123456789", .delivery = Delivery::HeldHalfway});
    const auto task = start("/a", "a");
    // Waiting for exactly half of the body pins the moment at which only the temporary file may
    // exist.
    ASSERT_TRUE(waitFor([&] { return task->totalBytesReceived == 5; }));
    EXPECT_EQ(task->totalBytesExpected, 10);
    EXPECT_EQ(files().listFiles(writablePath()), std::vector{writablePath("a.part")});

    server.release();
    EXPECT_EQ(endOf(task), kSuccess);
    EXPECT_EQ(files().listFiles(writablePath()), std::vector{writablePath("a")});
    EXPECT_EQ(readFile(writablePath("a")), "0123456789");
}

TEST_F(FileTransferTest, AFailureLeavesTheEarlierFileAndNothingElse) {
    server.letSilencesTimeOut();
    open(1, 1s);
    writeFile(writablePath("a"), "earlier");
    server.serve("/cut", {.body = "0123456789", .delivery = Delivery::CutOff});
    server.serve("/stall", {.body = "0123456789", .delivery = Delivery::HeldHalfway});
    server.serve("/good", {"0123456789"});

    // "/missing" is not served at all, "/cut" breaks off, and "/stall" goes silent until the
    // one-second timeout ends it.
    for (const char* source : {"/missing", "/cut", "/stall"}) {
        EXPECT_EQ(endOf(start(source, "a")), DownloadTask::kErrorTransfer) << source;
    }
    open(1);
    // Armed only now, after the earlier file was written and the other downloads have ended, so
    // that the failure falls on the "/good" download.
    failNextWrite();
    EXPECT_EQ(endOf(start("/good", "a")), DownloadTask::kErrorFile);

    // Four downloads, four ends: none was reported twice.
    EXPECT_EQ(ends().size(), 4u);
    EXPECT_EQ(files().listFiles(writablePath()), std::vector{writablePath("a")});
    EXPECT_EQ(readFile(writablePath("a")), "earlier");
}

TEST_F(FileTransferTest, ADownloadThatTricklesEndsAtATimeLimitThatGrowsWithItsSize) {
    server.letSilencesTimeOut();
    // Twenty bytes a second pass the stall rule, the silence rule and any limit of size.
    open({.maxTransfers = 2,
          .timeout = 60s,
          .temporarySuffix = ".part",
          .stallTime = 1s,
          .minBytesPerStallTime = 2,
          .timeLimit = 300ms,
          .timePerMiB = 2s});
    // At 20 bytes a second this body would need 50 s. Its limit is 300 ms plus about 2 ms for its
    // size, whereas the mebibyte below gets 300 ms plus 2 s.
    server.serve("/small", {.body = std::string(1000, 'x'), .delivery = Delivery::Dripping});
    server.serve("/large", {.body = std::string(1 << 20, 'x'), .delivery = Delivery::Dripping});
    const auto small = start("/small", "small");
    const auto large = start("/large", "large");

    EXPECT_EQ(endOf(small), DownloadTask::kErrorTransfer);
    // Must follow directly on the end of the small download, since the large one outlives it by
    // only about two seconds.
    EXPECT_FALSE(ends().contains(large->identifier)) << "a mebibyte has two seconds more";
    EXPECT_EQ(endOf(large), DownloadTask::kErrorTransfer);
    for (const auto& task : {small, large}) EXPECT_EQ(messageOf(task), "The server takes too long.");
    EXPECT_EQ(files().listFiles(writablePath()), std::vector<std::string>{});
}

TEST_F(FileTransferTest, CancellingFreesThePlaceForTheNextAndLeavesNoTrace) {
    open(2);
    server.serve("/slow", {.body = "0123456789", .delivery = Delivery::HeldHalfway});
    server.serve("/quick", {"quick"});
    const auto first = start("/slow", "first");
    const auto second = start("/slow", "second");
    const auto third = start("/quick", "third");
    // Once both have received bytes, the two places are surely taken, and the count of two
    // requests then shows that the third download is still waiting.
    ASSERT_TRUE(waitFor([&] { return first->totalBytesReceived > 0 && second->totalBytesReceived > 0; }));
    EXPECT_EQ(server.requests().size(), 2u);

    downloader->cancel(first);
    // Checked before the release: the second download still holds its place, so the third can only
    // have got that of the cancelled one.
    EXPECT_EQ(endOf(third), kSuccess);
    server.release();
    EXPECT_EQ(endOf(second), kSuccess);
    // A cancelled task reports neither success nor failure.
    EXPECT_FALSE(ends().contains(first->identifier));
    EXPECT_EQ(files().listFiles(writablePath()),
              (std::vector{writablePath("second"), writablePath("third")}));
}

TEST_F(FileTransferTest, TwoDownloadsToOnePathDoNotMixTheirBytes) {
    // More places than downloads, so that all three can run at once and the two with the same
    // target can meet.
    open(6);
    server.serve("/slow", {.body = "0123456789", .delivery = Delivery::HeldHalfway});
    server.serve("/quick", {"abc"});
    const auto first = start("/slow", "same");
    const auto second = start("/quick", "same");
    // A download started last and run to its end gives the second one time to do harm while the
    // first is still held halfway.
    EXPECT_EQ(endOf(start("/quick", "other")), kSuccess);

    server.release();
    EXPECT_EQ(endOf(first), kSuccess);
    EXPECT_EQ(endOf(second), kSuccess);
    // The download started later wins, and whole. Bytes written into one shared file could have
    // left a blend such as "abc3456789".
    EXPECT_EQ(readFile(writablePath("same")), "abc");
}

}  // namespace
