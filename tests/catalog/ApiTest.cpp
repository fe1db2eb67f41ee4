/*
 * Drives the app's API against a scripted server and checks what reaches the catalog, its file,
 * the callbacks, the stored flags and the journal. Requests end some time after the call that
 * starts them, so each test scripts the answer first, sends the request, and waits for a journal
 * line or a callback before it looks at the outcome.
 */
#include <algorithm>
#include <optional>

#include "API/TBXAPI.h"
#include "brenlib/Catalog/BVCatalogEvents.h"
#include "brenlib/Managers/BVUserData.h"
#include "brenlib/Misc/BVEventBus.h"
#include "catalog/CatalogTest.h"
#include "engine/TransferQueue.h"

using Answer = support::TestServer::Answer;

namespace {

class ApiTest : public CatalogTest {
protected:
    tbx::API* api() const { return static_cast<tbx::API*>(app->getApi()); }

    // Returns once the journal shows one more ended fetch than before. A timeout leaves this
    // helper but not the test that called it, which goes on with the failure recorded.
    void fetch(Answer answer) {
        const auto ended = [this] {
            const support::Journal lines = journal();
            return std::ranges::count_if(lines.entries(), [](const auto& entry) {
                return entry.line.find("END - fetch") != std::string::npos;
            });
        };
        // Counted before the request goes out, because earlier fetches in the same test left such
        // lines too.
        const auto before = ended();
        server.serve("/api/fetch", std::move(answer));
        app->updateKits();
        ASSERT_TRUE(waitUntil([&] { return ended() == before + 1; }));
    }

    TokenHolder events;
};

// The first answer carries timestamp 40, below the stored 50, and is merged all the same. The
// second carries 40 again and is ignored, so a different timestamp counts, not a higher one.
TEST_F(ApiTest, AFetchIsMergedThenAnnouncedThenSaved) {
    merge(R"({"timestamp": 50, "kits": [{"id": "seed"}]})");
    int announcements = 0;
    // The listener pins the order from inside the announcement: the new kit can be found already,
    // while the database file does not exist yet.
    events.listen<brenlib::Event::DbUpdated>([&](const auto&) {
        ++announcements;
        EXPECT_NE(kit("fresh"), nullptr);
        EXPECT_FALSE(files().isFileExist(paths->getDBPath()));
    });

    fetch({R"({"timestamp": 40, "kits": [{"id": "fresh"}]})"});
    EXPECT_EQ(server.requests().at(0).target, "/api/fetch?timestamp=50&skinsVersion=3&classesVersion=2");
    EXPECT_EQ(announcements, 1);

    fetch({R"({"timestamp": 40, "kits": [{"id": "same version"}]})"});
    EXPECT_EQ(announcements, 1);
    EXPECT_EQ(kit("same version"), nullptr);

    // With the database emptied, the kits checked below can come from nothing but the saved file,
    // and so can their flags for being new.
    db->clear();
    db->resetInitialize();
    merge(readFile(paths->getDBPath()));
    EXPECT_EQ(db->getFetchTimestamp(), 40);
    ASSERT_EQ(db->getKits().size(), 2u);
    EXPECT_TRUE(kit("fresh")->isNew());
    EXPECT_FALSE(kit("seed")->isNew());
}

TEST_F(ApiTest, ABadAnswerLeavesTheCatalogAlone) {
    server.letSilencesTimeOut();
    engine::TransferQueue::setStallTimeForTests(std::chrono::milliseconds(300));
    merge(R"({"timestamp": 50, "kits": [{"id": "seed"}]})");
    app->saveDatabase();
    const std::string stored = readFile(paths->getDBPath());
    events.listen<brenlib::Event::DbUpdated>([](const auto&) { ADD_FAILURE() << "announced"; });

    // This catalog would be merged if it came whole and with a good status, since 60 differs from
    // the stored 50. The padding added to it below is legal after JSON, so a text cut inside the
    // padding still parses and its missing length has to be noticed.
    const std::string catalog = R"({"timestamp": 60, "kits": [{"id": "fresh"}]})";
    const Answer answers[] = {
        {catalog, 503},
        {.body = catalog + std::string(catalog.size(), ' '), .delivery = Delivery::CutOff},
        {"<html>Sign in to this network</html>"},
        {""},
        {"[1, 2]"},
        {"null"},
        {R"({"error": "Try again later"})"},
        {R"({"timestamp": "60", "kits": "none"})"},
        {std::string(1'000'000, '[')},
        // Never silent, and whole only after minutes.
        {.body = catalog + std::string(10000, ' '), .delivery = Delivery::Dripping}};
    for (const Answer& answer : answers) {
        // Shortened because one of the bodies is a million characters long.
        SCOPED_TRACE(answer.body.substr(0, 40));
        fetch(answer);
        EXPECT_EQ(db->getFetchTimestamp(), 50);
        EXPECT_EQ(readFile(paths->getDBPath()), stored);
    }
}

// Consent is waived by an answer that can be read: a plain "{}" gives false, while the same "{}"
// with status 500, or a text that is not JSON, gives true.
TEST_F(ApiTest, ConsentIsRequiredUnlessTheServiceAnswersOtherwise) {
    const std::pair<Answer, bool> cases[] = {{{R"({"is_request_in_eea_or_unknown": true})"}, true},
                                             {{R"({"is_request_in_eea_or_unknown": false})"}, false},
                                             {{"{}"}, false},
                                             {{"not JSON"}, true},
                                             {{"{}", 500}, true}};
    for (const auto& [answer, required] : cases) {
        server.serve("/getconfig/gdpr", answer);
        std::vector<bool> calls;
        api()->checkGDPRRequirement([&](bool value) { calls.push_back(value); });
        ASSERT_TRUE(waitUntil([&] { return !calls.empty(); }));
        EXPECT_EQ(calls, std::vector{required}) << answer.body;
    }
}

TEST_F(ApiTest, ALessonsRequestEndsInOneOfItsCallbacks) {
    server.serve("/api/classes/12/lessons", {"[{}]"});
    // No answer is scripted for "13", so its request fails at the server. The id ".." fails before
    // a request is made, which the count of two requests at the end shows.
    for (const auto& [id, expected] : {std::pair{"12", "[{}]"}, {"13", "error"}, {"..", "error"}}) {
        std::string calls;
        api()->getLessonsInfo(
            id, [&](const auto& lessons) { calls += BVJson::toString(lessons); }, [&] { calls += "error"; });
        ASSERT_TRUE(waitUntil([&] { return !calls.empty(); }));
        EXPECT_EQ(calls, expected);
    }
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(ApiTest, APostCarriesItsBodyAndATokenThatIsNeverLogged) {
    server.serve("/api/demo/7", {"saved, but not JSON"});
    std::optional<std::pair<int, std::string>> error;
    // The request itself succeeds, but its text cannot be parsed, so the error callback gets -1
    // instead of an HTTP status.
    api()->sendJSONRequest(api()->makePOSTRequest("/api/demo/7", "{}", "s3cret"), {},
                           [&](int code, const std::string& message) {
                               error = {code, message};
                           });
    ASSERT_TRUE(waitUntil([&] { return error.has_value(); }));
    EXPECT_EQ(*error, std::pair(-1, std::string("Could not parse JSON file.")));

    const auto request = server.requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, "{}");
    EXPECT_EQ(request.headers.find("Authorization")->second, "Bearer s3cret");
    EXPECT_EQ(request.headers.find("Content-Type")->second, "application/json");
    EXPECT_FALSE(journal().mentions("s3cret"));
}

TEST_F(ApiTest, ConsentFlagsStartOpenAndAreStoredAtOnce) {
    EXPECT_TRUE(app->userConsent());
    EXPECT_FALSE(app->wasGDPRAlreadyShowed());
    EXPECT_TRUE(app->shouldCheckGDPRRequirement());
    EXPECT_FALSE(app->isGDPRRequired());

    app->setShouldCheckGDPRRequirement(false);
    app->setGDPRRequired(true);
    // The qualified name calls the version of BVAppManager itself, past any override in the
    // derived manager.
    app->BVAppManager::setUserConsent(false);
    // No save is asked for between the setters and this reload, so each setter must have stored
    // its value itself.
    BVUserData::shared()->clear();
    BVUserData::shared()->restore();

    EXPECT_FALSE(app->userConsent());
    // Nothing sets this flag by name; it follows from the calls above.
    EXPECT_TRUE(app->wasGDPRAlreadyShowed());
    EXPECT_FALSE(app->shouldCheckGDPRRequirement());
    EXPECT_TRUE(app->isGDPRRequired());
}

}  // namespace
