/*
 * Checks how a skin is fetched, unpacked, kept and given up, and what is drawn and played when it
 * cannot be had. The download tests script the answers of a local TestServer; answers that are
 * held back let them act in the middle of a download and then release the rest. The outcome is
 * read from the stored id of the selected skin, the drums on the stage and the ids that were
 * heard. Tests on the look of a skin copy a small package into the skins folder instead and need
 * no server.
 */
#include <algorithm>

#include "Manager/TBXSkinsManager.h"
#include "brenlib/Misc/BVString.h"
#include "pads/DrumStage.h"
#include "support/Paths.h"
#include "support/TestServer.h"
#include "ui/Package.h"

using namespace tbx;
using support::TestServer;

namespace {

class SkinsTest : public DrumStage {
protected:
    static constexpr const char* kOceanPath = "/public/skins/skin-ocean/package.zip";

    // The path begins with a slash, so one string names both the target on the server and the file
    // under the catalog folder.
    static std::string built(const std::string& path) {
        return readFile(support::buildPath("catalog" + path));
    }
    void openOnServer() { open({"--service", _server.address()}); }

    /// A skin of tests/pads/ui, as if it had been downloaded.
    static engine::RefPtr<Skin> installed(const std::string& name) {
        // Descriptor and atlas go to the skins folder under the name with its case kept, while the
        // id is in lower case: Sparse gives SkinSparse.fui and the id sparse.
        for (const std::string& file : {"Skin" + name + ".fui", "Skin" + name + "_atlas0.png"}) {
            writeFile(writablePath("skins/" + file), readFile("fairy/tbx/" + file));
        }
        engine::RefPtr<Skin> skin = Skin::create();
        skin->setId(BVString::lowercased(name));
        skin->setName(name);
        return skin;
    }

    TestServer _server;
};

TEST_F(SkinsTest, ADownloadedSkinIsKeptAndNeverFetchedAgain) {
    _server.serve(kOceanPath, {built(kOceanPath), 200, TestServer::Delivery::HeldHalfway, ""});
    openOnServer();
    EXPECT_EQ(SkinsManager::shared()->getSelectedSkin(), skin("skin-classic"));

    float percent = 0;
    // The server stops halfway until a progress report releases it, so the download can end only
    // if progress was reported in between. The listener has to be set before the change starts.
    _manager->setSkinProgressListener([&](float value) {
        percent = std::max(percent, value);
        _server.release();
    });
    ASSERT_TRUE(changeSkin(skin("skin-ocean"), /*deferred=*/true));
    EXPECT_GT(percent, 0);
    EXPECT_LT(percent, 100);
    EXPECT_TRUE(skin("skin-ocean")->isDownloaded());
    EXPECT_EQ(app().getSelectedSkin(), "skin-ocean");
    EXPECT_FALSE(ui::Package::isAdded("SkinClassic"));

    // Goes back to the old skin, on to the new one and then to the one already selected; the
    // single request counted below covers the download and these three changes.
    for (const char* id : {"skin-classic", "skin-ocean", "skin-ocean"}) ASSERT_TRUE(changeSkin(skin(id)));
    EXPECT_EQ(drum(DrumId::Snare)->getAddress(), "ui://SkinOcean/snare");
    const auto requests = _server.requests();
    EXPECT_EQ(std::ranges::count(requests, kOceanPath, &TestServer::Request::target), 1);
    hit(DrumId::Snare);
    EXPECT_EQ(heard(), Ids{DrumId::Snare});
}

TEST_F(SkinsTest, TheEndOfOneDownloadIsNotTakenForThatOfAnother) {
    const std::string padsPath = "/public/skins/skin-pads/package.zip";
    _server.serve(kOceanPath, {built(kOceanPath), 200, TestServer::Delivery::Whole, ""});
    _server.serve(padsPath, {built(padsPath), 200, TestServer::Delivery::Held, ""});
    openOnServer();
    std::vector<bool> answers;
    SkinsManager* skins = SkinsManager::shared();
    skins->changeSkin(skin("skin-ocean"), false, {}, {});
    skins->abandonPendingChanges();
    skins->changeSkin(skin("skin-pads"), false, [&](bool ok) { answers.push_back(ok); }, {});
    // Before the release, the abandoned download must have ended and the second must have reached
    // the server. An end credited to the wrong skin would then have given an answer too early or
    // one too many.
    ASSERT_TRUE(waitUntil([&] {
        return journal().mentions("Download/Unzip package success") &&
               std::ranges::count(_server.requests(), padsPath, &TestServer::Request::target) == 1;
    }));
    _server.release();
    ASSERT_TRUE(waitUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector{true});
    EXPECT_EQ(app().getSelectedSkin(), "skin-pads");
}

TEST_F(SkinsTest, ASkinGivenUpBeforeItsDownloadBeganIsNeitherFetchedNorSelected) {
    _server.serve(kOceanPath, {built(kOceanPath), 200, TestServer::Delivery::Whole, ""});
    openOnServer();
    SkinsManager* skins = SkinsManager::shared();
    skins->changeSkin(skin("skin-ocean"), /*deferred=*/true, [](bool) { ADD_FAILURE(); }, {});
    skins->abandonPendingChanges();
    // The deferred change was abandoned before any step ran; two steps give it the chance to start
    // if it were still pending.
    step();
    step();
    EXPECT_FALSE(journal().mentions(kOceanPath));
    EXPECT_EQ(app().getSelectedSkin(), "skin-classic");
}

TEST_F(SkinsTest, AfterAFailedDownloadTheOldSkinStillDrawsAndPlays) {
    openOnServer();
    const engine::Image before = capture();
    // In turn: no package, a package that breaks off, bytes that are no archive, and a whole
    // archive that holds another skin.
    const TestServer::Answer failures[] = {
        {"", 404, TestServer::Delivery::Whole, ""},
        {built(kOceanPath), 200, TestServer::Delivery::CutOff, ""},
        {"no archive", 200, TestServer::Delivery::Whole, ""},
        {built("/public/skins/skin-pads/package.zip"), 200, TestServer::Delivery::Whole, ""},
    };
    for (const auto& answer : failures) {
        _server.serve(kOceanPath, answer);
        EXPECT_FALSE(changeSkin(skin("skin-ocean")));
        EXPECT_FALSE(skin("skin-ocean")->isDownloaded());
        EXPECT_EQ(app().getSelectedSkin(), "skin-classic");
    }
    EXPECT_TRUE(std::ranges::equal(capture().pixels(), before.pixels()));
    hit(DrumId::Snare);
    EXPECT_EQ(heard(), Ids{DrumId::Snare});
}

TEST_F(SkinsTest, AChosenSkinThatCannotBeHadGivesWayToTheDefault) {
    openOnServer();
    for (const char* id : {"skin-ocean", "withdrawn"}) {
        // The choice is stored before the manager is replaced, so that the new one starts with a
        // skin it cannot get and has to fall back.
        SkinsManager::shared()->saveSelectedSkin(id);
        replaceManager();
        ASSERT_TRUE(waitUntil([&] { return !_manager->getItems().empty(); })) << id;
        hit(DrumId::Kick1);
        EXPECT_EQ(heard(), Ids{DrumId::Kick1}) << id;
    }
}

TEST_F(SkinsTest, ADownloadThatOutlivesItsScreenReachesNobody) {
    _server.serve(kOceanPath, {built(kOceanPath), 200, TestServer::Delivery::Held, ""});
    openOnServer();
    _manager->setSkinFinishedListener([](Skin*, bool) { ADD_FAILURE(); });
    _manager->changeSkin(skin("skin-ocean"), false);
    _manager.reset();
    // The manager is gone before the answer is released, so its listener would fail the test if
    // the end still reached it. The download itself goes on to its end.
    _server.release();
    EXPECT_TRUE(waitUntil([] { return skin("skin-ocean")->isDownloaded(); }));
}

TEST_F(SkinsTest, ASkinWithFewDrumsPlaysThoseThatItHas) {
    addPackage("SkinSparse");
    open();
    ASSERT_TRUE(changeSkin(installed("Sparse")));

    EXPECT_EQ(_view->getChild<ui::Loader>("SkinContainer")->getFit(), ui::Fit::Width);
    EXPECT_EQ(drum(DrumId::Snare)->getClassIndicatorId(), "");
    hit(DrumId::HiHatClosed);
    _manager->openVolumeMode();
    hit(DrumId::Snare);
    EXPECT_EQ(heard(), (Ids{DrumId::HiHatClosed, DrumId::Snare}));
}

TEST_F(SkinsTest, ASkinThatSaysNothingOfTheShapeOfItsDrumsStretchesWholeAsItDid) {
    addPackage("SkinPlain");
    open({"--size", "2400x1080"});
    ASSERT_TRUE(changeSkin(installed("Plain")));
    const engine::Rect area = _view->getChild("SkinContainer")->getScreenBox();
    const engine::Rect snare = drum(DrumId::Snare)->getScreenBox();
    // Width and height follow the area separately: in an area 2400 wide the snare is 2400 * 200 /
    // 1280 = 375 wide, whatever the height.
    EXPECT_NEAR(snare.width, area.width * 200 / 1280, 0.5);
    EXPECT_NEAR(snare.height, area.height * 200 / 640, 0.5);
    hit(DrumId::Snare);
    EXPECT_EQ(heard(), Ids{DrumId::Snare});
}

TEST_F(SkinsTest, ImportingCopiesAPackageOutOfTheAssetsAndOneRemovalUnloadsIt) {
    setAssets("initial", support::buildPath("ui/SkinPads/package"));
    startJava();
    openView();
    ASSERT_TRUE(ui::Package::add("fairy/tbx/GlobalComponents"));
    GenericComponentCreator creator;
    EXPECT_FALSE(creator.loadPackage("SkinPads"));
    // The import is refused until the extensions are registered; the same call succeeds
    // afterwards.
    EXPECT_FALSE(creator.importPackage("SkinPads", 0)) << "no extensions";

    creator.registerPackageExtensions({{"Main", [] { return engine::create<DrumsComponent>(); }}});
    ASSERT_TRUE(creator.importPackage("SkinPads", 0));
    EXPECT_TRUE(files().isFileExist(writablePath("generic/SkinPads_atlas0.png")));
    EXPECT_TRUE(creator.loadPackage("SkinPads"));
    EXPECT_TRUE(dynamic_cast<DrumsComponent*>(creator.createDynamicComponent("SkinPads", "Main")));

    // One removal is enough although the package was both imported and loaded, and no component
    // can be made from it afterwards.
    creator.removePackage("SkinPads");
    EXPECT_FALSE(ui::Package::isAdded("SkinPads"));
    EXPECT_FALSE(creator.createDynamicComponent("SkinPads", "Main"));
}

}  // namespace
