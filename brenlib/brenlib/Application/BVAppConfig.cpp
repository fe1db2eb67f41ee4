/*
 * Turns the application's JSON settings into typed fields, with fallbacks for what the file leaves
 * out. The order in init matters in one place: whether FairyGUI is used must be known before the
 * Cocos flag and the resolution policy are worked out.
 */
#include "brenlib/Application/BVAppConfig.h"

#include "brenlib/Misc/BVJson.h"
#include "engine/Director.h"

using engine::ResolutionPolicy;

namespace {

constexpr std::pair<std::string_view, ResolutionPolicy> kPolicies[] = {
    {"exact_fit", ResolutionPolicy::ExactFit},     {"no_border", ResolutionPolicy::NoBorder},
    {"show_all", ResolutionPolicy::ShowAll},       {"fixed_height", ResolutionPolicy::FixedHeight},
    {"fixed_width", ResolutionPolicy::FixedWidth},
};

// "show_all" gives ShowAll whatever the toolkit. An empty text gives FixedHeight with FairyGUI and
// NoBorder without it, while an unknown name gives NoBorder in both cases.
ResolutionPolicy readPolicy(const std::string& text, bool usesFairyGUI) {
    for (const auto& [name, policy] : kPolicies) {
        if (name == text) return policy;
    }
    return text.empty() && usesFairyGUI ? ResolutionPolicy::FixedHeight : ResolutionPolicy::NoBorder;
}

// An empty string in the file counts as a missing one.
std::string textOr(const BVJson::Value& json, std::string_view key, const char* whenEmpty) {
    const std::string text = BVJson::getString(json, key);
    return text.empty() ? whenEmpty : text;
}

}  // namespace

BVAppConfig* BVAppConfig::create(const rapidjson::Value& json) {
    return engine::create<BVAppConfig>(json);
}

bool BVAppConfig::init(const rapidjson::Value& json) {
    _title = textOr(json, "title", "Brenvik Application");
    _designResolution = BVJson::getSize(json, "resolution", {});
    // Without a resolution in the file, the design takes the window's size in pixels.
    if (_designResolution == engine::Size{})
        _designResolution = engine::Director::shared().getWinSizeInPixels();
    _contentScaleFactor = BVJson::getFloat(json, "scale_factor");
    _usesFairyGUI = BVJson::getBool(json, "fairygui");
    // The key "cocos" matters only when "fairygui" is true; otherwise Cocos is on regardless.
    _usesCocos = !_usesFairyGUI || BVJson::getBool(json, "cocos");
    _resolutionPolicy = readPolicy(BVJson::getString(json, "resolution_policy"), _usesFairyGUI);
    _imagesPath = textOr(json, "imagesPath", "ui");

    const BVJson::Value& test = BVJson::getObject(json, "test_config");
    testProjectName = BVJson::getString(test, "project_name");
    testAction = BVJson::getString(test, "action");
    testScenario = BVJson::getInt(test, "scenario");
    return true;
}
