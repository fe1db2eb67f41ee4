// libFuzzer's entry points. tests/fuzz/run chooses the kind of input and the corpus.

#include "support/UntrustedInput.h"

namespace {

struct Harness final : support::UntrustedInput {
    void TestBody() override {}
};

Harness* harness = nullptr;
const char* kind = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Nothing catches it, so that a failed expectation is a crash like any other.
    GTEST_FLAG_SET(throw_on_failure, true);
    kind = std::getenv("ZEMBRAK_FUZZ_KIND");
    harness = new Harness;
    harness->start();
    int count = 0;
    for (const std::string& example : harness->examples(kind)) {
        Harness::writeFile(std::getenv("ZEMBRAK_FUZZ_CORPUS") + ("/example" + std::to_string(++count)),
                           example);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    harness->feed(kind, std::string(data, data + size));
    return 0;
}
