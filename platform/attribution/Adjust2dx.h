#pragma once

#include <string>

#include "attribution/AdjustConfig2dx.h"

namespace attribution {

/// The bridge to the host's install attribution. Before `start` the host ignores every call, so
/// nothing is tracked until the user's consent choice is known. Any thread.
class Adjust2dx {
public:
    /// A second start replaces the configuration and goes on with the running session.
    static void start(const AdjustConfig2dx& config);
    static void onPause();
    static void onResume();
    static void appWillOpenUrl(const std::string& url);

    /// The host's reports, passed on to the callbacks of the latest configuration.
    static void sessionDidStart(bool success, const Session& session);
    static bool deferredDeeplinkDidArrive(const std::string& url);
};

}  // namespace attribution
