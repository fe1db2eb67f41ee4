// The shipped tour, in real time, as ./run plays it when there is no display.

#include <algorithm>

#include "support/Command.h"
#include "support/EngineTest.h"
#include "support/Paths.h"
#include "support/Sound.h"

namespace {

using support::runCommand;
using TourTest = support::EngineTest;

/// The rest of the line that starts with `label`.
std::string valueOf(const std::string& output, const std::string& label) {
    // The label has to occur in the output. The search for the value starts just past it and skips
    // the padding, so "Recording:   /a/b" yields "/a/b".
    const size_t begin = output.find_first_not_of(' ', output.find(label) + label.size());
    // On a last line without a newline, the huge count makes substr stop at the end of the text.
    return output.substr(begin, output.find('\n', begin) - begin);
}

TEST_F(TourTest, ItRecordsAGrooveAndDownloadsAKit) {
    const auto [status, output] =
        runCommand("TMPDIR=" + dataPath() + " " + support::sourcePath("tools/tour.sh") + " " +
                   support::buildPath("zembrak"));
    // Everything below is parsed from this output, so a failed tour ends the test here.
    ASSERT_EQ(status, 0) << output;

    const std::string recording = valueOf(output, "Recording:");
    // Decodes the whole file without writing anything; the quotes keep a path with spaces in one
    // piece.
    EXPECT_EQ(runCommand("flac -t '" + recording + "'").status, 0);
    const support::Sound take = support::Sound::read(recording);
    EXPECT_GT(take.seconds(), 10);
    // A silent take could still be long enough.
    EXPECT_GT(take.rms(), 0.05f);

    const std::string screenshots = valueOf(output, "Screenshots:");
    const auto pictures = files().listFiles(screenshots);
    EXPECT_TRUE(
        std::ranges::any_of(pictures, [](auto& path) { return path.ends_with("ScreenPadsScene.png"); }));

    // Drops the last path component: "/t/shots" gives "/t", where the journal and the app's files
    // lie too.
    const std::string scratch = screenshots.substr(0, screenshots.rfind('/'));
    const auto kits = support::Journal(scratch + "/journal.jsonl").find("analytics", "kit_selected");
    ASSERT_EQ(kits.size(), 1u);
    EXPECT_EQ(kits[0].params.at("kit_name"), "Arena");
    EXPECT_TRUE(files().isFileExist(scratch + "/files/audio/Arena/Sounds/config.json"));
}

}  // namespace
