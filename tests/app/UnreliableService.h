#pragma once

#include <atomic>
#include <random>
#include <string>

#include "support/TestServer.h"

/// Serves the demo catalog, and stalls, cuts or lies in some of its answers.
class UnreliableService {
public:
    explicit UnreliableService(unsigned seed);

    std::string address() const { return _server.address(); }
    /// The share of answers, from 0 to 100, that go wrong from now on.
    void setFaultPercent(unsigned percent) { _faultPercent = percent; }
    /// Lets the answers go on that are stalled now.
    void endStalls() { _server.releaseOnce(); }

private:
    support::TestServer::Answer answer(const std::string& path);
    /// The same JSON document, with some values that are wrong, missing or another record's.
    std::string distort(const std::string& json);

    std::mt19937 _random;
    std::atomic<unsigned> _faultPercent{0};
    std::string _previousBody;
    support::TestServer _server;
};
