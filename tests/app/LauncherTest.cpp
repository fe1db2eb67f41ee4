// The built library, in a VM of its own, as ./run starts it.

#include <algorithm>
#include <sstream>

#include "support/Command.h"
#include "support/EngineTest.h"
#include "support/Paths.h"

namespace {

using support::buildPath;
using support::runCommand;

// Runs the built program as a process of its own and judges it by its exit status, its output and
// the files it leaves in the test's data folder.
class LauncherTest : public support::EngineTest {
protected:
    support::CommandResult run(const std::string& options) {
        // The JVM picks this variable up from the environment; with the JNI check on, it prints a
        // warning for misused calls, which the first test looks for in the output.
        return runCommand("JAVA_TOOL_OPTIONS=-Xcheck:jni " + buildPath("zembrak") + " --data-dir " +
                          dataPath() + " " + options);
    }
};

TEST_F(LauncherTest, TheAppStartsAndLeavesByWayOfTheBackground) {
    const auto [status, output] =
        run("--headless --offline --quit-after 1 --screenshots " + dataPath("shots"));
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
    EXPECT_TRUE(journal().mentions("applicationDidFinishLaunching"));
    EXPECT_TRUE(journal().mentions("applicationDidEnterBackground"));
    EXPECT_FALSE(journal().mentions("applicationWillEnterForeground"));
    const auto pictures = files().listFiles(dataPath("shots"));
    ASSERT_FALSE(pictures.empty());
    EXPECT_EQ(engine::Image::load(pictures.back()).value().width(), 1280);
}

TEST_F(LauncherTest, ASecondCopyLeavesTheRunningOnesFolderAlone) {
    const std::string app = buildPath("zembrak") + " --headless --offline --data-dir " + dataPath();
    const std::string download = writablePath("temp/download");
    // `$!` is the copy in the background. Should it die before its launch is logged, the wait ends
    // with status 9, which cannot be taken for the expected 1.
    const std::string awaitLaunch = "until grep -qs 'DidFinishLaunching.*END' " + dataPath("journal.jsonl") +
                                    "; do kill -0 $! || exit 9; sleep 0.05; done; ";
    // The file is created only once the first copy is up, and would be missing if the second one
    // cleared the folder. The second status is saved because `kill` and `wait` overwrite `$?`.
    const auto [status, output] =
        runCommand("(" + app + " & " + awaitLaunch + "touch " + download + "; " + app +
                   " --quit-after 0.1; second=$?; kill -9 $!; wait; exit $second)");
    EXPECT_EQ(status, 1) << output;
    EXPECT_NE(output.find("already running"), std::string::npos) << output;
    EXPECT_TRUE(files().isFileExist(download));

    // The first copy was killed without a chance to tidy up, so its claim on the folder has to end
    // with its process.
    EXPECT_EQ(run("--headless --offline --quit-after 0.1").status, 0) << "a killed copy kept the folder";
}

TEST_F(LauncherTest, ABadOptionGetsOneLineAndStatusTwo) {
    for (const std::string options : {"--loud", "--size 12", "--size 0x0", "--quit-after", "--remote novalue",
                                      "--service nowhere", "--offline --service a:1", "--replay one"}) {
        const auto [status, output] = runCommand(buildPath("zembrak") + " " + options);
        EXPECT_EQ(status, 2) << options;
        EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
        // The line must name the first option given, so "--size 12" is searched for as "--size".
        EXPECT_NE(output.find(options.substr(0, options.find(' '))), std::string::npos) << output;
    }
}

TEST_F(LauncherTest, TheLibraryExportsOnlyItsEntryPoints) {
    std::istringstream symbols(runCommand("nm -D --defined-only -j " + buildPath("libzembrak.so")).output);
    bool hasLoadEntry = false;
    for (std::string symbol; symbols >> symbol;) {
        hasLoadEntry |= symbol == "JNI_OnLoad";
        EXPECT_TRUE(symbol == "JNI_OnLoad" || symbol.starts_with("Java_")) << symbol;
    }
    // An empty listing would pass the loop without a single check.
    EXPECT_TRUE(hasLoadEntry);
}

}  // namespace
