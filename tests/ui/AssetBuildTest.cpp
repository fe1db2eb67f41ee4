/*
 * Runs the interface build from a shell on small source folders that the tests write, then checks
 * either its complaint or the package it made. Sources go in through write and describe, build
 * packs and checks them, and a good result is loaded back through ui::Package for its texts or a
 * drawn pixel. Files stay in place between the builds of a test, so a later build sees what
 * earlier steps wrote.
 */
#include "engine/Director.h"
#include "engine/Scene.h"
#include "support/Command.h"
#include "support/EngineTest.h"
#include "support/Paths.h"
#include "ui/Package.h"
#include "ui/Root.h"

namespace {

using support::buildPath;
using support::sourcePath;

/// Runs the asset build's two tools on sources in the test's own folder.
class AssetBuildTest : public support::EngineTest {
protected:
    void write(const std::string& file, const std::string& content) { writeFile(dataPath(file), content); }

    void describe(const std::string& children) {
        write("shared/Main.xml", "<package uses='Resources'>\n<component name='Main' size='40,40'>\n" +
                                     children + "</component></package>");
    }

    /// What went wrong; empty when nothing did.
    std::string build() {
        // The icon list knows just `close`: `icon:close` passes and `icon:clos` must be reported.
        write("icons.scss", "\"close\": e5cd,");
        // Joined with `&&`, so ui_check runs only after a successful pack and a failure of either
        // reaches the exit status. The folder names are relative to the `cd`, and `own` comes
        // after `shared` so that its files take precedence.
        const std::string command = "cd '" + dataPath() + "' && python3 -B '" +
                                    sourcePath("tools/ui/pack.py") + "' Demo work/Demo '" +
                                    buildPath("tools/ui_atlas") + "' shared own && '" +
                                    buildPath("tools/ui_check") +
                                    "' --icons icons.scss --font Unisans-Regular --language es --language pt "
                                    "--translations . --library '" +
                                    buildPath("ui") + "' work/Demo";
        const auto [status, output] = support::runCommand(command);
        return status == 0 ? "" : "failed: " + output;
    }

    // Demo is removed before the capture, which still has to show the object made from it.
    engine::Color drawnAt(int x, int y) {
        EXPECT_TRUE(ui::Package::add("fairy/tbx/Resources"));
        EXPECT_TRUE(ui::Package::add(dataPath("work/Demo/package/Demo")));
        auto* scene = engine::create<engine::Scene>();
        ui::Root::create(scene)->addChild(ui::Package::createObject("Demo", "Main"));
        engine::Director::shared().pushScene(scene);
        step();
        ui::Package::remove("Demo");
        return capture().at(x, y);
    }
};

TEST_F(AssetBuildTest, FailsOnWhatTheAppWouldMiss) {
    // Spanish is there from the start and Portuguese is not, so the `Play` case has to fail for
    // pt.
    write("shared/lang/texts.es.xml", "<texts><t en='Play'>Tocar</t></texts>");
    const std::pair<std::string, std::string> cases[] = {
        {"<image src='nothing'/>", "Main.xml:3:"},
        {"<use src='Nothing'/>", "Nothing"},
        {"<rect show='nothing:1'/>", "nothing"},
        {"<image src='icon:clos'/>", "no icon \"clos\""},
        {"<text font='Nothing'/>", "no font \"Nothing\""},
        {"<text text='Play'/>", "no translation into pt of \"Play\""},
        {"<rect>", "Main.xml"},
    };
    for (const auto& [children, complaint] : cases) {
        describe(children);
        const std::string errors = build();
        EXPECT_NE(errors.find(complaint), std::string::npos) << children << " gave " << errors;
    }

    write("shared/lang/texts.pt.xml", "<texts><t en='Play'>Jogar</t></texts>");
    // `Settings` stands in neither of the texts files written here, and the build must still
    // succeed.
    describe("<text text='Play'/><text text='Settings'/><image src='icon:close'/>");
    ASSERT_EQ(build(), "");
    ASSERT_TRUE(ui::Package::loadTranslations(readFile(dataPath("pt.xml"))));
    ASSERT_TRUE(ui::Package::add("fairy/tbx/Resources") &&
                ui::Package::add(dataPath("work/Demo/package/Demo")));
    EXPECT_EQ(ui::Package::create<ui::Component>("Demo", "Main")->getChildAt(0)->getText(), "Jogar");
}

TEST_F(AssetBuildTest, ALaterFolderRepaintsThePicturesThatIncludeItsParts) {
    const auto part = [](const std::string& colour) {
        return "<rect xmlns='http://www.w3.org/2000/svg' width='4' height='4' fill='" + colour + "'/>";
    };
    write("shared/tile.svg",
          "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xi='http://www.w3.org/2001/XInclude' width='4' "
          "height='4'><xi:include href='parts/finish.svg'/></svg>");
    write("shared/parts/finish.svg", part("#f00"));
    describe("<image src='tile' size='40,40'/>");
    ASSERT_EQ(build(), "");

    // tile.svg itself stays the same. The build has to notice that the part it includes now comes
    // from `own`, and turn red into blue.
    write("own/parts/finish.svg", part("#00f"));
    ASSERT_EQ(build(), "");
    openView(64, 64);
    // In the corner, where a picture without a repeated edge would fade out.
    EXPECT_EQ(drawnAt(0, 0), (engine::Color{0, 0, 255}));
}

}  // namespace
