/*
 * Checks the test-lab client, the demo service that stores tests and the exit status of the built
 * program. Documents are parsed and written out again to pin down their exact form. Requests go
 * either to a local server, which shows their path and headers, or to the demo service, whose
 * files are then read. The last test runs the program as a separate process on the same data
 * directory.
 */
#include "RecorderTest.h"
#include "brenlib/Recorder/BVTest.h"
#include "brenlib/Recorder/BVTestLabAPI.h"
#include "engine/Director.h"
#include "support/Command.h"
#include "support/Paths.h"
#include "support/TestServer.h"

namespace {

class TestLabTest : public RecorderTest {
protected:
    /// The status of the answer.
    int post(const std::string& path, const std::string& body, const std::string& token) {
        std::optional<int> status;
        BVBaseAPI::sendJSONRequest(
            BVTestLabAPI().makePOSTRequest(path, body, token), [&](auto&) { status = 200; },
            [&](int code, auto&) { status = code; });
        EXPECT_TRUE(waitUntil([&] { return status.has_value(); }, 0));
        return status.value_or(0);
    }

    support::CommandResult run(const std::string& options) {
        return support::runCommand(support::buildPath("zembrak") + " --headless --data-dir " + dataPath() +
                                   " " + options);
    }
};

TEST_F(TestLabTest, ADocumentKeepsItsMembersInOrderAndEachTypeReadsOnlyItsOwn) {
    const std::string all = R"("time": 1.5, "duration": 0.25, "component_path": "songs", "tag": "Menu",
        "list_item_component_path": "star", "deltaX": 3, "deltaY": -4, "list_item_index": 2)";
    brenlib::BVTest test;
    // All three events carry the same members, so the output shows which ones each type reads. The
    // touch drops its deltas and tag, and the wait keeps only its tag. The touch's "list_touch": 1
    // is not a boolean and is read as false.
    test.parse(parsed(R"({"events": [{"type": "TOUCH_MOVE", "list_touch": true, )" + all +
                      R"(}, {"type": "TOUCH", "list_touch": 1, )" + all + R"(}, {"type": "WAIT_TAG", )" +
                      all + "}]}"));
    rapidjson::Document document = BVJson::document();
    test.toJson(document);
    EXPECT_EQ(
        BVJson::toString(document),
        R"({"events":[{"time":1.5,"duration":0.25,"component_path":"songs","list_item_component_path":"star",)"
        R"("tag":"","type":"TOUCH_MOVE","deltaX":3.0,"deltaY":-4.0,"list_item_index":2,"list_touch":true},)"
        R"({"time":1.5,"duration":0.25,"component_path":"songs","list_item_component_path":"star",)"
        R"("tag":"","type":"TOUCH","deltaX":0.0,"deltaY":0.0,"list_item_index":2,"list_touch":false},)"
        R"({"time":0.0,"duration":0.0,"component_path":"","list_item_component_path":"",)"
        R"("tag":"Menu","type":"WAIT_TAG","deltaX":0.0,"deltaY":0.0,"list_item_index":0,"list_touch":false}]})");
}

TEST_F(TestLabTest, OnlyASaveCarriesTheTokenAndAProjectNameStaysOneSegment) {
    support::TestServer server;
    setToken(kToken);
    startJava({"--service", server.address()});
    // The test looks only at the request, and its callback must not run while the test lasts.
    BVTestLabAPI().saveAppTest(BVJson::document(), "demo", 7, [](bool) { ADD_FAILURE(); });
    ASSERT_TRUE(waitFor([&] { return server.requests().size() == 1; }));
    EXPECT_EQ(server.requests()[0].target, "/api/demo/7");
    EXPECT_EQ(server.requests()[0].headers.find("Authorization")->second, std::string("Bearer ") + kToken);

    int failures = 0;
    // All three loads fail, but only the first reaches the server, which makes two requests
    // together with the save. Its slash is escaped as %2F, so the name cannot add a path segment.
    // ".." and the empty name are refused before anything is sent.
    for (const char* project : {"../a b?c#%", "..", ""}) {
        BVTestLabAPI().loadAppTest(
            project, 7, [](auto) { ADD_FAILURE(); }, [&](int, auto&) { ++failures; });
    }
    ASSERT_TRUE(waitUntil([&] { return failures == 3; }));
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[1].target, "/api/..%2Fa%20b%3Fc%23%25/7");
    EXPECT_FALSE(server.requests()[1].headers.contains("Authorization"));
}

TEST_F(TestLabTest, TheDemoLabKeepsItsTestUnlessTokenAndDocumentAreRight) {
    setToken(kToken);
    startJava({"--demo-service"});
    EXPECT_EQ(post("/api/demo/7", R"({"events":[]})", kToken), 200);
    EXPECT_EQ(post("/api/demo/7", "{}", "guess"), 401);
    EXPECT_EQ(post("/api/demo/7", "{}", ""), 401);
    // The token is right but the body is cut short, so the answer is 400. Like the two refusals
    // before it, it must leave the first document in place.
    EXPECT_EQ(post("/api/demo/7", "{", kToken), 400);
    EXPECT_EQ(readFile(storedTestPath()), R"({"events":[]})");

    EXPECT_EQ(post("/api/fetch", "{}", kToken), 405);
    // %2E%2E decodes to "..". Used as a directory under test-lab, it would put the file at 7.json
    // in the data directory itself, which is where the next line looks.
    post("/api/%2E%2E/7", "{}", kToken);
    EXPECT_FALSE(files().isFileExist(dataPath("7.json")));
}

// The empty token sent equals the empty one configured, and still must not count as a match.
TEST_F(TestLabTest, WithoutATokenNothingCanBeSaved) {
    setToken("");
    startJava({"--demo-service"});
    EXPECT_EQ(post("/api/demo/7", "{}", ""), 401);
    EXPECT_FALSE(files().isFileExist(storedTestPath()));
}

TEST_F(TestLabTest, ATestLoopLaunchSucceedsOnlyWhenItsReplayEnds) {
    const auto missing = run("--replay 7");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("cannot replay scenario 7"), std::string::npos) << missing.output;

    // No configuration is written in this test, and the program looks under the project name
    // zembrak instead of demo.
    writeFile(dataPath("test-lab/zembrak/7.json"), R"({"events": [{"type": "WAIT_TAG", "tag": "Never"}]})");
    // The replay is still waiting when the program quits, and an unfinished replay has to give
    // status 1.
    EXPECT_EQ(run("--replay 7 --quit-after 1").status, 1);

    writeFile(dataPath("test-lab/zembrak/7.json"), "{}");
    EXPECT_EQ(run("--replay 7").status, 0);
}

}  // namespace
