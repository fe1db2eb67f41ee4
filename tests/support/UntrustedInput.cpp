/*
 * Feeds arbitrary bytes to the app's parsers and installers, by kind of input, and checks what has
 * to hold afterwards. A table pairs each kind with the method that takes it and a function that
 * yields well-formed examples. `start` has to come first, since it launches the app and sets up
 * the scene that the inputs work in. Input that is refused is a fine outcome; the checks are about
 * what accepted input leads to, and what a refusal leaves behind. The feeding methods clean up or
 * start afresh, so that one input does not colour the next.
 */
#include "support/UntrustedInput.h"

#include <filesystem>

#include "Parsers/TBXFetchResponseJSONParser.h"
#include "brenlib/Misc/BVJson.h"
#include "brenlib/Misc/BVZip.h"
#include "brenlib/Network/BVPackage.h"
#include "brenlib/Recorder/BVTest.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "support/Paths.h"
#include "ui/Package.h"
#include "ui/Root.h"

namespace support {
namespace {

using Texts = std::vector<std::string>;

/// The files at or below `folder` whose paths end in `ending`.
Texts readAll(const std::string& folder, const std::string& ending) {
    Texts contents;
    for (const std::string& path : EngineTest::files().listFilesRecursively(folder)) {
        if (path.ends_with(ending)) contents.push_back(EngineTest::readFile(path));
    }
    return contents;
}

// Packs a small kit made on the spot. The sound is only filler, as installing is what this input
// exercises.
Texts exampleZips() {
    const std::string folder = EngineTest::writablePath("example");
    EngineTest::writeFile(folder + "/config.json", R"({"pad1": {"group": -1}, "pad2": {"group": -1}})");
    EngineTest::writeFile(folder + "/Sounds/pad1.ogg", std::string(200, 'x'));
    EXPECT_TRUE(BVZip::zip(folder, folder + ".zip"));
    return {EngineTest::readFile(folder + ".zip")};
}

// Written by the same class that later parses them, so the examples follow its format by
// themselves. One event of each of three types gives variety to start from.
Texts exampleReplays() {
    brenlib::BVTest test;
    for (const auto type : {brenlib::TestEventType::Touch, brenlib::TestEventType::TouchMove,
                            brenlib::TestEventType::WaitTag}) {
        test.addEvent(
            brenlib::BVTestEvent({"list", "button", 0.1f, 0.2f, 30, -40, 2, true, "tbx::MenuScene", type}));
    }
    BVJson::Document document = BVJson::document();
    test.toJson(document);
    return {BVJson::toString(document)};
}

/// A refused name gives no path at all.
void expectInside(const std::string& path) {
    // Resolves `..` in the text alone, without looking at the disk, so the file need not exist.
    // With "/w/" as the writable folder, "/w/kits/../../x" becomes "/x" and fails.
    const std::string plain = std::filesystem::path(path).lexically_normal();
    EXPECT_TRUE(path.empty() || plain.starts_with(EngineTest::writablePath())) << path;
}

}  // namespace

// A new kind needs an entry here, and `kinds`, `feed` and `examples` pick it up. The map is
// sorted, so the names come out in alphabetical order.
const std::map<std::string, UntrustedInput::Kind>& UntrustedInput::table() {
    static const std::map<std::string, Kind> kinds = {
        {"catalog",
         {&UntrustedInput::feedCatalog, [] { return readAll(buildPath("catalog/api"), "/fetch"); }}},
        {"lessons",
         {&UntrustedInput::feedLessons, [] { return readAll(buildPath("catalog/api"), "/lessons"); }}},
        {"zip", {&UntrustedInput::feedZip, exampleZips}},
        {"ui", {&UntrustedInput::feedDescription, [] { return readAll("fairy/tbx", ".fui"); }}},
        {"replay", {&UntrustedInput::feedReplay, exampleReplays}},
    };
    return kinds;
}

Texts UntrustedInput::kinds() {
    Texts names;
    for (const auto& [name, kind] : table()) names.push_back(name);
    return names;
}

// Leaves the app's managers running but puts an empty scene in place of the splash, so that
// `feedDescription` has a root for its views.
void UntrustedInput::start() {
    launchToSplash({"--size", "256x144"});
    auto* scene = engine::create<engine::Scene>();
    ui::Root::create(scene);
    engine::Director::shared().replaceScene(scene);
    step(0);
    ASSERT_TRUE(ui::Package::add("fairy/tbx/GlobalComponents"));
}

// An unknown kind throws. The pool is drained after each input, so that its objects do not pile up
// over a long run.
void UntrustedInput::feed(const std::string& kind, const std::string& bytes) {
    (this->*table().at(kind).feed)(bytes);
    engine::Ref::drainPool();
}

Texts UntrustedInput::examples(const std::string& kind) {
    return table().at(kind).examples();
}

void UntrustedInput::feedCatalog(const std::string& bytes) {
    BVJson::Document document;
    if (!BVJson::parse(bytes, document)) return;
    tbx::DBManager& database = *app().getDatabase();
    // Emptied first, so that the result depends on this input alone and not on those before it.
    database.clear();
    // Twice: once to add its records, once to merge into them.
    for (int i = 0; i < 2; ++i) database.updateWithResponse(app().getFetchParser()->parse(document));

    // Names in the catalog end up in file paths, so each path built from a record must stay within
    // the writable folder.
    const tbx::PathResolver& paths = *app().getPathResolver();
    for (const BVKit* kit : database.getKits()) {
        expectInside(paths.getKitPath(kit));
        expectInside(paths.getJsonPathRepositionedKit(kit));
    }
    for (const tbx::DrumClass* pack : database.getLessons()) expectInside(paths.getLessonPreviewPath(pack));
    for (const tbx::Track* track : database.getTracks()) expectInside(paths.getTrackPath(track));

    // Whatever odd text the records took in has to survive being written out and read back.
    app().saveDatabase();
    BVJson::Document saved;
    EXPECT_TRUE(BVJson::parseFile(paths.getDBPath(), saved)) << "the next start would lose the catalog";
}

// Accepted lessons go to JSON text and back, and must keep their number of classes. Bytes that do
// not parse, or that hold no lessons the parser accepts, end the check early.
void UntrustedInput::feedLessons(const std::string& bytes) {
    BVJson::Document document;
    const tbx::ClassesParser parser;
    tbx::DrumClass* pack = tbx::DrumClass::create();
    if (!BVJson::parse(bytes, document) || !parser.parseLessons(pack, document)) return;

    BVJson::Document saved;
    ASSERT_TRUE(BVJson::parse(BVJson::toString(parser.toJson(pack, document)), saved));
    EXPECT_EQ(parser.parse(saved)->getClasses().size(), pack->getClasses().size());
}

void UntrustedInput::feedZip(const std::string& bytes) {
    // A folder of its own around the target, so that listing it shows anything written beside the
    // kit. A success leaves just "kit/" there and a failure nothing; the temporary folder must be
    // empty either way.
    const std::string around = writablePath("around/");
    const std::string archive = writablePath("package.zip");
    writeFile(archive, bytes);
    const bool installed = BVPackage::install(archive, around + "kit");
    EXPECT_EQ(files().listFiles(around), installed ? Texts{around + "kit/"} : Texts{});
    EXPECT_EQ(files().listFiles(writablePath("temp")), Texts{});
    // The next input expects to find this folder empty again.
    files().removeDirectory(around);
}

void UntrustedInput::feedDescription(const std::string& bytes) {
    // Its own atlases are beside the point, and slow to decode: each becomes a blank one of the stated size.
    std::string description = bytes;
    constexpr std::string_view kAtlas = "<atlas size=\"";
    if (const size_t atlas = description.find(kAtlas); atlas != description.npos) {
        const size_t size = atlas + kAtlas.size();
        // Swaps only the text between the quotes: "512,256" becomes "4096,4096". If the closing
        // quote is missing, all the rest of the description is replaced, which is still a valid
        // input.
        description.replace(size, description.find('"', size) - size, "4096,4096");
        // Made once for the process, at the first input that names an atlas. Its file name fits
        // the package name "Fed" used below, so later inputs find it too.
        static const auto blank = [] {
            engine::Image(engine::Image::kMaxSide, engine::Image::kMaxSide)
                .savePng(writablePath("Fed_atlas0.png"));
            return engine::Texture::load(writablePath("Fed_atlas0.png"));
        }();
    }
    writeFile(writablePath("Fed.fui"), description);
    std::string error;
    if (!ui::Package::add(writablePath("Fed"), &error)) {
        // A refusal has to give its reason.
        EXPECT_NE(error, "");
        return;
    }

    ui::Root* root = ui::Root::getCurrent();
    // An input may lack a component of this name; then there is nothing to show, and the package
    // is just removed.
    if (ui::Object* view = ui::Package::createObject("Fed", "Main")) {
        view->setSize(root->getWidth(), root->getHeight());
        root->addChild(view);
        const engine::Vec2 middle = centerOf(root);
        // Touches, moves and draws the view, so that faults which loading alone would not reveal
        // come to light.
        tap(middle);
        drag(middle, middle * 0.5f, 2 * kFrame);
        step(1);
        capture();
        // The view goes before the package it was made from, and removing the package frees the
        // name for the next input.
        root->removeChildren();
    }
    ui::Package::remove("Fed");
}

void UntrustedInput::feedReplay(const std::string& bytes) {
    BVJson::Document document;
    if (!BVJson::parse(bytes, document)) return;
    brenlib::BVTest test;
    test.parse(document);
    // Declared after `test`, so it is destroyed first, while the reference in the listener still
    // holds.
    TokenHolder steps;
    steps.listen<brenlib::ScheduleNextEvent>([&](const auto&) { test.scheduleNextEvent(); });
    // Sets off the first event; the listener above schedules those that follow.
    test.scheduleNextEvent();
    constexpr float kLongFrame = 0.1f;
    // A fixed 20 frames of 0.1 seconds, so 2 seconds in all, ends the run even when a replay waits
    // for something that never comes.
    for (int frame = 0; frame < 20; ++frame) {
        test.update(kLongFrame);
        step(kLongFrame);
    }
}

}  // namespace support
