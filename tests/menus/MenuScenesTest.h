#pragma once

#include <string>

#include "support/PadsScreenTest.h"
#include "ui/List.h"

/// The screens and lists that the side menu leads to, in the whole app.
class MenuScenesTest : public support::PadsScreenTest {
protected:
    /// Over whatever is open, at rest on that section.
    void openMenu(int category) {
        scenes().goToMenuScene(category);
        advance(1);
    }

    /// A row of the list at `path`, scrolled into view.
    static ui::Component* row(const std::string& path, int index) {
        auto* list = find<ui::List>(path);
        if (!list->getRow(index)) list->scrollToItem(index);
        return &dynamic_cast<ui::Component&>(*list->getRow(index));
    }
    static bool showsPlaying(const ui::Component* row) { return row->getPage("playing") == 1; }

    static void writeTone(const std::string& path, double hertz, double seconds = 5) {
        writeFile(path, support::Sound::tone(hertz, seconds).toWav());
    }
    /// What sounds once any fade is over.
    support::Sound listen() {
        advanceWithAudio(0.1f);
        return advanceWithAudio(0.2f);
    }
    /// The pitch of the tone that sounds, to the nearest 10 Hz; 0 in silence.
    int heardPitch() {
        const support::Sound sound = listen();
        return sound.isSilent() ? 0 : static_cast<int>(sound.pitch() / 10 + 0.5) * 10;
    }

    /// Two taps within one frame.
    void doubleTap(const ui::Object* object) {
        const engine::Vec2 point = centerOf(object);
        press(point);
        release(point);
        tap(point);
    }
};
