#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "brenlib/Misc/BVString.h"

namespace ui {
class Component;
class Object;
}  // namespace ui

/// Texts in the user's language, by key, from "localization/<code>.json". The language is chosen at
/// start-up on the engine thread; afterwards any thread may read.
class BVLocalization {
public:
    using Transform = std::function<std::string(const std::string&)>;

    static BVLocalization* shared();

    /// Reads "config/localization.json" and loads the device's language. After a failure every text
    /// reads as its key.
    static bool initialize();
    /// An unsupported code stands for the default language.
    static bool loadLanguage(const std::string& code);

    /// The key itself when it has no translation.
    static std::string get(const std::string& key);
    /// With "{0}", "{1}", ... filled in.
    static std::string get(const std::string& key, const std::vector<std::string>& arguments);
    template <class... Rest>
    static std::string get(const std::string& key, const char* first, Rest... rest) {
        return BVString::captureStringArguments(get(key), first, rest...);
    }
    static std::string getUppercased(const std::string& key);

    /// These do nothing unless `path` names a child of the right kind.
    static void localizeTextField(ui::Component* component, const std::string& path, const std::string& key,
                                  const Transform& transform = {});
    static void localizeInputPlaceholder(ui::Component* component, const std::string& path,
                                         const std::string& key);
    static ui::Object* locateChild(ui::Component* component, const std::string& path);

    static const std::vector<std::string>& getSupportedLanguages();
    static const std::string& getCurrentLanguage();
    static const std::string& getDeviceLanguage();

private:
    BVLocalization() = default;

    std::string _defaultLanguage;
    std::string _currentLanguage;
    std::string _deviceLanguage;
    std::vector<std::string> _supportedLanguages;
    std::map<std::string, std::string> _translations;
};
