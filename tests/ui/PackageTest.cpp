/*
 * Checks how packages are loaded, refused, shared, counted and released, and how instances,
 * translations and loaders draw on them. Tests write small descriptions and pictures to the
 * writable folder, add them through Package and look at the objects, error messages or pixels that
 * result. Added packages, extensions and translations are global to Package, so a test sets them
 * up before show makes the objects that depend on them. The last test feeds hundreds of damaged
 * variants of the documented example through the same path.
 */
#include <random>

#include "ToolkitTest.h"
#include "support/Paths.h"
#include "ui/Description.h"
#include "ui/List.h"
#include "ui/Loader.h"

namespace {

using engine::Rect;
using testing::HasSubstr;
using ui::Package;
using PackageTest = ToolkitTest;

std::string repeated(const std::string& text, int times) {
    std::string all;
    while (times-- > 0) all += text;
    return all;
}

std::string inMain(const std::string& content) {
    return "<component name='Main'>" + content + "</component>";
}

/// Each of `levels` components holds `width` of the one before.
std::string nestedComponents(int levels, int width) {
    // The text stays short while the result explodes: nestedComponents(9, 10) has nine definitions
    // of ten uses, yet one C9 would hold 10^9 of C0. A width of 1 gives a chain that is merely
    // deep.
    std::string items = "<component name='C0'/>";
    for (int i = 1; i <= levels; ++i) {
        items += "<component name='C" + std::to_string(i) + "'>" +
                 repeated("<use src='C" + std::to_string(i - 1) + "'/>", width) + "</component>";
    }
    return items;
}

TEST_F(PackageTest, ABadDescriptionFailsWithItsPlaceAndLeavesNothingBehind) {
    // A description and a part of the message it must produce. The circles run through `use`,
    // `loader`, a list's `item`, `extends` and color names. The oversized cases must be refused by
    // a limit, before they cost the stack, memory or time that building them would take.
    const std::pair<std::string, std::string> cases[] = {
        {"\n\n<component name='Main'>\n<rect colour='white'/></component>",
         "Bad.fui:4: <rect> takes no attribute"},
        {"<component name='Main'><rect", "Bad.fui:1: "},
        {inMain("<sprite/>"), "unexpected element \"sprite\""},
        {inMain("<rect text='x'/>"), "takes no attribute \"text\""},
        {inMain("<rect x='nan'/>"), "bad value"},
        {inMain("<rect alpha='1e30'/>"), "bad value"},
        {inMain("<rect color='mauve'/>"), "no color \"mauve\""},
        {inMain("<image src='logo'/>"), "no image \"logo\""},
        {inMain("<use src='Card'/>"), "no component \"Card\""},
        {inMain("<rect show='state:on'/>"), "no controller \"state\""},
        {inMain("<controller name='state' pages='a b'/><rect show='state:2'/>"), "has no page \"2\""},
        {inMain("<transition name='t'><set target='ghost' alpha='0'/></transition>"), "no child \"ghost\""},
        {inMain("<transition name='t'><play transition='u'/></transition>"), "no transition \"u\""},
        {inMain("<rect name='a'/><rect name='a'/>"), "a second child named \"a\""},
        {inMain("<rect in='later'/><rect name='later'/>"), "no earlier sibling"},
        {inMain("<use src='Main'/>"), "contains itself"},
        {inMain("<loader src='Main'/>"), "contains itself"},
        {inMain("<list item='Row'/>") + "<component name='Row' extends='Main'/>", "contains itself"},
        {"<color name='a' value='b'/><color name='b' value='a'/>", "contains itself"},
        {inMain(repeated("<group>", 50000) + repeated("</group>", 50000)), "nested too deeply"},
        {nestedComponents(40, 1), "nested too deeply"},
        {nestedComponents(9, 10), "too many objects"},
        {inMain(repeated("<rect/>", 1001)), "too many children"},
        {repeated(" ", 5 << 20), "too large"},
        {"<sound name='s' file='../user_data.dat'/>", "not a file of the package's folder"},
        {"<sound name='s' file='/etc/passwd'/>", "not a file of the package's folder"},
        {inMain("<text font='../secret'/>"), "bad font"},
        {inMain("<loader src='/etc/passwd'/>"), "no image"},
        {"<atlas size='40,20'/><region name='r' rect='30,0,20,20'/>", "does not lie inside its atlas"},
        {"<atlas size='64,64'/>", "Bad_atlas0.png is not of its stated size"},
        {"<atlas size='40,20'/><atlas size='40,20'/>", "Bad_atlas1.png is missing or corrupt"},
    };
    // Bad uses Shared in each case, so Shared must exist, or the add would fail on that and hide
    // the error under test.
    write("Shared", "");
    writePicture("Bad_atlas0.png");
    // 50 bytes keep a PNG's signature and header chunk, 33 bytes together, but not its whole
    // content: the size can be read and the picture is still corrupt. Atlas 0 stays whole, so the
    // case with two atlases gets as far as this one.
    writeFile(writablePath("Bad_atlas1.png"), readFile(writablePath("Bad_atlas0.png")).substr(0, 50));
    for (const auto& [items, message] : cases) {
        std::string error;
        EXPECT_FALSE(Package::add(write("Bad", items, "Shared"), &error)) << message;
        EXPECT_THAT(error, HasSubstr(message));
        // A failed add must also undo what it did on the way, so Shared, which came in through
        // Bad, may not stay.
        EXPECT_FALSE(Package::isAdded("Bad") || Package::isAdded("Shared")) << message;
    }
}

TEST_F(PackageTest, UsesCannotLeaveTheFolderOrGoRoundInACircle) {
    std::string error;
    // Outside does exist, so the next two failures can't come from a missing file, only from the
    // path that leads out of `skins`.
    write("Outside", "");
    writeFile(writablePath("skins/Skin.fui"), "<package uses='../Outside'/>");
    EXPECT_FALSE(Package::add(writablePath("skins/Skin"), &error));
    EXPECT_FALSE(Package::add(writablePath("skins/../Outside"), &error));
    write("B", "", "A");
    EXPECT_FALSE(Package::add(write("A", "", "B"), &error));
    EXPECT_THAT(error, HasSubstr("circle"));

    // A downloaded skin finds the shared package where the app's own were found.
    ASSERT_TRUE(Package::add(write("First", "")));
    writeFile(writablePath("skins/Skin.fui"), "<package uses='Outside'/>");
    EXPECT_TRUE(Package::add(writablePath("skins/Skin")));
}

TEST_F(PackageTest, AddingIsCountedAndObjectsOutliveTheRemoval) {
    writePicture("Shared_atlas0.png");
    write("Shared", "<atlas size='40,20'/><region name='flag' rect='0,0,40,20'/>");
    show("<list name='list' item='Row'/>", "<component name='Row' h='50'><image src='flag'/></component>",
         "Shared");
    // Test was added once by show, so the count is now two. The removal by name leaves the package
    // usable, and the one by path ends it.
    ASSERT_TRUE(Package::add(writablePath("Test")));
    Package::remove("Test");
    EXPECT_NE(Package::createObject("ui://Test/Row"), nullptr);
    Package::remove(writablePath("Test"));
    EXPECT_EQ(Package::createObject("ui://Test/Row"), nullptr);
    step();

    // These rows are made after the removal, from what the living list still holds. Row 1 starts
    // at y 50, so (5, 55) lies in the red left half of its flag.
    get<ui::List>("list").setItemCount(2);
    EXPECT_EQ(capture().at(5, 55), kRed);

    const size_t objects = engine::Ref::getLiveCount();
    view->removeFromParent();
    step();
    // Six matches the view, its list, the two rows and the image in each. Once they are gone,
    // Shared has nothing left that keeps it.
    EXPECT_EQ(engine::Ref::getLiveCount(), objects - 6);
    EXPECT_FALSE(Package::isAdded("Shared"));
}

TEST_F(PackageTest, InstancesOverrideTheirComponentAndExtensionsSeeTheResult) {
    // `seen` is put together inside onConstruct, so it proves that name, title and page from the
    // `use` are applied before that call. The comma in onEnter runs the base first and then counts
    // one.
    struct Probe : ui::Component {
        void onConstruct() override {
            seen = getName() + ' ' + getText() + ' ' + getController("kind")->getPageName();
        }
        void onEnter() override { entries += (Component::onEnter(), 1); }
        std::string seen;
        int entries = 0;
    };
    // The extension is set for Tag, and Long, which extends Tag in another package, must become a
    // Probe as well.
    Package::setExtension("ui://Shared/Tag", [] { return engine::create<Probe>(); });
    write("Shared", R"(<color name="accent" value="#0000ff"/> <style name="half" alpha="0.5" fontSize="9"/>
        <component name="Tag" size="80,20"><controller name="kind" pages="plain wide"/>
          <rect name="bg" style="half"><when is="kind:wide" color="white"/></rect> <text name="title" text="-"/>
        </component>)");
    show(
        R"(<use name="tag" src="Long" h="30" title="Hi" page="kind:wide" data="4"><set target="bg" color="accent"/></use>)",
        "<component name='Long' extends='Tag' w='50%'><rect name='extra'/></component>", "Shared");

    auto& tag = get<Probe>("tag");
    EXPECT_EQ(tag.seen, "tag Hi wide");
    EXPECT_EQ(tag.entries, 1);
    EXPECT_EQ(tag.getAddress(), "ui://Test/Long");
    EXPECT_EQ(tag.getDataAsInt(), 4);
    // The width is Long's 50% of 400 and the height the 30 from the `use`; both go before Tag's
    // own 80 by 20.
    EXPECT_EQ(get("tag.extra").getBox(), (Rect{0, 0, 200, 30}));
    EXPECT_EQ(get("tag.bg").getAlpha(), 0.5f);
    // The page `wide` covers the accent that the `use` gave to `bg`. Back on page 0 the accent
    // shows again, so the override changed the base value and not the page's.
    EXPECT_EQ(get("tag.bg").getColor(), kWhite);
    tag.setPage("kind", 0);
    EXPECT_EQ(get("tag.bg").getColor(), kBlue);
}

TEST_F(PackageTest, TranslationsComeFromThePackageThenFromThoseItUses) {
    // `Record##verb` stands in both packages, and the one of the package that owns the text wins;
    // `Close` is found in Shared. In these raw strings \n is a backslash and an n, and the shown
    // text must have a real line break instead.
    ASSERT_TRUE(Package::loadTranslations(R"(<translations>
        <package name="Shared"><t en="Close">Cerrar</t><t en="Record##verb">Mal</t></package>
        <package name="Test"><t en="Record##verb">Grabar</t><t en="A\nB">C\nD</t></package></translations>)"));
    // A broken file is refused and leaves the translations loaded before as they were; the checks
    // below depend on them.
    EXPECT_FALSE(Package::loadTranslations("<translations><package"));
    write("Shared", "");
    show(R"(<controller name="c"/> <text name="a" text="Record##verb"><when is="c" text="Close"/></text>
            <text name="b" text="Record##noun"/> <text name="c" text="A\nB"/>)",
         "", "Shared");
    EXPECT_EQ(get("a").getText(), "Grabar");
    // There is no entry for the noun, so the source text is shown, without the part from `##` on.
    EXPECT_EQ(get("b").getText(), "Record");
    EXPECT_EQ(get("c").getText(), "C\nD");
    view->setPage("c", 1);
    EXPECT_EQ(get("a").getText(), "Cerrar");
    get("b").setText("Close");
    // Text set by code stays as given, even though `Close` has a translation.
    EXPECT_EQ(get("b").getText(), "Close");
}

TEST_F(PackageTest, ALoaderExtensionMayAnswerLaterOrFail) {
    // For an http source loadExternal does nothing, which leaves the loader waiting as if for a
    // download; other sources take the normal way. showFailure is made public so that the test can
    // report the failure later.
    struct Remote : ui::Loader {
        using Loader::showFailure;
        void loadExternal() override {
            if (!getSource().starts_with("http")) Loader::loadExternal();
        }
    };
    // Has to come before show, so that the loader in the description is made as a Remote, which
    // get<Remote> expects.
    Package::setLoaderExtension([] { return engine::create<Remote>(); });
    writePicture("cached.png");
    show("<loader name='picture' errorSrc='Sign'/>",
         "<component name='Sign'><rect color='white'/></component>");
    auto& loader = get<Remote>("picture");

    loader.setSource("http://somewhere/thumb.png");
    // Waiting is not failing: the loader draws nothing, and the sign appears only after
    // showFailure.
    EXPECT_EQ(capture().at(5, 5), kBlack);
    loader.showFailure();
    EXPECT_EQ(capture().at(5, 5), kWhite);
    loader.setSource(writablePath("cached.png"));
    EXPECT_EQ(capture().at(5, 5), kRed);
    EXPECT_FALSE(loader.hasFailed());
    // One name is a file and the other an address in a package; both must fail at once. The sign
    // is a component too, but getComponent must not return it as the loader's content.
    for (const auto& missing : {writablePath("gone.png"), std::string("ui://Test/gone")}) {
        loader.setSource(missing);
        EXPECT_TRUE(loader.hasFailed());
        EXPECT_EQ(loader.getComponent(), nullptr);
    }
}

// Cuts from the first package line up to the next code fence. If the document no longer has that
// line, start is npos and substr throws, so the test fails instead of running on nothing.
std::string readDocumentedExample() {
    const std::string doc = support::EngineTest::readFile(support::sourcePath("docs/ui-format.md"));
    const size_t start = doc.find("<package uses=\"Resources\">\n");
    return doc.substr(start, doc.find("```", start) - start);
}

TEST_F(PackageTest, TheDocumentedExampleWorksAndNoMutationOfItDoesHarm) {
    write("Resources", "");
    const std::string example = readDocumentedExample();
    // Tells whether the description loaded. A mutant may have lost Main or `kits`, hence the null
    // checks. What did load is laid out, scrolled, drawn and then removed, so that the next round
    // starts without Menu.
    const auto exercise = [&](const std::string& description) {
        writeFile(writablePath("Menu.fui"), description);
        std::string error;
        if (!Package::add(writablePath("Menu"), &error)) return false;
        if (auto* menu = Package::create<ui::Component>("Menu", "Main")) {
            root->addChild(menu);
            if (auto* list = menu->getChild<ui::List>("kits")) {
                list->setVirtual();
                list->setItemCount(50);
            }
            step(1);
            drag({300, 280}, {50, 280}, 0.05f);
            engine::Director::shared().draw();
            menu->removeFromParent();
        }
        Package::remove("Menu");
        return true;
    };
    ASSERT_TRUE(exercise(example));

    const char* const values[] = {"0",       "-1", "999999", "-999999", "0.000001",
                                  "999999%", "",   "Main",   "pressed", "1,0"};
    // The seed is fixed, and `%` is used rather than a library distribution, whose results may
    // differ between platforms, so a failing round can be repeated.
    std::mt19937 random(7);
    int loaded = 0;
    for (int round = 0; round < 400; ++round) {
        std::string mutant = example;
        // The search starts before the last `="`, so it always finds one, and adding 2 lands on
        // the first character of the value. In `w="20"` the 20 is replaced, which may give
        // `w="-1"`.
        const size_t open = mutant.find("=\"", random() % mutant.rfind("=\"")) + 2;
        mutant.replace(open, mutant.find('"', open) - open, values[random() % std::size(values)]);
        // One round in ten also cuts the text at a random point, to try descriptions that end
        // anywhere.
        if (round % 10 == 0) mutant.resize(random() % mutant.size());
        loaded += exercise(mutant);
    }
    // The main check is that no round crashes. This one makes sure that enough mutants get past
    // loading to reach layout, touch and drawing.
    EXPECT_GT(loaded, 50);
}

}  // namespace
