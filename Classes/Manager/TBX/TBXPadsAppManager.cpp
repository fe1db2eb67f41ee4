// Start-up: the catalog's working parts, the stored catalog, and what of it is on the device.

#include "Manager/TBX/TBXPadsAppManager.h"

#include "API/TBXAPI.h"
#include "Controllers/TBXPendingTakes.h"
#include "Events/TBXEvents.h"
#include "Manager/TBX/TBXSceneManager.h"
#include "Parsers/TBXFetchResponseJSONParser.h"
#include "brenlib/Managers/BVLocalization.h"
#include "brenlib/Managers/BVUserData.h"
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVEventBus.h"
#include "brenlib/Misc/BVFile.h"
#include "brenlib/Misc/BVJson.h"
#include "brenlib/RemoteConfig/BVRemoteConfig.h"
#include "engine/AsyncTaskPool.h"
#include "ui/Package.h"

namespace tbx {
namespace {

// At start-up, init publishes this object as the shared instance, and initialize then fills it.
// The initialize... methods create the parser, path resolver, database and API that everything
// else reaches through getters. updateDatabases parses the stored catalog, or the seed from the
// assets, into the database, then marks which records have their files on the device. Those flags
// are what the kit, track and lesson code goes by later, so the catalog has to be loaded before
// any of them is asked for.
constexpr int kCatalogVersion = 1;
/// Older than any catalog, so that a fetch before the stored one is loaded brings everything.
constexpr int64_t kInitialTimestamp = 1;

// A file that parses but has no "kits" array counts as unreadable too, which makes updateDatabases
// replace it.
bool readCatalog(const std::string& path, BVJson::Document& document) {
    return BVJson::parseFile(path, document) && BVJson::hasArray(document, "kits");
}

}  // namespace

PadsAppManager* PadsAppManager::shared() {
    return static_cast<PadsAppManager*>(_sharedInstance);
}

PadsAppManager::PadsAppManager() {
    _consentKey = "has_user_consent";
}

PadsAppManager::~PadsAppManager() = default;

bool PadsAppManager::init() {
    BVAppManager::init();
    _sharedInstance = this;
    incrementGameStartCount();
    return true;
}

// getLessonsParser casts the stored parser back to this type without a check, so a different
// parser class here would break it.
void PadsAppManager::initializeFetchParser() {
    _fetchParser = std::make_unique<FetchResponseJSONParser>(FetchResponseJSONParserParams::forCatalog());
}

void PadsAppManager::initializePathResolver() {
    _pathResolver = engine::create<PathResolver>();
}

// _userData is null until this has run, and the lesson scores are read and written through it.
void PadsAppManager::initializeDB() {
    _database = engine::create<DBManager>();
    if (_database) _database->setFetchTimestamp(kInitialTimestamp);
    _userData = BVUserData::shared();
}

void PadsAppManager::initializeAPI() {
    _api = std::make_unique<API>(kCatalogVersion);
}

PathResolver* PadsAppManager::getPathResolver() const {
    return static_cast<PathResolver*>(_pathResolver.get());
}

DBManager* PadsAppManager::getDatabase() const {
    return static_cast<DBManager*>(_database.get());
}

ClassesParser* PadsAppManager::getLessonsParser() const {
    return static_cast<FetchResponseJSONParser*>(getFetchParser())->getLessonsParser();
}

bool PadsAppManager::initialize() {
    // Set before the work starts, so a second call returns at once and neither reloads the catalog
    // nor adds a second listener.
    if (_initialized) return false;
    BV_LOG_SCOPE();
    _initialized = true;
    _sceneManager = std::make_shared<SceneManager>(/*uniqueCheck=*/true);
    loadTranslations();
    // Has to precede the listener and the first-open lessons below: installDefaultContent looks up
    // the default kit and track in the database that this call fills.
    updateDatabases();
    executeVersionMacros();
    // After a failed fetch too: the built-in values then name the default content.
    _events.listen<brenlib::events::OnRemoteConfigFetched>([this](const auto&) { installDefaultContent(); });
    if (shouldShowFirstGuide()) loadFirstOpenLessons();
    keepPendingTakes();
    return true;
}

// Those that the last run could not keep, or that a kill broke off.
void PadsAppManager::keepPendingTakes() {
    std::vector<PendingTakes::Take> takes = PendingTakes::list();
    if (takes.empty()) return;
    // The takes are moved into the task, which owns them while it works on the file queue. The
    // event goes out from the completion callback, so listeners hear of the recordings after keep
    // has returned.
    engine::AsyncTaskPool::shared().enqueue(
        engine::AsyncTaskPool::Queue::Files, [takes = std::move(takes)] { PendingTakes::keep(takes); },
        [] { BVEventBus::shared()->post(Event::SoundRecorded{}); });
}

void PadsAppManager::loadTranslations() {
    const std::string path = getPathResolver()->getLanguageFile(BVLocalization::getCurrentLanguage());
    ui::Package::loadTranslations(BVFile::readString(path));
}

void PadsAppManager::updateDatabases() {
    const std::string path = getPathResolver()->getDBPath();
    BVJson::Document document;
    // A missing file and a damaged one are handled alike: the seed is copied over the path, and
    // the document is filled from the seed.
    if (!BVFile::exists(path) || !readCatalog(path, document)) {
        BVDebug::log(BV_TAG, "Copying initial DB fetch file.. ", true);
        const std::string seed = getPathResolver()->getInitialDBResourcePath();
        BVFile::copy(seed, path);
        // From the asset, so that a full disk does not leave the user without a catalog.
        readCatalog(seed, document);
    }
    getDatabase()->resetInitialize();
    getDatabase()->updateWithResponse(getFetchParser()->parse(document));

    // Each of these four walks the records that were just parsed, so they must follow
    // updateWithResponse.
    updateDownloadedLessons();
    updateDownloadedKits();
    updateDownloadedSkins();
    updateDownloadedTracks();
}

void PadsAppManager::updateDownloadedSkins() {
    const std::string defaultId = defaultSkinId();
    for (Skin* skin : getDatabase()->getSkins()) {
        // The first atlas image stands for the whole skin: one named "Neon" is looked for as
        // skins/SkinNeon_atlas0.png. The default skin counts as present without that file.
        const std::string atlas = BVFile::getWritablePath("skins/Skin" + skin->getName() + "_atlas0.png");
        skin->setIsDownloaded(skin->getId() == defaultId || BVFile::exists(atlas));
    }
}

}  // namespace tbx
