/*
 * Checks path handling, file copies and moves, folder listing, and zip packing and unpacking
 * against real files in the test's own folders. Failures are injected through the base fixture,
 * either at a numbered file operation or at the next write, and the tests then look at what is
 * left on disk. The zip fixture builds archives with pack() and unpacks them into the folder
 * "out", so a listing of that folder shows what got through.
 */
#include <algorithm>

#include "brenlib/Misc/BVDirectory.h"
#include "brenlib/Misc/BVFile.h"
#include "brenlib/Misc/BVPath.h"
#include "brenlib/Misc/BVString.h"
#include "brenlib/Misc/BVZip.h"
#include "support/EngineTest.h"

namespace {

using Texts = std::vector<std::string>;

class FilesTest : public support::EngineTest {
protected:
    // Sorted, so that expectations do not depend on the order in which the folder is listed.
    // Subfolders are listed by name too, but not what they hold.
    static Texts namesIn(const std::string& folder) {
        Texts names = BVDirectory::getFileNames(writablePath(folder));
        std::ranges::sort(names);
        return names;
    }
};

TEST(PathTest, TakesPathsApartAndJoinsThem) {
    const std::array<const char*, 4> cases[] = {
        {"dir/track.mp3", "dir", "track.mp3", "track"},
        {"a.b/c.d.e", "a.b", "c.d.e", "c.d"},
        {"dir.old/file", "dir.old", "file", "file"},
        {"a/b/", "a/b", "", ""},
        {".hidden", "", ".hidden", ""},
    };
    for (const auto& [path, parent, last, stem] : cases) {
        EXPECT_EQ(BVPath::removeLastComponent(path), parent);
        EXPECT_EQ(BVPath::lastComponent(path), last);
        EXPECT_EQ(BVPath::fileNameWithoutExtension(path), stem);
    }
    EXPECT_EQ(BVPath::join("a/", "/b"), "a/b");
    EXPECT_EQ(BVPath::join("", "x"), "/x");
    // One slash is dropped on each side of the joint and one is put between: "a//" becomes "a/",
    // "//b" becomes "/b", and the result has three.
    EXPECT_EQ(BVPath::join("a//", "//b"), "a///b");
    EXPECT_TRUE(BVDirectory::isAssetsFolder("assets/sfx/click.ogg"));
    EXPECT_FALSE(BVDirectory::isAssetsFolder("/assets/x") || BVDirectory::isAssetsFolder(""));
}

TEST_F(FilesTest, CopyFromAnUnreadableSourceLeavesTheDestinationAlone) {
    writeFile(writablePath("take.flac"), "old take");
    EXPECT_FALSE(BVFile::copy(writablePath("missing"), writablePath("take.flac")));
    EXPECT_FALSE(BVFile::move(writablePath("missing"), writablePath("take.flac")));
    EXPECT_EQ(readFile(writablePath("take.flac")), "old take");
}

TEST_F(FilesTest, AMoveLosesNothingWhereverItFails) {
    const std::string source = writablePath("take.flac");
    bool moved = false;
    // Makes the first file operation fail, then the second, and so on, until a move gets through
    // without reaching the failing one. Each attempt has a destination folder of its own, so
    // nothing left by an earlier attempt can help it.
    for (int operation = 1; !moved; ++operation) {
        const std::string destination = writablePath(std::to_string(operation) + "/kept.flac");
        writeFile(source, "take");
        failFileOperation(operation);
        moved = BVFile::move(source, destination);
        EXPECT_EQ(readFile(moved ? destination : source), "take") << operation;
        EXPECT_EQ(BVFile::exists(source), !moved) << operation;
        // Exactly one of the two must hold: a move that met the failure has to report it, and one
        // that did not has to succeed. Stopping here also keeps the loop from running on without
        // end.
        ASSERT_NE(moved, fileOperationFailed()) << operation;
        failFileOperation(0);
    }
}

TEST_F(FilesTest, MovingAFileOntoItselfKeepsIt) {
    writeFile(writablePath("take.flac"), "take");
    // The "./" makes the two paths differ as text though they name one file, so comparing the
    // strings would not reveal it.
    EXPECT_TRUE(BVFile::move(writablePath("take.flac"), writablePath("./take.flac")));
    EXPECT_EQ(readFile(writablePath("take.flac")), "take");
}

TEST_F(FilesTest, CopiesOnlyTheWantedFilesThatAreMissing) {
    for (const char* name : {"kick.ogg", "snare.ogg", "notes.txt", "more/ride.ogg"}) {
        setAsset(std::string("sample-kit/") + name, "new");
    }
    writeFile(BVDirectory::getWritablePath("kit/snare.ogg", true), "old");
    BVDirectory::copyFromTo("sample-kit", writablePath("kit"), {".ogg"});
    // The text file has the wrong extension, the ride lies in a subfolder, and the snare is
    // already there and keeps its old content.
    EXPECT_EQ(namesIn("kit"), (Texts{"kick.ogg", "snare.ogg"}));
    EXPECT_EQ(readFile(writablePath("kit/snare.ogg")), "old");
    EXPECT_EQ(namesIn("missing"), Texts{});
}

class ZipTest : public FilesTest {
protected:
    /// An archive of entries with these names, each holding `content`.
    void pack(const Texts& names, const std::string& content = "sound") {
        writeFile(dataPath("content"), content);
        std::vector<std::pair<std::string, std::string>> entries;
        for (const std::string& name : names) entries.emplace_back(dataPath("content"), name);
        // A failed assertion leaves this helper but not the test that called it.
        ASSERT_TRUE(BVZip::zip(entries, archive));
    }
    bool unzip() { return BVZip::unzip(archive, writablePath("out")); }

    const std::string archive = dataPath("kit.zip");
};

TEST_F(ZipTest, AFolderSurvivesPackingAndUnpacking) {
    // The length is given because the text holds a zero byte, at which a plain literal would end:
    // four letters and three control bytes make 7.
    const std::string sound("RIFF\0\1\2", 7);
    writeFile(dataPath("kit/config.json"), "{}");
    writeFile(dataPath("kit/a/b/caixa é.ogg"), sound);
    ASSERT_TRUE(BVZip::zip(dataPath("kit"), archive));
    ASSERT_TRUE(unzip());
    EXPECT_EQ(namesIn("out"), (Texts{"a", "config.json"}));
    EXPECT_EQ(readFile(writablePath("out/a/b/caixa é.ogg")), sound);
}

TEST_F(ZipTest, LeavesArchiverLitterOut) {
    pack({"__MACOSX/._kick.ogg", "sub/.DS_Store", "folder/", "kick.ogg"});
    EXPECT_TRUE(unzip());
    EXPECT_EQ(namesIn("out"), Texts{"kick.ogg"});
}

TEST_F(ZipTest, NothingIsWrittenOutsideTheDestination) {
    // Climbs out directly, climbs out after first going down, and names an absolute path. The
    // harmless entry, with two dots inside its name, is still unpacked although the call as a
    // whole fails.
    for (const std::string& name : Texts{"../escaped", "a/../../escaped", writablePath("escaped")}) {
        pack({name, "fine..ogg"});
        EXPECT_FALSE(unzip()) << name;
        EXPECT_EQ(namesIn(""), Texts{"out"});
        EXPECT_EQ(namesIn("out"), Texts{"fine..ogg"});
    }
}

TEST_F(ZipTest, FailsOnWhatItCannotReadOrWrite) {
    EXPECT_FALSE(unzip()) << "no archive";
    pack({});
    EXPECT_FALSE(unzip()) << "no entries";
    pack({"kick.ogg"}, "");
    EXPECT_FALSE(unzip()) << "an empty entry";

    pack({"kick.ogg"});
    failNextWrite();
    EXPECT_FALSE(unzip()) << "a full disk";

    const std::string whole = readFile(archive);
    // The replacement has the same length, so sizes and offsets in the archive stay right and the
    // content no longer matches its checksum.
    writeFile(archive, BVString::replacing(whole, "sound", "noise"));
    EXPECT_FALSE(unzip()) << "damaged content";

    constexpr int kSizeInDirectoryEntry = 24;
    std::string boastful = whole;
    // Overwrites the uncompressed size in the central directory, stored low byte first: FE FF FF
    // FF reads as 4294967294. The rest comes from the undamaged archive.
    boastful.replace(whole.find("PK\1\2") + kSizeInDirectoryEntry, 4, "\xFE\xFF\xFF\xFF");
    writeFile(archive, boastful);
    EXPECT_FALSE(unzip()) << "an entry that claims 4 GB";
    EXPECT_EQ(namesIn("out"), Texts{});
}

TEST_F(ZipTest, FailedPackingKeepsThePreviousArchive) {
    pack({"kick.ogg"});
    EXPECT_FALSE(BVZip::zip(dataPath("missing"), archive));
    EXPECT_FALSE(BVZip::zip(Texts{dataPath("missing.ogg")}, archive, ""));
    EXPECT_FALSE(BVZip::zip(Texts{dataPath("content")}, archive, dataPath("a/longer/root/than/the/path/")));
    failNextWrite();
    EXPECT_FALSE(BVZip::zip(Texts{dataPath("content")}, archive, ""));
    // After four failed attempts to write over it, the first archive must still unpack.
    EXPECT_TRUE(unzip());
    EXPECT_EQ(namesIn("out"), Texts{"kick.ogg"});
}

TEST_F(ZipTest, TheRootIsAFolderOfEveryPath) {
    EXPECT_EQ(BVZip::findRootDirectory({"kit/a.ogg"}), "kit/");
    // Whole folder names count, not shared letters: "kit/" and "kit2/" have no folder in common.
    // Below, the shared text "kit/s" is cut back to its last slash.
    EXPECT_EQ(BVZip::findRootDirectory({"kit/a", "kit2/b"}), "");
    EXPECT_EQ(BVZip::findRootDirectory({"kit/sub/a", "kit/s"}), "kit/");
}

}  // namespace
