/*
 * Gives the recorder and test-lab suites a common fixture that writes the app's configuration,
 * sets the token, parses JSON and names the file where the demo service keeps its test.
 */
#pragma once

#include <cstdlib>

#include "brenlib/Misc/BVJson.h"
#include "support/ProductTest.h"

class RecorderTest : public support::ProductTest {
protected:
    static constexpr const char* kToken = "header.claims.signature";

    /// Before the Java side starts, which reads its environment once.
    static void setToken(const char* token) { setenv("ZEMBRAK_TEST_LAB_TOKEN", token, 1); }

    // The action is pasted into the JSON unescaped, so it must not contain quotes or backslashes.
    static void configure(const std::string& action, int scenario = 7) {
        setAsset("config/app.json", R"({"resolution": "1280;720", "fairygui": true, "test_config": {
            "project_name": "demo", "action": ")" +
                                        action + R"(", "scenario": )" + std::to_string(scenario) + "}}");
    }

    static rapidjson::Document parsed(const std::string& json) {
        rapidjson::Document document;
        EXPECT_TRUE(BVJson::parse(json, document)) << json;
        return document;
    }

    // Fits the defaults of configure: project demo and scenario 7.
    std::string storedTestPath() const { return dataPath("test-lab/demo/7.json"); }
};
