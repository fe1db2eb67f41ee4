#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Scenes/TBXClassScene.h"
#include "support/Drummer.h"
#include "support/Paths.h"
#include "support/TestServer.h"
#include "ui/List.h"

/// The screens around the lessons, with the courses of the demo catalog.
class CourseTest : public support::Drummer {
protected:
    using Texts = std::vector<std::string>;
    using Delivery = support::TestServer::Delivery;

    /// These three are in the seed. The first two are for beginners, on the default kit.
    static constexpr char kFirstBeats[] = "course-first-beats";
    static constexpr char kRockGroove[] = "course-rock-groove";
    static constexpr char kFunkPocket[] = "course-funk-pocket";
    static constexpr char kFunkKit[] = "ueIaPPtABbYT7GtoRKDB";

    static constexpr char kEndLesson[] = "classManager.endLesson";
    static constexpr char kEndClass[] = "classManager.endClass";
    static constexpr char kNextCourses[] = "classManager.endClass.n36.listComponentCard";

    static tbx::DrumClass* pack(const std::string& id) { return app().getDatabase()->getDrumLessons(id); }
    static ui::Component* row(const std::string& list, int index) {
        return dynamic_cast<ui::Component*>(find<ui::List>(list)->getRow(index));
    }
    static void passLessons(tbx::DrumClass* course, int count) {
        for (int lesson = 0; lesson < count; ++lesson) app().scoreDrumLesson(course, lesson, 80);
        app().unlockDrumLesson(course, count);
    }

    /// The paths of a course's files, and of a kit's, on the server.
    static std::string lessonsOf(const std::string& id) { return "/api/classes/" + id + "/lessons"; }
    static std::string packageOf(const std::string& id) { return "/public/classes/" + id + "/package.zip"; }
    static std::string previewOf(const std::string& id) { return "/public/classes/" + id + "/preview.ogg"; }
    static std::string soundsOf(const std::string& id) { return "/public/kits/" + id + "/Sounds.zip"; }

    /// Has a server of the test's own answer with that file of the demo catalog. It knows no others.
    void serve(const std::string& path, Delivery delivery = Delivery::Whole) {
        server().serve(path, {.body = readFile(support::buildPath("catalog" + path)), .delivery = delivery});
    }
    Texts ownServer() { return {"--service", server().address()}; }
    support::TestServer& server() {
        if (!_server) _server = std::make_unique<support::TestServer>();
        return *_server;
    }

    /// One parameter of each analytics event of that name.
    Texts reported(const std::string& event, const std::string& parameter) const {
        Texts values;
        for (auto& entry : journal().find("analytics", event)) values.push_back(entry.params[parameter]);
        return values;
    }

    /// Whether something sounds, after what was fading out has had its time.
    bool isSounding() {
        advanceWithAudio(0.2f);
        return !advanceWithAudio(0.6f).isSilent();
    }
    [[nodiscard]] bool waitForSound() {
        return waitUntil([] { return !support::Sound::pull(1024).isSilent(); });
    }

private:
    std::unique_ptr<support::TestServer> _server;
};
