#pragma once

#include <gmock/gmock.h>

#include <ostream>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"
#include "ui/Package.h"
#include "ui/Root.h"
#include "ui/Text.h"

namespace engine {

inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << rect.x << ',' << rect.y << ' ' << rect.width << 'x' << rect.height;
}

inline void PrintTo(const Color& color, std::ostream* out) {
    *out << +color.r << ',' << +color.g << ',' << +color.b << ',' << +color.a;
}

}  // namespace engine

/// A black 400x300 screen that shows descriptions written in the test itself.
class ToolkitTest : public support::EngineTest {
protected:
    using Phase = engine::TouchEvent::Phase;
    using Log = std::vector<std::string>;

    struct ListeningRoot : ui::Root {
        void playSound(const ui::SoundItem& sound, float volume) override {
            sounds.emplace_back(sound.file, volume);
        }
        std::vector<std::pair<std::string, float>> sounds;
    };

    void SetUp() override {
        openView(400, 300);
        ui::registerFont("default", "fonts/Unisans-Regular.ttf");
        auto* scene = engine::create<engine::Scene>();
        root = engine::create<ListeningRoot>(scene, 0);
        engine::Director::shared().runWithScene(scene);
        step();
    }

    /// Writes a package, and gives the path to add it by.
    static std::string write(const std::string& name, const std::string& items,
                             const std::string& uses = "") {
        writeFile(writablePath(name + ".fui"), "<package uses='" + uses + "'>" + items + "</package>");
        return writablePath(name);
    }

    /// Writes a 40x20 picture, red on the left and blue on the right.
    static void writePicture(const std::string& file) {
        engine::Image image(40, 20);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) image.at(x, y) = x < 20 ? kRed : kBlue;
        }
        ASSERT_TRUE(image.savePng(writablePath(file)));
    }

    /// Puts on screen a view with that content, from the package "Test" with those other items.
    void show(const std::string& content, const std::string& items = "", const std::string& uses = "") {
        root->removeChildren();
        ui::Package::remove("Test");
        std::string error;
        const auto path = write("Test", items + "<component name='Main'>" + content + "</component>", uses);
        if (!ui::Package::add(path, &error)) throw std::runtime_error(error);
        view = ui::Package::create<ui::Component>("Test", "Main");
        view->setSize(root->getSize());
        root->addChild(view);
        step();
    }

    template <class T = ui::Object>
    T& get(const std::string& path) const {
        T* object = view->getChild<T>(path);
        if (!object) throw std::runtime_error("no such child: " + path);
        return *object;
    }

    /// Notes `text` in the log at each such event.
    void note(ui::Object& object, ui::EventType type, const std::string& text) {
        object.addListener(type, [this, text](ui::Event&) { log.push_back(text); });
    }
    Log takeLog() { return std::exchange(log, {}); }

    static constexpr engine::Color kRed{255, 0, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0}, kWhite{};

    ListeningRoot* root = nullptr;
    ui::Component* view = nullptr;
    Log log;
};
