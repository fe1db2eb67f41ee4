#pragma once

#include <functional>
#include <string>

namespace brenlib::events {

/// Posted on the event bus when a fetch has ended, just before the fetch status changes.
struct OnRemoteConfigFetched {
    bool success;
};

}  // namespace brenlib::events

/// Values that can be changed without a new release. Until a fetch succeeds they are those of
/// "config/remote_config_defaults.json"; an unknown key gives zero, false or the empty text.
/// Every read asks the platform. Engine thread only.
class BVRemoteConfig {
public:
    enum FetchStatus { NotRequested, Requested, Succeeded, Failed };

    static BVRemoteConfig* shared();

    /// Loads the defaults and starts the first fetch.
    void initialize();
    /// A completion that is still pending is dropped without being called.
    void requestFetch(const std::function<void(bool)>& completion);
    void fetchWasCompleted(bool success);
    FetchStatus getFetchStatus() const { return _fetchStatus; }

    virtual bool getBool(const std::string& key) = 0;
    /// The low 32 bits of the value.
    virtual int getLong(const std::string& key) = 0;
    virtual double getDouble(const std::string& key) = 0;
    virtual std::string getString(const std::string& key) = 0;
    virtual int getInt(const std::string& key);
    virtual float getFloat(const std::string& key);

protected:
    ~BVRemoteConfig() = default;
    virtual void setup(const std::string& defaultsPath) = 0;
    virtual void _requestFetch() = 0;

private:
    FetchStatus _fetchStatus = NotRequested;
    std::function<void(bool)> _completion;
};
