#pragma once

#include <functional>
#include <string>
#include <utility>

namespace attribution {

inline constexpr const char* kProductionEnvironment = "production";

/// How the start of an attribution session went.
struct Session {
    std::string message;
};

/// What attribution starts with. The callbacks are called on a Java thread.
class AdjustConfig2dx {
public:
    using SessionCallback = std::function<void(const Session&)>;
    /// Takes the link that led to the install, and returns whether it is to be opened.
    using DeeplinkCallback = std::function<bool(std::string)>;

    AdjustConfig2dx(std::string appToken, std::string environment)
        : _appToken(std::move(appToken)), _environment(std::move(environment)) {}

    void setSessionSuccessCallback(SessionCallback callback) { _onSessionSuccess = std::move(callback); }
    void setSessionFailureCallback(SessionCallback callback) { _onSessionFailure = std::move(callback); }
    void setDeferredDeeplinkCallback(DeeplinkCallback callback) { _onDeferredDeeplink = std::move(callback); }
    /// Whether the user agreed to the advertising identifier being read.
    void setAllowIdfaReading(bool allow) { _allowIdfaReading = allow; }

private:
    friend class Adjust2dx;

    std::string _appToken;
    std::string _environment;
    bool _allowIdfaReading = false;
    SessionCallback _onSessionSuccess;
    SessionCallback _onSessionFailure;
    DeeplinkCallback _onDeferredDeeplink;
};

}  // namespace attribution
