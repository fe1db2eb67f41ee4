/*
 * Checks that files are written whole or not at all, that assets can be found but not changed, and
 * that odd paths are refused.
 */
#include "support/EngineTest.h"

namespace engine {
namespace {

using FileUtilsTest = support::EngineTest;
using Paths = std::vector<std::string>;

TEST_F(FileUtilsTest, AWriteThatFailsAtAnyStepLeavesOnlyTheOldFile) {
    const std::string path = writablePath("scores");
    writeFile(path, "old");
    // Makes the first file operation fail, then the second, and so on, until step lies past the
    // last one and the write succeeds. The number of operations need not be known.
    for (int step = 1;; ++step) {
        failFileOperation(step);
        const bool written = files().writeStringToFile("new", path);
        ASSERT_EQ(written, !fileOperationFailed());
        EXPECT_EQ(readFile(path), written ? "new" : "old");
        // Also shows that no temporary file stays behind.
        EXPECT_EQ(files().listFiles(writablePath()), Paths{path});
        if (written) break;
    }
}

TEST_F(FileUtilsTest, AssetsAreFoundButNeverChanged) {
    const std::string path = files().fullPathForFilename("config/app.json");
    EXPECT_EQ(path, "assets/config/app.json");
    EXPECT_EQ(files().getFileSize(path), static_cast<int64_t>(readFile("config/app.json").size()));
    EXPECT_TRUE(files().isDirectoryExist("config"));
    EXPECT_EQ(files().fullPathForFilename("config/none.json"), "");

    EXPECT_FALSE(files().removeFile(path));
    EXPECT_FALSE(files().removeDirectory("assets/config"));
    EXPECT_FALSE(files().writeStringToFile("", path));

    setAsset("art/hd/kick.png", "large");
    setAsset("kick.png", "small");
    // The search path goes before the root, so "large" wins over the file of the same name there.
    files().setSearchPaths({"art/hd"});
    EXPECT_EQ(readFile("kick.png"), "large");
    EXPECT_EQ(files().listFilesRecursively("art"), (Paths{"assets/art/hd/", "assets/art/hd/kick.png"}));
}

TEST_F(FileUtilsTest, APathWithANulNamesNothing) {
    writeFile(writablePath("take"), "music");
    // A C function would stop at the NUL and reach the real "take".
    const std::string path = writablePath("take") + '\0' + ".json";
    EXPECT_FALSE(files().readFile(path));
    EXPECT_FALSE(files().writeStringToFile("{}", path));
    EXPECT_FALSE(files().removeFile(path));
    EXPECT_EQ(readFile(writablePath("take")), "music");
}

}  // namespace
}  // namespace engine
