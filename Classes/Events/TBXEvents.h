#pragma once

#include "Model/TBXDrumClass.h"

class BVDeviceSound;

namespace tbx {

class PadsKit;
class RepositionableComponent;
class Skin;
class Track;
struct ExchangeItems;

/// What the screens tell one another over the event bus, always on the engine thread. Pointers are
/// borrowed for the length of the delivery: a listener that keeps one retains it.
namespace Event {

// Choices handed to the pads screen.

struct KitSelectedConfirmed {
    PadsKit* kit = nullptr;
    bool userChoice = false;
    bool withKitTrack = false;  ///< Open the kit's own track too.
    bool withKitSkin = false;   ///< Show the kit's own skin too.
};
struct SkinChanged {
    Skin* skin = nullptr;
};
struct TrackSelected {
    Track* track = nullptr;
};
struct SoundSelected {
    BVDeviceSound* sound = nullptr;
};

// Settings of the drum-kit view. The drums manager flips and stores them.

struct LeftHanded {};
struct ToggleRimshot {};

// Requests from the top bar to the pads screen.

struct OpenMenu {
    int category = 0;  ///< The section of the side menu to show.
};
struct OpenMenuSettings {};
struct OpenVolumeMode {};
struct CloseVolumeMode {};
struct ResetVolume {};
struct SaveVolume {};
struct StartRecording {};
struct StopRecording {};
/// Switches between the drum kit and the pad grid.
struct GameMode {};

// Notices to the side menu.

struct KitDownloaded {
    PadsKit* kit = nullptr;
};
/// The lesson scene closed with this kit loaded.
struct LessonSelectedKit {
    PadsKit* kit = nullptr;
};
struct LessonsSelected {
    DrumClass* pack = nullptr;
};
/// A lesson that was already unlocked got a better score.
struct LessonCompleted {};
struct SoundRecorded {};
struct SoundFileDeleted {};

// Announcements of the lesson engine.

struct ClassStarted {
    DrumClass::Lesson lesson;
};
struct StartListeningClass {};
struct ClassFinished {
    DrumClass::Lesson lesson;
    float accuracy = 0;  ///< In percent, at most 100.
};
/// A hit or a miss was marked on the grid.
struct Hit {
    bool shown = true;
};
struct NextBar {
    int index = 0;  ///< Of the step column that is current now.
};

// The pad grid.

/// A pad was lifted, by a finger at (x, y).
struct UpdateRepositionableComponent {
    RepositionableComponent* component = nullptr;
    float x = 0;
    float y = 0;
};
struct CreationFinished {
    ExchangeItems* items = nullptr;
    float duration = 0;  ///< Of the flight, in seconds.
};
struct MovementFinished {
    int id = 0;  ///< Of the exchange whose flight ended.
};

}  // namespace Event
}  // namespace tbx
