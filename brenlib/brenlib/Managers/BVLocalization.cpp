#include "brenlib/Managers/BVLocalization.h"

#include <algorithm>

#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVFile.h"
#include "brenlib/Misc/BVJson.h"
#include "engine/Application.h"
#include "ui/Component.h"
#include "ui/TextInput.h"

namespace {

constexpr const char* kTag = "BVLocalization";
constexpr const char* kConfigPath = "config/localization.json";

bool fail(const std::string& message) {
    BVDebug::error(kTag, message);
    return false;
}

bool isAmong(const std::string& code, const std::vector<std::string>& codes) {
    return std::ranges::find(codes, code) != codes.end();
}

}  // namespace

BVLocalization* BVLocalization::shared() {
    static auto* const instance = new BVLocalization;
    return instance;
}

bool BVLocalization::initialize() {
    BVLocalization& self = *shared();
    self._deviceLanguage = engine::Application::getCurrentLanguageCode();
    BVDebug::log(kTag, "Device language = " + self._deviceLanguage);

    if (!BVFile::exists(kConfigPath)) {
        return fail("Initialization failed because localization.json configuration file was not found.");
    }
    rapidjson::Document config;
    if (!BVJson::parseFile(kConfigPath, config)) return fail("Error while parsing config.json.");

    const std::vector<std::string> supported = BVJson::getStringVector(config, "supportedLanguages");
    const std::string defaultLanguage = BVJson::getString(config, "defaultLanguage");
    if (supported.empty()) return fail("Key supportedLanguages is required in JSON.");
    if (!isAmong(defaultLanguage, supported)) {
        return fail("Key defaultLanguage is required and must be one of supportedLanguages.");
    }
    if (!isAmong(BVJson::getString(config, "testLanguage", defaultLanguage), supported)) {
        return fail("Key testLanguage must be one of supportedLanguages.");
    }

    self._supportedLanguages = supported;
    self._defaultLanguage = defaultLanguage;
    return loadLanguage(self._deviceLanguage);
}

bool BVLocalization::loadLanguage(const std::string& code) {
    BVLocalization& self = *shared();
    if (isAmong(code, self._supportedLanguages)) {
        self._currentLanguage = code;
    } else {
        BVDebug::warn(kTag,
                      "Language " + code + " was not found. Loading " + self._defaultLanguage + " instead.");
        self._currentLanguage = self._defaultLanguage;
    }

    const std::string path = "localization/" + self._currentLanguage + ".json";
    rapidjson::Document file;
    if (!BVJson::parseFile(path, file) || !file.IsObject()) return fail("Could no load file: " + path);

    self._translations.clear();
    for (const auto& [key, text] : file.GetObject()) {
        if (text.IsString()) self._translations[key.GetString()] = text.GetString();
    }
    BVDebug::log(kTag, std::to_string(self._translations.size()) + " keys were loaded for language " +
                           self._currentLanguage);
    return true;
}

std::string BVLocalization::get(const std::string& key) {
    const auto& translations = shared()->_translations;
    const auto found = translations.find(key);
    return found == translations.end() ? key : found->second;
}

std::string BVLocalization::get(const std::string& key, const std::vector<std::string>& arguments) {
    return BVString::captureStringArguments(get(key), arguments);
}

std::string BVLocalization::getUppercased(const std::string& key) {
    return BVString::uppercased(get(key));
}

void BVLocalization::localizeTextField(ui::Component* component, const std::string& path,
                                       const std::string& key, const Transform& transform) {
    if (auto* field = dynamic_cast<ui::Text*>(locateChild(component, path))) {
        field->setText(transform ? transform(get(key)) : get(key));
    }
}

void BVLocalization::localizeInputPlaceholder(ui::Component* component, const std::string& path,
                                              const std::string& key) {
    if (auto* input = dynamic_cast<ui::TextInput*>(locateChild(component, path)))
        input->setPlaceholder(get(key));
}

ui::Object* BVLocalization::locateChild(ui::Component* component, const std::string& path) {
    return component ? component->getChild(path) : nullptr;
}

const std::vector<std::string>& BVLocalization::getSupportedLanguages() {
    return shared()->_supportedLanguages;
}

const std::string& BVLocalization::getCurrentLanguage() {
    return shared()->_currentLanguage;
}

const std::string& BVLocalization::getDeviceLanguage() {
    return shared()->_deviceLanguage;
}
