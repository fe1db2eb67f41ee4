#pragma once

#include <memory>
#include <set>

#include "Audio/TBXPadsInstrument.h"
#include "Manager/Components/TBXDrumsManager.h"
#include "Manager/TBX/TBXPadsAppManager.h"
#include "Model/TBXSkin.h"
#include "support/AppDriver.h"
#include "support/Sound.h"

/// A drums manager over the shipped skins, on a bare screen of the running app. Every pad of its kit is a
/// tone of its own, so the mix tells which drums sound, and how loud.
class DrumStage : public support::AppDriver {
protected:
    using Ids = std::set<int>;

    /// Lays a package of tests/pads/ui/ among the app's own.
    static void addPackage(const std::string& name);
    /// With rim shots switched on, so that every drum has a sound of its own.
    void open(std::vector<std::string> options = {});
    /// As a newly opened screen would.
    void replaceManager();
    /// Fifteen pads; the hi-hats share a choke group.
    engine::Vector<tbx::Pad> makePads() const;
    /// Whether the manager reported success.
    bool changeSkin(tbx::Skin* skin, bool deferred = false);

    static tbx::PadsAppManager& app() { return *tbx::PadsAppManager::shared(); }
    static tbx::Skin* skin(const std::string& id) { return app().getDatabase()->getSkin(id); }
    tbx::DrumComponent* drum(int id) const { return _manager->getItems().at(id); }
    void hit(int id);

    /// The drums that sound in the next moment.
    static Ids sounding();
    /// The same, after which they are all silenced.
    Ids heard();
    /// Hits the drum alone, and gives its amplitude.
    float loudnessOf(int id);
    void silence();

    ui::Component* _view = nullptr;
    std::unique_ptr<tbx::PadsInstrument> _instrument;
    std::shared_ptr<tbx::DrumsManager> _manager;
    engine::Vector<tbx::Pad> _pads;
};
