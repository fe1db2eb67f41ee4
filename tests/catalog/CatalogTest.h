/*
 * Sets up a fresh app manager against a scripted server for each test, with helpers that turn JSON
 * text into merged records and records back into text. SetUp calls start, which brings up the Java
 * side and BVCocosThread before it creates the manager, and then fills the pointers that the
 * helpers use.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Database/TBXDBManager.h"
#include "Database/TBXPathResolver.h"
#include "Manager/TBX/TBXPadsAppManager.h"
#include "Parsers/TBXFetchResponseJSONParser.h"
#include "brenlib/Misc/BVCocosThread.h"
#include "brenlib/Misc/BVJson.h"
#include "support/EngineTest.h"
#include "support/TestServer.h"

/// The app's manager with an empty database, its Java side, and a server that the test scripts.
class CatalogTest : public support::EngineTest {
protected:
    using Delivery = support::TestServer::Delivery;

    static constexpr char kService[] = "http://content.localhost";

    void SetUp() override { start({"--service", server.address()}); }

    void start(std::vector<std::string> options) {
        startJava(std::move(options));
        BVCocosThread::initialize();
        app = engine::create<tbx::PadsAppManager>();
        db = static_cast<tbx::DBManager*>(app->getDatabase());
        paths = app->getPathResolver();
    }

    static rapidjson::Document json(const std::string& text) {
        rapidjson::Document document;
        EXPECT_TRUE(BVJson::parse(text, document)) << text;
        return document;
    }

    void merge(const std::string& catalog) {
        app->updateDatabase(app->getFetchParser()->parse(json(catalog)));
    }
    tbx::PadsKit* kit(const std::string& id) const { return static_cast<tbx::PadsKit*>(db->getKit(id)); }

    // Joins the ids with spaces in list order, as in "b a", and writes "null" for a null record.
    template <typename Records>
    static std::string idsOf(const Records& records) {
        std::string ids;
        for (const auto& record : records)
            ids += (ids.empty() ? "" : " ") + (record ? record->getId() : "null");
        return ids;
    }

    // Declared before `app`, and therefore destroyed after it.
    support::TestServer server;
    engine::RefPtr<tbx::PadsAppManager> app;
    // Obtained from `app` in start, and null until then.
    tbx::DBManager* db = nullptr;
    tbx::PathResolver* paths = nullptr;
};
