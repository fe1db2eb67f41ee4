/*
 * Turns user actions into named analytics events and sends them at once, keeping no state between
 * calls. The public functions fix the event and parameter names and pass them to send, which
 * builds the event, has addParameters fill it pair by pair and sends it. Lesson events that share
 * pack name, lesson number and total go through sendLesson. The compiler notices a name without a
 * value, but not a misspelled name.
 */
#include "Analytics/TBXAnalytics.h"

#include "Model/TBXDrumClass.h"
#include "Model/TBXPad.h"
#include "brenlib/Analytics/BVAnalyticsEvent.h"
#include "brenlib/RemoteConfig/BVRemoteConfig.h"

namespace tbx {
namespace {

using Text = const std::string&;

// Ends the recursion below once no pairs are left. It has to be declared before the template, so
// that the template's last call finds it.
void addParameters(BVAnalyticsEvent&) {}

template <class Value, class... Rest>
void addParameters(BVAnalyticsEvent& event, const char* name, const Value& value, const Rest&... rest) {
    // Each step takes one pair off the front: "track_name", "Funk", "position", 3 sets track_name,
    // then position, then reaches the empty overload. A leftover name matches neither overload, so
    // an odd list does not compile.
    addParameters(event.set(name, value), rest...);
}

/// `parameters` are names and values in turn.
template <class... Parameters>
void send(const char* name, const Parameters&... parameters) {
    BVAnalyticsEvent event(name);
    addParameters(event, parameters...);
    event.send();
}

// The three shared parameters come first and the event's own follow, so a call without extras
// sends exactly three.
template <class... Parameters>
void sendLesson(const char* name, const DrumClass* pack, int number, const Parameters&... parameters) {
    send(name, "lesson_name", pack->getPresentationName(), "lesson_number", number, "total_lessons",
         pack->getNumberOfClasses(), parameters...);
}

}  // namespace

void Analytics::firstOpenFetched() {
    send("bv_first_open_fetched");
    const std::string variant = BVRemoteConfig::shared()->getString("variant_name");
    // The variant goes out as a second event after the first. It is read at the time of the call,
    // so a value that arrives later is not reported by it.
    if (!variant.empty()) send("bv_first_open_variant", "name", variant);
}

// clang-format off
void Analytics::changeMusicPressed()       { send("change_music_pressed"); }
void Analytics::closeOptionsPressed()      { send("close_options_pressed"); }
// The sent name can differ from the function's, as here and in leftMenuPressed, so search for the
// string when matching code to reports.
void Analytics::deletedRecording()         { send("rec_audio_removed"); }
void Analytics::facebookPressed()          { send("facebook_pressed"); }
void Analytics::instagramPressed()         { send("instagram_pressed"); }
void Analytics::kitMenuPressed()           { send("kit_menu_pressed"); }
void Analytics::leftMenuPressed()          { send("menu_pressed"); }
void Analytics::moreAppsPressed()          { send("more_apps_pressed"); }
void Analytics::musicTasteCategoryShowed() { send("musictaste_category_showed"); }
void Analytics::myFilesPressed()           { send("my_files_pressed"); }
void Analytics::notificationAllowed()      { send("notification_allowed"); }
void Analytics::optionsPressed()           { send("options_pressed"); }
void Analytics::ratePressed()              { send("rate_pressed"); }
void Analytics::recordingPlayed()          { send("rec_audio_played"); }
void Analytics::recordingsPressed()        { send("recordings_menu_pressed"); }
void Analytics::sharedRecording()          { send("rec_audio_shared"); }
void Analytics::sharePressed()             { send("share_pressed"); }
void Analytics::skinMenuBackPressed()      { send("skin_menu_back_pressed"); }
void Analytics::skinMenuPressed()          { send("skin_menu_pressed"); }
void Analytics::twitterPressed()           { send("twitter_pressed"); }
void Analytics::youtubePressed()           { send("youtube_pressed"); }

void Analytics::fileSelected(bool selected)       { send("file_selected", "is_selected", selected); }
void Analytics::gdprTrackingAllowed(bool allowed) { send("ads_tracking_allowed", "is_allowed", allowed); }
void Analytics::kitSelected(Text name)            { send("kit_selected", "kit_name", name); }
void Analytics::leftHandedPressed(bool value)     { send("left_handed_pressed", "current_value", value); }
void Analytics::notificationPressed(bool enabled) { send("notification_pressed", "enabled", enabled); }
void Analytics::rimshotTogglePressed(bool value)  { send("rimshot_toggle_pressed", "current_value", value); }
void Analytics::screenNew(Text screen)            { send("screen_metrics_new", "screen_name", screen); }
void Analytics::skinSelected(Text name)           { send("skin_selected", "skin_name", name); }
void Analytics::trackPause(Text name)             { send("track_pause", "track_name", name); }

void Analytics::initialMode(Text mode, Text skin)
    { send("initial_mode", "mode_name", mode, "skin_name", skin); }
void Analytics::modePressed(Text mode, Text skin)
    { send("mode_pressed", "mode_name", mode, "skin_name", skin); }
void Analytics::padMoved(Pad* from, Pad* to)
    { send("pad_moved", "from", from->getName(), "to", to->getName(),
           "from_type", from->getType(), "to_type", to->getType()); }
// Nothing is converted here: ScreenTracker has already multiplied its seconds by 1000.
void Analytics::screenMetrics(Text screen, double milliseconds)
    { send("screen_metrics", "screen_name", screen, "screen_time_msec", milliseconds); }
// The flag goes out as a word: true gives "auto" and false gives "manual".
void Analytics::trackPlay(Text name, bool automatic)
    { send("track_play", "track_name", name, "trigger", automatic ? "auto" : "manual"); }
void Analytics::trackPreviewed(Text name, int position)
    { send("track_previewed", "track_name", name, "position", position); }
void Analytics::trackSelected(Text name, int position)
    { send("track_selected", "track_name", name, "position", position); }
void Analytics::volumeTrackChanged(double volume, Text target)
    { send("volume_changed", "current_volume", volume, "volume_target", target); }

void Analytics::fullClassCompleted(DrumClass* pack)
    { send("full_class_completed", "lesson_name", pack->getPresentationName()); }
// The braces accept only a conversion that loses nothing, so the float score reaches the event as
// a double with the same value.
void Analytics::lessonCompleted(DrumClass* pack, int number, float score)
    { sendLesson("lesson_completed", pack, number, "score", double{score}); }
void Analytics::lessonListenAgainPressed(DrumClass* pack, int number)
    { sendLesson("lesson_listen_again_pressed", pack, number); }
void Analytics::nextLessonPressed(DrumClass* pack, int number)
    { sendLesson("next_lesson_pressed", pack, number); }
void Analytics::openLessonPressed(DrumClass* pack, int number)
    { sendLesson("opened_lesson", pack, number); }
void Analytics::repeatLessonPressed(DrumClass* pack, int number)
    { sendLesson("lesson_repeat_pressed", pack, number); }
// This concerns the whole pack, so sendLesson, which demands a lesson number, does not fit.
void Analytics::restartLessonsPressed(DrumClass* pack)
    { send("restart_lessons_pressed", "lesson_name", pack->getPresentationName(),
           "total_lessons", pack->getNumberOfClasses()); }
void Analytics::skipPressed(Text kit, Text category, int number)
    { send("skip_pressed", "kit_name", kit, "category_name", category, "lesson_number", number); }
// Written out because sendLesson would put the presentation name under lesson_name; the three keys
// are the same.
void Analytics::stopListenButtonPressed(DrumClass* pack, int number)
    { send("lesson_stop_listen_pressed", "lesson_name", pack->getName(), "lesson_number", number,
           "total_lessons", pack->getNumberOfClasses()); }
// The first guide passes the row's index as the position, counted from 0, and an empty kit name
// when it finds no kit for the pack.
void Analytics::walkthroughCategorySelected(Text kit, Text category, int position)
    { send("walkthrough_category_selected", "kit_name", kit, "category_name", category,
           "position", position); }
// clang-format on

}  // namespace tbx
