/*
 * Feeds each kind of input its earlier findings, then its examples whole, cut in half and with
 * single bytes replaced. The suite runs once for each kind that UntrustedInput lists.
 */
#include "support/UntrustedInput.h"

#include <random>

#include "support/Paths.h"

namespace {

class UntrustedInputTest : public support::UntrustedInput, public testing::WithParamInterface<std::string> {};

TEST_P(UntrustedInputTest, DamagedExamplesAndEarlierFindingsDoNoHarm) {
    start();
    for (const std::string& finding :
         files().listFiles(support::sourcePath("tests/fuzz/found/" + GetParam()))) {
        SCOPED_TRACE(finding);
        feed(GetParam(), readFile(finding));
    }

    const std::vector<std::string> sound = examples(GetParam());
    ASSERT_FALSE(sound.empty());
    std::mt19937 random(1);
    for (const std::string& example : sound) {
        feed(GetParam(), example);
        feed(GetParam(), example.substr(0, example.size() / 2));
        for (int round = 0; round < 5; ++round) {
            std::string damaged = example;
            // The new byte is taken from the same example, so it is one that the format uses. It
            // can equal the old byte, and the fixed seed repeats the same damage in each run.
            damaged[random() % damaged.size()] = example[random() % example.size()];
            feed(GetParam(), damaged);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Network, UntrustedInputTest, testing::ValuesIn(support::UntrustedInput::kinds()),
                         [](const auto& info) { return info.param; });

}  // namespace
