/*
 * Drives the pads screen and judges by ear which sample a drum plays. open launches the app
 * straight onto the screen and waits for the kit; tests then strike drums, choose options and read
 * the reported analytics. gainOfHit renders the sound after a press and looks for the kit's sample
 * file in it.
 */
#include "support/PadsScreenTest.h"

#include <algorithm>
#include <cmath>

#include "Audio/TBXPadsInstrument.h"
#include "Events/TBXEvents.h"
#include "Manager/Components/TBXDrumsManager.h"

namespace support {
namespace {

/// What is compared of a sample: past the voice's attack, and before the shortest drums have died.
constexpr int kFirstFrame = 300;
constexpr int kLastFrame = 3000;
// A hit may begin this many frames into the mix, so gainOfHit has to pull kLatestStart +
// kLastFrame frames for the last start to stay in range.
constexpr int kLatestStart = 400;
constexpr double kLikeness = 0.99;

// Slides the sample along the mix and takes the first start where their normalised correlation
// exceeds kLikeness. That measure ignores loudness, so a mix at half volume still matches and
// gives a gain of 0.5. Silence makes both sides of the test 0, which the strict comparison
// refuses.
float gainIn(const Sound& mix, const Sound& sample) {
    for (int start = 0; start <= kLatestStart; ++start) {
        double both = 0, ofMix = 0, ofSample = 0;
        for (int frame = kFirstFrame; frame < std::min(kLastFrame, sample.frames()); ++frame) {
            const double heard = mix.left()[start + frame], sampled = sample.left()[frame];
            both += heard * sampled;
            ofMix += heard * heard;
            ofSample += sampled * sampled;
        }
        if (both > kLikeness * std::sqrt(ofMix * ofSample))
            return static_cast<float>(std::sqrt(ofMix / ofSample));
    }
    return 0;
}

}  // namespace

void PadsScreenTest::open(Texts options, const std::function<void()>& prepare) {
    const auto route = [&] {
        // Runs inside the route, when the app is already launched but its pads scene is not yet
        // built.
        if (prepare) prepare();
        return scenes().goToPadsScene(true);
    };
    launchAt(route, std::move(options));
    waitForKit();
}

void PadsScreenTest::waitForKit() {
    if (!waitUntil([] { return !controller().isBusy() && scene().isReady(); }))
        throw std::runtime_error("the kit never opened");
}

void PadsScreenTest::pick(tbx::PadsKit* kit, bool withTrackAndSkin) {
    BVEventBus::shared()->post(
        tbx::Event::KitSelectedConfirmed{kit, true, withTrackAndSkin, withTrackAndSkin});
}

tbx::PadsKit* PadsScreenTest::kit(const std::string& id) {
    return static_cast<tbx::PadsKit*>(app().getDatabase()->getKit(id));
}

engine::Vec2 PadsScreenTest::pointOn(int drum) {
    // Drum ids count from 1 and the names from 0.
    return pointOnDrum(find(std::string("SkinContainer.") + tbx::kDrumNames.at(drum - 1)));
}

std::string PadsScreenTest::samplePath(const std::string& kitId, int drum) {
    return app().getPads(kit(kitId)).at(drum - 1)->getFilePath();
}

float PadsScreenTest::gainOfHit(int drum, const std::string& kitId, int sampleOf) {
    const auto silence = [] {
        // Stops the voices, then pulls a little sound so that their remains don't end up in the
        // next measurement.
        controller().getDrumsManager()->getPadsInstrument()->stopAll();
        Sound::pullSeconds(0.05);
    };
    const Sound sample = Sound::read(samplePath(kitId, sampleOf ? sampleOf : drum));
    silence();
    press(pointOn(drum));
    const Sound mix = Sound::pull(kLatestStart + kLastFrame);
    release(pointOn(drum));
    silence();
    return gainIn(mix, sample);
}

void PadsScreenTest::chooseOption(const std::string& child) {
    // Page 0 is the closed panel; btnMore is tapped only then.
    if (page("morePlayer") == 0) tap("btnMore");
    advance(0.3f);
    tap("componentModalMore." + child);
    advance(0.3f);
}

PadsScreenTest::Texts PadsScreenTest::reported(const std::string& event, const std::string& parameter) const {
    Texts values;
    // A missing parameter yields an empty string, so there is one value for each event and the
    // size counts the events.
    for (auto& entry : journal().find("analytics", event)) values.push_back(entry.params[parameter]);
    return values;
}

}  // namespace support
