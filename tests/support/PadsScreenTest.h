#pragma once

#include <string>
#include <vector>

#include "Components/Drums/TBXDrumIds.h"
#include "Controllers/TBXScreenPadsController.h"
#include "Scenes/TBXScreenPadsScene.h"
#include "support/Drums.h"
#include "support/ProductTest.h"

namespace support {

/// The whole app on its pads screen, with the kits, tracks and skins that it ships.
class PadsScreenTest : public ProductTest {
protected:
    using Texts = std::vector<std::string>;

    static constexpr char kStudio[] = "dP9aclVGZoCOWFFeuGhk";
    static constexpr char kArena[] = "lcdHIXNgwERhEieBwjt7";

    /// Returns when the selected kit can be played. `prepare` runs before the screen is built.
    void open(Texts options = {}, const std::function<void()>& prepare = {});
    void waitForKit();
    /// As the side menu does.
    static void pick(tbx::PadsKit* kit, bool withTrackAndSkin);

    static tbx::ScreenPadsScene& scene() { return *scenes().getScene<tbx::ScreenPadsScene>(); }
    static tbx::ScreenPadsController& controller() { return *scene().getController(); }
    static tbx::PadsKit* kit(const std::string& id);
    static tbx::PathResolver& paths() { return *app().getPathResolver(); }
    static int page(const std::string& controller) { return runningScene()->getView()->getPage(controller); }
    static std::string text(const std::string& path) { return find(path)->getText(); }

    /// By `DrumId`.
    static engine::Vec2 pointOn(int drum);
    static std::string samplePath(const std::string& kitId, int drum);
    /// Strikes the drum, and gives how loud that kit's sample for `sampleOf` is in what follows: 1 as
    /// sampled, and 0 when something else sounds, or nothing. Leaves silence.
    float gainOfHit(int drum, const std::string& kitId = kStudio, int sampleOf = 0);

    /// Opens the options panel and taps one of its children.
    void chooseOption(const std::string& child);
    /// One parameter of each analytics event of that name.
    Texts reported(const std::string& event, const std::string& parameter = "") const;
};

}  // namespace support
