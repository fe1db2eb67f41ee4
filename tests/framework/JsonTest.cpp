/*
 * Covers the JSON helpers on top of rapidjson: typed getters with fallbacks, lookup by path,
 * building and saving documents, and the refusal of text that is malformed or nested too deeply.
 * Most checks start from parsed(), which records a failure if the text is refused, so a bare call
 * to it is a check in itself.
 */
#include <cmath>

#include "brenlib/Misc/BVJson.h"
#include "support/EngineTest.h"

namespace {

using JsonTest = support::EngineTest;

rapidjson::Document parsed(const std::string& text) {
    rapidjson::Document document;
    EXPECT_TRUE(BVJson::parse(text, document)) << text;
    return document;
}

TEST_F(JsonTest, GettersFallBackRatherThanConvert) {
    const auto json = parsed(R"({"whole":3,"real":3.0,"big":4294967295,"text":"7","yes":true,"none":null,
                                 "size":"1280;720","mixed":[1,"2",3.5,4],"whole":9})");
    // The key "whole" occurs twice in the text, and the first one, 3, is found rather than the 9.
    EXPECT_EQ(BVJson::getInt(json, "whole", -1), 3);
    // No value is converted to fit: 3.0 is not taken as an integer, and 4294967295 is too large
    // for an int, though getLong reads it below.
    for (const char* key : {"real", "big", "text", "yes", "none", "mixed", "missing"}) {
        EXPECT_EQ(BVJson::getInt(json, key, -1), -1) << key;
    }
    EXPECT_EQ(BVJson::getLong(json, "big"), 4294967295);
    EXPECT_EQ(BVJson::getFloat(json, "whole"), 3.0f);
    EXPECT_EQ(BVJson::getString(json, "whole", "none"), "none");
    EXPECT_TRUE(BVJson::getBool(json, "whole", true));
    EXPECT_EQ(BVJson::getInt(json["mixed"], "whole", -1), -1);
    EXPECT_EQ(BVJson::getSize(json, "size", {}), (engine::Size{1280, 720}));
    EXPECT_EQ(BVJson::getSize(json, "text", {1, 2}), (engine::Size{1, 2}));

    // Elements of another kind are skipped without failing the whole list. The integers of
    // [1,"2",3.5,4] are 1 and 4, while the float list takes all three numbers.
    EXPECT_EQ(BVJson::getIntVector(json, "mixed"), (std::vector{1, 4}));
    EXPECT_EQ(BVJson::getFloatVector(json, "mixed"), (std::vector{1.0f, 3.5f, 4.0f}));
    EXPECT_EQ(BVJson::getStringVector(json, "mixed"), std::vector<std::string>{"2"});
    EXPECT_TRUE(BVJson::getIntVector(json, "none").empty());

    // A null passes for an object and for an array here, unlike an array asked for as an object.
    EXPECT_TRUE(BVJson::hasObject(json, "none") && BVJson::hasArray(json, "none"));
    EXPECT_FALSE(BVJson::hasObject(json, "mixed") || BVJson::exists(json["mixed"], "whole"));
}

TEST_F(JsonTest, FollowsPathsThroughObjectsAndArrays) {
    const auto json = parsed(R"({"a":[{"b":1}]})");
    // Empty segments do not break a path, and "0.5" still finds element 0. The failing paths leave
    // the one-element array, index it with a word, or go below a number.
    for (const char* path : {"", "/", "a/0/b", "a//0", "a/0.5"})
        EXPECT_TRUE(BVJson::existsPath(json, path)) << path;
    for (const char* path : {"b", "a/1", "a/-1", "a/x", "a/0/b/c"})
        EXPECT_FALSE(BVJson::existsPath(json, path)) << path;
}

TEST_F(JsonTest, WhatIsBuiltOwnsItsTextsAndSurvivesAFile) {
    auto json = BVJson::document();
    auto list = BVJson::array();
    // The length 2 keeps "xx" of the 40 letters. The string dies at the end of this statement, so
    // the document has to hold a copy.
    BVJson::append(json, list, std::string(40, 'x').c_str(), 2u);
    BVJson::append(json, list, 5000000000LL);
    BVJson::append(json, list, BVJson::object());
    BVJson::set(json, std::string("a key too long to be kept inline"), std::string("bumbo é \"grave\""));
    BVJson::set(json, "list", list);
    BVJson::set(json, "gain", 0.5f);
    // Setting a key again adds a second member instead of replacing the first, and a value that is
    // not a number comes out as null.
    BVJson::set(json, "gain", std::nanf(""));
    BVJson::set(json, "on", true);
    // Setting a value moves it into the document and leaves the source null.
    EXPECT_TRUE(list.IsNull());

    ASSERT_TRUE(BVJson::save(json, writablePath("built.json")));
    rapidjson::Document loaded;
    ASSERT_TRUE(BVJson::parseFile(writablePath("built.json"), loaded));
    EXPECT_EQ(BVJson::toString(loaded), R"({"a key too long to be kept inline":"bumbo é \"grave\"",)"
                                        R"("list":["xx",5000000000,{}],"gain":0.5,"gain":null,"on":true})");
    EXPECT_EQ(BVJson::toString(parsed(R"({"a":1})"), true), "{\n    \"a\": 1\n}");
}

TEST_F(JsonTest, RefusesBrokenAndBottomlessText) {
    constexpr int kDepth = 500'000;
    std::string objects;
    // Each key holds a bracket and an escaped quote. A depth count that looked inside strings
    // would see one closing for every opening and miss the nesting.
    for (int i = 0; i < kDepth; ++i) objects += R"({"]\"":)";
    for (const std::string& text : {std::string(), std::string("{\"a\":"), std::string("{} x"), objects,
                                    std::string(kDepth, '[') + std::string(kDepth, ']')}) {
        rapidjson::Document json;
        EXPECT_FALSE(BVJson::parse(text, json)) << text.substr(0, 20);
    }
    rapidjson::Document missing;
    EXPECT_FALSE(BVJson::parseFile("config/missing.json", missing));

    parsed("\xEF\xBB\xBF{}");
    // Half a million brackets within a string are plain text and must not count as depth.
    parsed("[\"" + std::string(kDepth, '[') + "\"]");
}

}  // namespace
