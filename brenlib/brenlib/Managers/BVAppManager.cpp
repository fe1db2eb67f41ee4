/*
 * Carries the catalog from the API into the database and onto disk, and passes the user's consent
 * on to the ad and attribution services. `init` has to run before the catalog calls, which use the
 * parts built by its hooks without testing them. An update flows from `updateKits` to
 * `mergeFetchedCatalog`, and on to `updateDatabase` and `saveDatabase` if the timestamps differ.
 * The consent settings live in `BVUserData`, so the manager holds no copy that could go stale.
 */
#include "brenlib/Managers/BVAppManager.h"

#include "brenlib/API/BVAPI.h"
#include "brenlib/Ads/BVAds.h"
#include "brenlib/Attribution/BVAdjust.h"
#include "brenlib/Catalog/BVCatalogEvents.h"
#include "brenlib/Catalog/Parsers/BVFetchResponseJSONParser.h"
#include "brenlib/Catalog/Parsers/BVRecordJson.h"
#include "brenlib/Managers/BVDBManager.h"
#include "brenlib/Managers/BVPathResolver.h"
#include "brenlib/Managers/BVUserData.h"
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVEventBus.h"
#include "brenlib/Scene/BVSplashScene.h"

namespace {

constexpr char kGDPRRequiredKey[] = "is_gdpr_required";
constexpr float kMakerSplashSeconds = 3.0f;

}  // namespace

BVAppManager* BVAppManager::_sharedInstance = nullptr;

// Constructor and destructor are defined here and not in the header, because the `std::unique_ptr`
// members need the complete types that the header only forward-declares.
BVAppManager::BVAppManager() = default;

BVAppManager::~BVAppManager() {
    // Another instance may have taken the pointer since, and must not lose it when this one goes.
    if (_sharedInstance == this) _sharedInstance = nullptr;
}

bool BVAppManager::init() {
    // The hooks are pure virtual, so they run from `init`: during the base constructor a call
    // would not reach the subclass.
    initializeFetchParser();
    initializePathResolver();
    initializeDB();
    initializeAPI();
    return true;
}

BVAPI* BVAppManager::getApi() const {
    return _api.get();
}

BVDBManager* BVAppManager::getDatabase() const {
    return _database.get();
}

BVPathResolver* BVAppManager::getPathResolver() const {
    return _pathResolver.get();
}

BVFetchResponseJSONParser* BVAppManager::getFetchParser() const {
    return _fetchParser.get();
}

void BVAppManager::updateKits() {
    // The stored timestamp goes along with the request. The callback holds a counted reference, so
    // the manager stays alive until the answer has been handled.
    _api->fetchKits(_database->getFetchTimestamp(),
                    [self = engine::RefPtr<BVAppManager>(this)](BVFetchResponse* response) {
                        self->mergeFetchedCatalog(response);
                    });
}

void BVAppManager::mergeFetchedCatalog(BVFetchResponse* response) {
    BVDebug::verb(BV_TAG, "BEGIN - fetchKits callback", true);
    if (!response) return BVDebug::verb(BV_TAG, "END - fetchResponse was nullptr", true);

    // Any difference counts, not just a newer value: with 200 stored, a response of 100 is merged
    // too. The merge then stores the response's timestamp, so receiving the same catalog again
    // changes nothing.
    if (response->timestamp != _database->getFetchTimestamp()) {
        BVDebug::verb(BV_TAG, "fetchResponse->timestamp != _database->getFetchTimestamp()", true);
        updateDatabase(response);
        // Comes after the merge, so listeners query the new records, and before the save, so the
        // event does not depend on the disk.
        BVEventBus::shared()->post(brenlib::Event::DbUpdated{});
        saveDatabase();
    }
    BVDebug::verb(BV_TAG, "END - fetchKits callback", true);
}

void BVAppManager::updateDatabase(BVFetchResponse* response) {
    _database->updateWithResponse(response);
}

void BVAppManager::saveDatabase() {
    BV_VERB_SCOPE();
    // A response object serves as the container for writing: the database fills it with its
    // tables, and the fetch parser turns it into JSON as it would read it.
    BVFetchResponse* catalog = _fetchParser->createObject();
    _database->save(*catalog);
    rapidjson::Document document = BVJson::document();
    // What gets stored is what this call puts into `document`.
    _fetchParser->toJson(catalog, document);
    BVRecordJson::save(document, _pathResolver->getDBPath());
}

BVBaseScene* BVAppManager::getBrenvikSplashScene() {
    auto params = std::make_unique<brenlib::BVSplashSceneParams>();
    params->packagePath = "brenlib/fairy/";
    params->packageName = "BrenvikSplash";
    params->delay = kMakerSplashSeconds;
    return brenlib::BVSplashScene::create(std::move(params));
}

bool BVAppManager::userConsent() const {
    // True for a user who has not answered yet, so `wasGDPRAlreadyShowed` is needed to tell that
    // from a real yes. After a refusal this is false and the other true.
    return BVUserData::shared()->getBool(_consentKey, true);
}

bool BVAppManager::wasGDPRAlreadyShowed() const {
    // Tests whether an answer exists, not what it is, so a refusal counts as shown.
    return BVUserData::shared()->hasKey(_consentKey);
}

void BVAppManager::setUserConsent(bool consent) {
    // The answer is stored before the services start, so it is already on record when they run.
    BVUserData::shared()->setBool(_consentKey, consent, true);
    startServices(consent);
}

void BVAppManager::startServicesWithoutConsent() {
    startServices(false);
}

void BVAppManager::startServices(bool consent) {
    BVAds::shared()->initialize(consent);
    BVAdjust::initialize(consent);
}

bool BVAppManager::shouldCheckGDPRRequirement() const {
    return BVUserData::shared()->getBool(_consentCheckKey, true);
}

void BVAppManager::setShouldCheckGDPRRequirement(bool shouldCheck) {
    BVUserData::shared()->setBool(_consentCheckKey, shouldCheck, true);
}

bool BVAppManager::isGDPRRequired() const {
    // Counts as not required until `setGDPRRequired` has stored a value.
    return BVUserData::shared()->getBool(kGDPRRequiredKey, false);
}

void BVAppManager::setGDPRRequired(bool required) {
    BVUserData::shared()->setBool(kGDPRRequiredKey, required, true);
}
