/*
 * Declares the settings object for an app. The general settings are read-only once init has filled
 * them, while the test settings are public fields that other code can change.
 */
#pragma once

#include <rapidjson/fwd.h>

#include <string>

#include "engine/GLView.h"
#include "engine/Ref.h"

/// The parsed "config/app.json". Every key is optional.
class BVAppConfig : public engine::Ref {
public:
    static BVAppConfig* create(const rapidjson::Value& json);
    // Always returns true, as absent settings are replaced and not treated as errors.
    bool init(const rapidjson::Value& json);

    const std::string& getTitle() const { return _title; }
    float getContentScaleFactor() const { return _contentScaleFactor; }
    bool getUsesFairyGUI() const { return _usesFairyGUI; }
    /// Always true for an app without the UI toolkit.
    bool getUsesCocos() const { return _usesCocos; }
    // The window's size in pixels if the file gave no resolution.
    engine::Size getDesignResolution() const { return _designResolution; }
    const std::string& getImagesPath() const { return _imagesPath; }
    // Depends on the toolkit when the file names no policy: FixedHeight with FairyGUI, else
    // NoBorder.
    engine::ResolutionPolicy getResolutionPolicy() const { return _resolutionPolicy; }

    /// The UI test recorder's settings.
    std::string testProjectName;
    std::string testAction;
    int testScenario = 0;

private:
    std::string _title;
    float _contentScaleFactor = 0;
    bool _usesFairyGUI = false;
    bool _usesCocos = false;
    engine::Size _designResolution;
    std::string _imagesPath;
    engine::ResolutionPolicy _resolutionPolicy = engine::ResolutionPolicy::NoBorder;
};
