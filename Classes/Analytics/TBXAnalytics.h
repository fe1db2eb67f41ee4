#pragma once

#include <string>

namespace tbx {

class DrumClass;
class Pad;

/// The app's analytics vocabulary: one function for each event, so that no screen spells out an event
/// or parameter name. Engine thread only. Packs and pads must not be null.
class Analytics {
public:
    // Start-up and screens.

    /// Also reports the remote configuration's variant, when it names one.
    static void firstOpenFetched();
    static void gdprTrackingAllowed(bool allowed);
    static void screenMetrics(const std::string& screen, double milliseconds);
    static void screenNew(const std::string& screen);

    // The pads screen.

    static void kitSelected(const std::string& name);
    static void skinSelected(const std::string& name);
    static void leftMenuPressed();
    static void optionsPressed();
    static void closeOptionsPressed();
    static void changeMusicPressed();
    static void volumeTrackChanged(double volume, const std::string& target);
    static void trackPlay(const std::string& name, bool automatic);
    static void trackPause(const std::string& name);
    static void leftHandedPressed(bool value);
    static void rimshotTogglePressed(bool value);
    static void initialMode(const std::string& mode, const std::string& skin);
    static void modePressed(const std::string& mode, const std::string& skin);
    static void padMoved(Pad* from, Pad* to);

    // Menus.

    static void trackSelected(const std::string& name, int position);
    static void trackPreviewed(const std::string& name, int position);
    static void fileSelected(bool selected);
    static void recordingPlayed();
    static void sharedRecording();
    static void deletedRecording();
    static void myFilesPressed();
    static void skinMenuPressed();
    static void skinMenuBackPressed();
    static void kitMenuPressed();
    static void recordingsPressed();

    // Settings.

    static void sharePressed();
    static void ratePressed();
    static void youtubePressed();
    static void facebookPressed();
    static void twitterPressed();
    static void instagramPressed();
    static void moreAppsPressed();
    static void notificationPressed(bool enabled);
    static void notificationAllowed();

    // Lessons. A lesson's number is reported as it is given.

    static void openLessonPressed(DrumClass* pack, int number);
    static void lessonCompleted(DrumClass* pack, int number, float score);
    static void fullClassCompleted(DrumClass* pack);
    static void lessonListenAgainPressed(DrumClass* pack, int number);
    static void repeatLessonPressed(DrumClass* pack, int number);
    static void nextLessonPressed(DrumClass* pack, int number);
    /// Reports the pack's plain name, where the other lesson events report its presentation name.
    static void stopListenButtonPressed(DrumClass* pack, int number);
    static void restartLessonsPressed(DrumClass* pack);

    // The first guide.

    static void musicTasteCategoryShowed();
    static void walkthroughCategorySelected(const std::string& kit, const std::string& category,
                                            int position);
    static void skipPressed(const std::string& kit, const std::string& category, int number);
};

}  // namespace tbx
