/*
 * Prepares the GDPR screen by binding two parts of its text component to the privacy policy and
 * the terms of service. A tap on either opens the link outside the app.
 */
#include "Scenes/Settings/TBXGdprScreenSceneSettings.h"

#include "brenlib/Fairy/BVFairyComponent.h"
#include "brenlib/Misc/BVExternalLink.h"
#include "engine/Application.h"

namespace tbx {
namespace {

// The item is captured by value, because the callback runs long after this function has returned.
ui::EventCallback opensLink(BVExternalLink::Item item) {
    return [item](ui::Event&) { engine::Application::openURL(BVExternalLink::getGlobalLink(item)); };
}

}  // namespace

std::unique_ptr<BVBaseSceneParams> GdprScreenSceneSettings::setupParams() {
    auto params = std::make_unique<GdprScreenParams>();
    registerCustomComponents(params->customComponents);
    return params;
}

void GdprScreenSceneSettings::registerCustomComponents(BVBaseScene::CustomComponents& components) {
    addComponent<BVFairyComponent, BVFairyComponentParams>(
        components, "ui://GdprScreen/componentText", [](auto& p) {
            p.clickBindings = {{"n9", opensLink(BVExternalLink::PrivacyPolicy)},
                               {"n12", opensLink(BVExternalLink::TermsOfService)}};
        });
}

}  // namespace tbx
