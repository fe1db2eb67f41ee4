#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/ProductTest.h"

namespace support {

/// Takes bytes from the network the way the app would, and checks what must hold whatever they are.
/// Shared by the fuzzer (tests/fuzz) and the tests that replay what it found.
class UntrustedInput : public ProductTest {
public:
    /// "catalog", "lessons", "replay", "ui" and "zip".
    static std::vector<std::string> kinds();

    void start();
    void feed(const std::string& kind, const std::string& bytes);
    /// Sound inputs of that kind, to start from.
    std::vector<std::string> examples(const std::string& kind);

private:
    struct Kind {
        void (UntrustedInput::*feed)(const std::string& bytes);
        std::vector<std::string> (*examples)();
    };
    static const std::map<std::string, Kind>& table();

    void feedCatalog(const std::string& bytes);
    void feedLessons(const std::string& bytes);
    void feedZip(const std::string& bytes);
    void feedDescription(const std::string& bytes);
    void feedReplay(const std::string& bytes);
};

}  // namespace support
