#pragma once

#include <memory>
#include <string>

#include "engine/Ref.h"

class BVAPI;
class BVBaseScene;
class BVDBManager;
class BVFetchResponse;
class BVFetchResponseJSONParser;
class BVPathResolver;

/// The hub of an app: owns the catalog's working parts, keeps the catalog fresh and stored,
/// remembers the user's consent and names the scenes of the start-up flow. One per process, kept
/// for its whole life. Engine thread only.
class BVAppManager : public engine::Ref {
public:
    /// Set by the subclass's `init`.
    static BVAppManager* _sharedInstance;

    ~BVAppManager() override;

    /// Builds the fetch parser, the path resolver, the database and the API client, in this order.
    virtual bool init();

    virtual BVAPI* getApi() const;
    virtual BVDBManager* getDatabase() const;
    virtual BVPathResolver* getPathResolver() const;
    virtual BVFetchResponseJSONParser* getFetchParser() const;

    /// Fetches the catalog. One with another timestamp than ours is merged, announced with
    /// `brenlib::Event::DbUpdated` and saved; a failure changes nothing.
    virtual void updateKits();
    virtual void updateDatabase(BVFetchResponse* response);
    /// Replaces the stored catalog, whole or not at all.
    virtual void saveDatabase();

    virtual BVBaseScene* getBrenvikSplashScene();
    virtual BVBaseScene* getSplashScene() = 0;
    virtual BVBaseScene* getGDPRScene() = 0;
    virtual BVBaseScene* getIDFAScene() = 0;
    virtual BVBaseScene* getInitialScene() = 0;

    /// True until the user has refused.
    bool userConsent() const;
    bool wasGDPRAlreadyShowed() const;
    /// Stores the answer and starts the ad and attribution services with it.
    void setUserConsent(bool consent);
    /// Starts the ad and attribution services as with a refusal, and stores nothing: for a user who could
    /// not be asked, and will be at the next start.
    void startServicesWithoutConsent();
    bool shouldCheckGDPRRequirement() const;
    void setShouldCheckGDPRRequirement(bool shouldCheck);
    bool isGDPRRequired() const;
    void setGDPRRequired(bool required);

protected:
    BVAppManager();

    /// Each hook sets its member below.
    virtual void initializeFetchParser() = 0;
    virtual void initializePathResolver() = 0;
    virtual void initializeDB() = 0;
    virtual void initializeAPI() = 0;

    std::unique_ptr<BVFetchResponseJSONParser> _fetchParser;
    engine::RefPtr<BVPathResolver> _pathResolver;
    engine::RefPtr<BVDBManager> _database;
    std::unique_ptr<BVAPI> _api;

    /// User-data keys of the consent answer and of the should-check flag.
    std::string _consentKey;
    std::string _consentCheckKey;

private:
    void mergeFetchedCatalog(BVFetchResponse* response);
    static void startServices(bool consent);
};
