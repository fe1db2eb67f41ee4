/*
 * Checks how the language is chosen, how texts are looked up and filled in, and how they reach
 * text fields and input placeholders. The fixture lays down a configuration and three language
 * files as assets. startIn() then sets the wanted language and initializes, so a test can replace
 * the configuration first. A text that cannot be found shows as its own key.
 */
#include "brenlib/Managers/BVLocalization.h"
#include "engine/LaunchOptions.h"
#include "support/EngineTest.h"
#include "ui/Component.h"
#include "ui/Package.h"
#include "ui/TextInput.h"

namespace {

class LocalizationTest : public support::EngineTest {
protected:
    void SetUp() override {
        configure(R"({"supportedLanguages":["en","es","pt"],"defaultLanguage":"en"})");
        setAsset("localization/en.json", R"({"lesson":"Lesson {0} of {1}","play":"Play"})");
        setAsset("localization/es.json", R"({"lesson":"Lección {0} de {1}","count":3})");
        // Well-formed JSON, but an array where an object of texts is needed, so loading this
        // language has to fail.
        setAsset("localization/pt.json", R"(["broken"])");
    }
    static void configure(const std::string& json) { setAsset("config/localization.json", json); }
    static bool startIn(const std::string& language) {
        engine::LaunchOptions::shared().language = language;
        return BVLocalization::initialize();
    }
};

TEST_F(LocalizationTest, SpeaksTheLanguageOfTheDevice) {
    ASSERT_TRUE(startIn("es"));
    EXPECT_EQ(BVLocalization::getCurrentLanguage(), "es");
    EXPECT_EQ(BVLocalization::get("lesson", "2", "8", nullptr), "Lección 2 de 8");
    // A placeholder without an argument stays as it is: with "2" alone, {0} is filled and {1}
    // remains.
    EXPECT_EQ(BVLocalization::get("lesson", std::vector<std::string>{"2"}), "Lección 2 de {1}");
    // The Spanish file lacks this key, and the English text does not stand in for it. A value that
    // is not a text, like the number under "count", counts as missing too.
    EXPECT_EQ(BVLocalization::get("play"), "play");
    EXPECT_EQ(BVLocalization::get("count"), "count");
}

TEST_F(LocalizationTest, FallsBackToTheDefaultAndKeepsItsTextsWhenAFileIsBroken) {
    ASSERT_TRUE(startIn("fr"));
    EXPECT_EQ(BVLocalization::getDeviceLanguage(), "fr");
    EXPECT_EQ(BVLocalization::getCurrentLanguage(), "en");
    // The failed load must not drop the texts already in place, so the English "Play" is still
    // found afterwards.
    EXPECT_FALSE(BVLocalization::loadLanguage("pt"));
    EXPECT_EQ(BVLocalization::get("play"), "Play");
}

TEST_F(LocalizationTest, ABadConfigurationLeavesTheKeysShowing) {
    // In turn: empty, cut short, not an object, no supported languages, no default, a default that
    // differs in case from the supported one, and a test language that is not supported.
    for (const char* json :
         {"", "{", "[]", R"({"supportedLanguages":[],"defaultLanguage":"en"})",
          R"({"supportedLanguages":["en"]})", R"({"supportedLanguages":["en"],"defaultLanguage":"EN"})",
          R"({"supportedLanguages":["en"],"defaultLanguage":"en","testLanguage":"es"})"}) {
        configure(json);
        EXPECT_FALSE(startIn("en")) << json;
        EXPECT_EQ(BVLocalization::get("play"), "play");
    }
}

TEST_F(LocalizationTest, TranslatesOnlyChildrenOfTheRightKind) {
    ASSERT_TRUE(startIn("en"));
    setAsset("Form.fui", R"(<package><component name="Main" size="200,100">
        <group name="card"><text name="title" text="untouched"/></group>
        <input name="take"/>
    </component></package>)");
    ASSERT_TRUE(ui::Package::add("Form"));
    auto* view = ui::Package::create<ui::Component>("Form", "Main");

    // Four calls that must change nothing: no view, no such child, a group where a text is needed,
    // and a text where an input is needed.
    BVLocalization::localizeTextField(nullptr, "card.title", "play");
    BVLocalization::localizeTextField(view, "missing", "play");
    BVLocalization::localizeTextField(view, "card", "play");
    BVLocalization::localizeInputPlaceholder(view, "card.title", "play");
    EXPECT_EQ(view->getChild("card.title")->getText(), "untouched");

    // The last argument reworks the translated text before it is set, which turns "Play" into
    // "Play!".
    BVLocalization::localizeTextField(view, "card.title", "play",
                                      [](const auto& text) { return text + "!"; });
    BVLocalization::localizeInputPlaceholder(view, "take", "play");
    EXPECT_EQ(view->getChild("card.title")->getText(), "Play!");
    EXPECT_EQ(view->getChild<ui::TextInput>("take")->getPlaceholder(), "Play");
}

}  // namespace
