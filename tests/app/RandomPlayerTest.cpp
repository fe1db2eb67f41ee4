// A seeded player who does anything that fingers can, from the splash on, against an unreliable service.

#include <algorithm>
#include <array>
#include <iostream>
#include <map>
#include <random>
#include <set>

#include "Components/Classes/TBXMetronomeComponent.h"
#include "Components/Drums/TBXDrumComponent.h"
#include "Components/Drums/TBXDrumIds.h"
#include "Components/TBXInternetComponent.h"
#include "Components/TBXLoad.h"
#include "Controllers/TBXScreenPadsController.h"
#include "Scenes/TBXClassScene.h"
#include "Scenes/TBXScreenPadsScene.h"
#include "app/LongRun.h"
#include "app/UnreliableService.h"
#include "engine/Director.h"
#include "support/Drummer.h"
#include "support/Drums.h"
#include "ui/Button.h"
#include "ui/List.h"
#include "ui/Slider.h"
#include "ui/TextInput.h"

using engine::Director;
using engine::Vec2;
using support::Sound;
using Phase = engine::TouchEvent::Phase;

namespace {

const std::set<std::string> kScreens{"ScreenPads",   "SaveRecording", "ScreenLessons",   "Menu",
                                     "MenuSettings", "MenuLessons",   "MenuMoreLessons", "MenuTracks",
                                     "MenuUserFiles"};

constexpr int kFingers = 4;
constexpr int kActionsBetweenChecks = 400;
/// A short run goes on until it has seen every screen, but not for longer than this.
constexpr int kMostActionsToSeeAll = 40'000;
/// Longer than any run of a shipped lesson, in frames.
constexpr int kMostFramesOfARun = 3 * 60 * 60;
constexpr float kLongFrame = 0.1f;
/// What a lesson at rest offers on the way to a play run: tap to start, play after a listen run, and back to
/// the lesson from the pause.
constexpr std::array kWaysIntoARun{"classManager.background", "classManager.n25.n2",
                                   "pauseComponent.n19.n76"};

struct Audio {
    const char* backEnd;
    /// The audio thread runs by itself, as it does for a user, and the player pulls no sound.
    bool realTime;
};

void PrintTo(const Audio& audio, std::ostream* out) {
    *out << audio.backEnd << (audio.realTime ? "InRealTime" : "");
}

class RandomPlayerTest : public support::Drummer, public testing::WithParamInterface<Audio> {
protected:
    void play() {
        start();
        const int wanted = runSetting("ZEMBRAK_ACTIONS", 1200);
        while (_actions < wanted || (!sawEveryScreen() && _actions < kMostActionsToSeeAll)) {
            act();
            ASSERT_FALSE(Director::shared().hasEnded()) << "the app has closed itself";
            if (++_actions % kActionsBetweenChecks == 0) {
                ASSERT_NO_FATAL_FAILURE(checkThatNothingHangs())
                    << "after " << _actions << " actions, on " << screens();
            }
        }
        report();
        EXPECT_TRUE(sawEveryScreen());
    }

private:
    /// Points at which a finger lands on something that reacts, by its path. The rows of a list share theirs,
    /// and so do the drums, which would else take most of the touches.
    using Targets = std::map<std::string, std::vector<Vec2>>;

    struct Action {
        const char* name;
        int weight;
        std::function<void()> run;
    };

    const std::vector<Action> _repertoire{
        {"tap", 100, [this] { tapWith(anyFinger(), aim()); }},
        {"tap two at once", 12, [this] { tapTwo(); }},
        {"tap twice", 6, [this] { tapTwice(); }},
        {"put a finger down", 10, [this] { move(Phase::Began, anyFinger(), aim()); }},
        {"slide a finger", 10, [this] { move(Phase::Moved, anyFinger(), anywhere()); }},
        {"lift the fingers", 10, [this] { liftFingers(oneIn(5) ? Phase::Cancelled : Phase::Ended); }},
        {"swipe", 24, [this] { swipe(); }},
        {"hold", 3, [this] { hold(); }},
        {"back", 5, [this] { goBack(); }},
        {"type", 2,
         [this] {
             type(pick<std::string>({"a", "é", "🥁", "/", "..", " ", std::string(90, 'w')}));
         }},
        {"erase", 1, [this] { pressKey(engine::KeyCode::Backspace); }},
        {"leave and return", 3, [this] { leaveAndReturn(); }},
        {"wait", 16, [this] { wait(); }},
        {"long frame", 5,
         [this] {
             step(pick({0.3f, 1.0f, 4.0f, 30.0f}));
         }},
        {"practise", 6, [this] { practise(); }},
        {"play a run well", 6, [this] { playWell(); }},
        {"draw", 3, [] { capture(); }},
        {"open the menu", 16, [this] { openMenu(); }},
        {"sit out a load", 30, [this] { sitOutLoad(); }},
        {"end the stalls", 6, [this] { _service.endStalls(); }},
    };

    void start() {
        useAudioBackEnd(GetParam().backEnd);
        if (GetParam().realTime) useRealTimeAudio();
        writeFile(dataPath("music/Tone.wav"), Sound::tone(440, 2).toWav());
        writeFile(dataPath("music/Broken.mp3"), "no music");
        _service.setFaultPercent(25);
        const auto remote = [this](const std::string& key, const std::vector<std::string>& values) {
            return key + "=" + values[_random() % values.size()];
        };
        launch({"--service", _service.address(), "--size", pick({"640x360", "800x360", "512x384"}),
                "--remote", remote("first_open_mode", {"guide", "class", "freestyle"}), "--remote",
                remote("static_mode_continuous", {"true", "false"}), "--remote",
                remote("show_kits_on_menu_first", {"true", "false"})});
        // Few of this player's lessons are passed, and the later ones have the backing tracks.
        for (tbx::DrumClass* pack : app().getDatabase()->getLessons()) {
            const int passed = pick({0, pack->getNumberOfClasses() - 1, pack->getNumberOfClasses()});
            for (int lesson = 0; lesson < passed; ++lesson) app().scoreDrumLesson(pack, lesson, 80);
            app().unlockDrumLesson(pack, passed);
        }
    }

    void act() {
        std::vector<int> weights;
        for (const Action& action : _repertoire) weights.push_back(action.weight);
        const Action& action =
            _repertoire[std::discrete_distribution(weights.begin(), weights.end())(_random)];
        trace(action.name);
        action.run();
        // Not always: several touches can arrive between two frames.
        if (!oneIn(4)) frame();
        ++_actionsOn[screen()];
    }

    void frame(float seconds = kFrame) {
        if (!GetParam().realTime) Sound::pull(256);
        step(seconds);
    }

    // Chance.

    bool oneIn(unsigned n) { return _random() % n == 0; }
    float upTo(float most) { return std::uniform_real_distribution<float>(0, most)(_random); }
    int anyFinger() { return _random() % kFingers; }
    template <class T>
    T pick(std::initializer_list<T> choices) {
        return choices.begin()[_random() % choices.size()];
    }
    Vec2 anywhere() {
        const engine::Size size = Director::shared().getWinSize();
        return {upTo(size.width), upTo(size.height)};
    }
    Vec2 anywhereOn(const ui::Object* object) {
        return object->localToGlobal({upTo(object->getWidth()), upTo(object->getHeight())});
    }

    // Aiming.

    /// "none" for the maker's splash, and for a scene that is closed but shows until the next frame.
    static std::string screen() {
        for (const auto& [scene, name] : scenes().getScenes()) {
            if (scene == runningScene()) return name;
        }
        return "none";
    }

    static bool reacts(ui::Object* object) {
        return object->hasListener(ui::EventType::Click) || object->hasListener(ui::EventType::TouchBegin) ||
               object->hasListener(ui::EventType::TouchEnd) || dynamic_cast<ui::Button*>(object) ||
               dynamic_cast<ui::Slider*>(object) || dynamic_cast<ui::TextInput*>(object) ||
               dynamic_cast<ui::List*>(object->getParent());
    }

    static bool landsOn(Vec2 point, const ui::Object* object) {
        const engine::Size size = Director::shared().getWinSize();
        if (!engine::Rect{0, 0, size.width, size.height}.contains(point)) return false;
        ui::Object* touched = object->getRoot()->getObjectAt(point);
        while (touched && touched != object) touched = touched->getParent();
        return touched;
    }

    void collectTargets(ui::Object* object, std::string name, Targets& targets) {
        if (!object->isShown() || !object->isTouchable()) return;
        const bool isDrum = dynamic_cast<tbx::DrumComponent*>(object);
        if (!object->getName().empty()) name += "." + (isDrum ? "drum" : object->getName());
        if (reacts(object)) {
            const Vec2 point = anywhereOn(object);
            if (landsOn(point, object)) targets[name].push_back(point);
        }
        if (auto* component = dynamic_cast<ui::Component*>(object)) {
            for (ui::Object* child : component->getChildren()) collectTargets(child, name, targets);
        }
    }

    /// Often at what has been touched least, which leads into every corner of the app.
    Vec2 aim() {
        Targets targets;
        if (runningScene()) collectTargets(runningScene()->getGRoot(), screen(), targets);
        if (targets.empty() || oneIn(20)) return anywhere();
        const auto touches = [this](const auto& target) { return _touches[target.first]; };
        const auto& [name, points] = oneIn(3) ? *std::ranges::min_element(targets, {}, touches)
                                              : *std::next(targets.begin(), _random() % targets.size());
        ++_touches[name];
        trace("  " + name);
        return points[_random() % points.size()];
    }

    // The actions.

    /// Keeps to what a touch screen sends: a finger moves and ends only after it has begun.
    void move(Phase phase, int finger, Vec2 point) {
        if (phase == Phase::Began && _down.contains(finger)) touch(Phase::Ended, _down[finger], finger);
        if (phase != Phase::Began && !_down.erase(finger)) return;
        if (phase == Phase::Began || phase == Phase::Moved) _down[finger] = point;
        touch(phase, point, finger);
    }

    void liftFingers(Phase phase = Phase::Ended) {
        for (const auto& [finger, point] : std::exchange(_down, {})) touch(phase, point, finger);
    }

    void tapWith(int finger, Vec2 point) {
        move(Phase::Began, finger, point);
        move(Phase::Ended, finger, point);
    }

    void tapTwo() {
        move(Phase::Began, 0, aim());
        move(Phase::Began, 1, aim());
        liftFingers();
    }

    void tapTwice() {
        const Vec2 point = aim();
        tapWith(0, point);
        if (oneIn(2)) frame();
        tapWith(0, point);
    }

    void swipe() {
        constexpr int kSteps = 4;
        const int finger = anyFinger();
        const Vec2 from = aim(), to = anywhere();
        move(Phase::Began, finger, from);
        for (int i = 1; i <= kSteps; ++i) {
            frame();
            move(Phase::Moved, finger, from + (to - from) * (1.0f * i / kSteps));
        }
        move(Phase::Ended, finger, to);
    }

    void hold() {
        move(Phase::Began, anyFinger(), aim());
        frame(1);
    }

    /// Not on the splashes or the consent screen, where the key leaves the app.
    void goBack() {
        if (kScreens.contains(screen()) && runningScene() == scenes().getScenes().back().first) pressBack();
    }

    void leaveAndReturn() {
        enterBackground();
        if (oneIn(2)) _service.endStalls();
        tapWith(anyFinger(), anywhere());
        step();
        enterForeground();
    }

    void wait() {
        for (int frames = 0; frames < 5; ++frames) frame(kLongFrame);
    }

    /// All other screens lie behind this one button.
    void openMenu() {
        if (runningScene<tbx::ScreenPadsScene>()) tapWith(anyFinger(), centerOf("btnMenu"));
    }

    /// The player is far quicker than any download, and would spend most actions on overlays.
    void sitOutLoad() {
        const auto hasEnded = [this] {
            _service.endStalls();
            return !overlay<tbx::Load>();
        };
        if (!waitUntil(hasEnded)) throw std::runtime_error("the overlay stays on " + screens());
    }

    static bool isLessonOpen() {
        const auto* scene = runningScene<tbx::ClassesScene>();
        return scene && scene->getClassManager() && !scene->isLoading();
    }

    static bool isInLesson() { return isLessonOpen() && state() != State::Idle; }

    static bool countsIn() { return state() == State::CountingDown || state() == State::WaitingForBeat; }

    void hitDrum(const char* name) {
        const ui::Object* drum = runningScene()->getView()->getChild(std::string("drumsLoader.") + name);
        if (drum && landsOn(support::pointOnDrum(drum), drum)) tapWith(0, support::pointOnDrum(drum));
    }

    /// A stretch of a lesson, on all drums at once. The beats come early: the metronome follows real time.
    void practise() {
        for (int beats = _random() % 200; beats > 0 && isInLesson(); --beats) {
            if (countsIn()) find<tbx::MetronomeComponent>("metronome")->beat();
            for (const char* name : tbx::kDrumNames) hitDrum(name);
            frame(0.25f);
        }
    }

    /// Play runs from wherever the lesson stands, with each step on its drum and in time. After a pass the
    /// player mostly goes on to the next lesson, and so reaches the end of the course.
    void playWell() {
        while (playARun() && isLessonOpen() && !oneIn(8) &&
               tapAnyOf(std::array{"classManager.endLesson.n25.n2"}))
            frame();
    }

    /// Up to the end of the lesson, whose buttons then answer. False when no run was played.
    bool playARun() {
        constexpr int kMostTaps = 4;
        bool played = false;
        for (int frames = 0, taps = 0; frames < kMostFramesOfARun && isLessonOpen(); ++frames) {
            if (state() == State::Idle && (++taps > kMostTaps || !tapAnyOf(kWaysIntoARun))) break;
            played |= state() != State::Idle;
            if (countsIn()) find<tbx::MetronomeComponent>("metronome")->beat();
            for (const auto& [pad, time] : dueSteps()) hitDrum(tbx::kDrumNames.at(pad - 1));
            frame(state() == State::Listening ? kLongFrame : kFrame);
        }
        if (!played) return false;
        for (float waited = 0; waited < kScoreCountSeconds; waited += kLongFrame) frame(kLongFrame);
        return true;
    }

    /// Taps the first of them that a finger can reach, somewhere: the drums lie over some of them.
    bool tapAnyOf(const auto& paths) {
        constexpr int kTries = 20;
        for (const char* path : paths) {
            const ui::Object* object = runningScene()->getView()->getChild(path);
            if (!object || !object->isShownOnStage()) continue;
            for (int tries = 0; tries < kTries; ++tries) {
                const Vec2 point = anywhereOn(object);
                if (landsOn(point, object)) {
                    trace(std::string("  ") + path);
                    tapWith(0, point);
                    return true;
                }
            }
        }
        return false;
    }

    /// The steps to hit now. The grid that waits on a column wants all of it, at whatever time.
    static Steps dueSteps() {
        const bool waits = state() == State::StaticWait;
        if (!waits && state() != State::Play && state() != State::DynamicPlay) return {};
        try {
            Steps steps = lessons().getCurrentSteps();
            // A lying service can put a step on a drum that is not there.
            std::erase_if(steps, [waits](const auto& step) {
                return step.pad < 1 || step.pad > std::ssize(tbx::kDrumNames) ||
                       (!waits && step.time > clock());
            });
            return steps;
        } catch (const std::out_of_range&) {
            return {};  // past the last column
        }
    }

    // The checks.

    template <class Overlay>
    static Overlay* overlay() {
        if (!runningScene()) return nullptr;
        for (ui::Object* child : runningScene()->getGRoot()->getChildren()) {
            if (auto* found = dynamic_cast<Overlay*>(child)) return found;
        }
        return nullptr;
    }

    /// Every overlay ends or can be closed, and the back key leads to the first screen or the pads.
    void checkThatNothingHangs() {
        trace("check");
        liftFingers();
        // Now and then the app's own time-outs must end the stalls, which takes real time.
        const bool helping = !oneIn(10);
        const auto isAtRest = [&] {
            if (helping) _service.endStalls();
            if (auto* popup = overlay<tbx::InternetComponent>()) popup->close();
            const auto* pads = runningScene<tbx::ScreenPadsScene>();
            return !overlay<tbx::Load>() && !overlay<tbx::InternetComponent>() &&
                   (!pads || (pads->isReady() && !pads->getController()->isBusy()));
        };
        ASSERT_TRUE(waitUntil(isAtRest)) << "an overlay stays, or the pads screen stays busy";

        const auto isAtHome = [&] {
            if (!isAtRest()) return false;
            if (runningScene<tbx::ScreenPadsScene>() || scenes().getScenes().size() <= 1) return true;
            goBack();
            return false;
        };
        ASSERT_TRUE(waitUntil(isAtHome)) << "the back key leads nowhere";
        step();
        if (!scenes().getScenes().empty()) {
            ASSERT_EQ(runningScene(), scenes().getScenes().back().first);
        }
        _service.setFaultPercent(pick({0, 25, 25, 70}));
    }

    bool sawEveryScreen() const {
        return std::ranges::all_of(kScreens, [this](const auto& name) { return _actionsOn.contains(name); });
    }

    void trace(const std::string& what) const {
        if (_tracing) std::cerr << _actions << " [" << screens() << "] " << what << '\n';
    }

    void report() const {
        std::cout << "Seed " << _seed << ": " << _actions << " actions, " << _touches.size() << " objects.";
        for (const auto& [name, actions] : _actionsOn) std::cout << ' ' << name << ' ' << actions;
        std::cout << std::endl;
    }

    const unsigned _seed = runSetting("ZEMBRAK_SEED", 1);
    const bool _tracing = runSetting("ZEMBRAK_TRACE", 0);
    std::mt19937 _random{_seed + 1000 * GetParam().realTime};
    UnreliableService _service{_seed};
    int _actions = 0;
    std::map<int, Vec2> _down;
    std::map<std::string, int> _touches;
    std::map<std::string, int> _actionsOn;
};

TEST_P(RandomPlayerTest, NothingCrashesOrHangs) {
    play();
}

INSTANTIATE_TEST_SUITE_P(, RandomPlayerTest,
                         testing::Values(Audio{"juce", false}, Audio{"dezedod", false}, Audio{"juce", true},
                                         Audio{"dezedod", true}),
                         testing::PrintToStringParamName());

}  // namespace
