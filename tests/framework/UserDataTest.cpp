/*
 * Checks the settings store from both ends of its file: the openssl command line reads what the
 * store wrote and writes what the store must read, and damaged, unwritable or blocked files show
 * what survives a failure. Values go in through the one shared store and are read back after
 * `reopened()`, which drops what is in memory and loads the file again. The last test leaves the
 * store out and calls the cipher functions directly.
 */
#include <cmath>

#include "BuildSettings.h"
#include "brenlib/Managers/BVUserData.h"
#include "brenlib/Misc/BVCrypto.h"
#include "support/Command.h"
#include "support/EngineTest.h"

namespace {

class UserDataTest : public support::EngineTest {
protected:
    static BVUserData& store() { return *BVUserData::shared(); }
    /// The store as the next start would find it.
    static BVUserData& reopened() {
        // Without this, values still in memory could meet an expectation although nothing had
        // reached the file.
        store().clear();
        store().initialize();
        return store();
    }
    static std::string encrypted(const std::string& text) {
        std::string cipher;
        // The ASSERT form returns from the function without a value, so it cannot be used in a
        // helper that returns a string.
        EXPECT_TRUE(BVCrypto::encrypt(text, cipher));
        return cipher;
    }
    static void openssl(const std::string& direction, const std::string& from, const std::string& to) {
        const std::string command = "openssl enc -aes-256-cbc -K " ZEMBRAK_USER_DATA_KEY
                                    " -iv " ZEMBRAK_USER_DATA_IV " " +
                                    direction + " -in '" + from + "' -out '" + to + "'";
        const auto result = support::runCommand(command);
        // A failure here ends only this helper; the calling test goes on.
        ASSERT_EQ(result.status, 0) << result.output;
    }

    const std::string file = writablePath("user_data.dat");
    const std::string setAside = file + ".bad";
};

TEST_F(UserDataTest, OpensslReadsWhatWeSave) {
    store().setString("kit", "Estúdio", false);
    store().setInt64("stamp", 5000000000, false);
    store().setFloat("volume", 0.75f, false);
    store().setBool("", true, false);
    store().setBool("Score", true, false);
    // The last argument decides whether the file is written: after four calls with false there is
    // none, and the next call, with true, saves all the values at once.
    EXPECT_FALSE(files().isFileExist(file));
    store().setInt("Score", -3, true);

    openssl("-d", file, dataPath("plain"));
    // Keys come out in byte order, so the empty key is first and "Score" stands before "kit". The
    // integer has replaced the earlier bool of the same name, type included.
    EXPECT_EQ(
        readFile(dataPath("plain")),
        R"({"":{"type":0,"value":true},"Score":{"type":1,"value":-3},"kit":{"type":4,"value":"Estúdio"},)"
        R"("stamp":{"type":3,"value":5000000000},"volume":{"type":2,"value":0.75}})");
}

TEST_F(UserDataTest, WeRestoreWhatOpensslEncrypts) {
    // Each entry is odd in its own way: "starts" appears twice and the later 3 wins, "guide" has
    // no type and still reads as a bool, "kit" has no value and gives an empty string instead of
    // the default, "volume" is a whole number, and "odd" is no entry at all but must not stop the
    // others from loading.
    writeFile(dataPath("plain"), R"({"starts":{"type":1,"value":1},"guide":{"value":true},"kit":{"type":4},
        "stamp":{"type":3,"value":7},"volume":{"type":2,"value":1},"odd":[],"starts":{"type":1,"value":3}})");
    openssl("-e", dataPath("plain"), file);
    store().initialize();
    EXPECT_EQ(store().getInt("starts"), 3);
    EXPECT_TRUE(store().getBool("guide"));
    EXPECT_EQ(store().getString("kit", "default"), "");
    EXPECT_EQ(store().getInt64("stamp"), 7);
    EXPECT_EQ(store().getFloat("volume"), 1);
    // A key held under another type counts as absent, so the default comes back.
    EXPECT_EQ(store().getString("starts", "default"), "default");
}

TEST_F(UserDataTest, ALargeStoreIsKeptInFull) {
    constexpr int kLessons = 5000;
    for (int i = 0; i < kLessons; ++i) store().setFloat("score_" + std::to_string(i), i / 7.0f, false);
    // JSON has no way to write NaN, so this entry would make the whole file unreadable if it were
    // written as it is.
    store().setFloat("score_of_no_steps", NAN, true);
    EXPECT_GT(files().getFileSize(file), 200'000);
    reopened();
    for (int i = 0; i < kLessons; ++i)
        ASSERT_EQ(store().getFloat("score_" + std::to_string(i), -1), i / 7.0f);
}

TEST_F(UserDataTest, FailedSaveKeepsThePreviousFile) {
    store().setInt("score", 80, true);
    bool saved = false;
    // Each round makes a later file operation fail, until the save needs fewer operations than
    // that and succeeds. Every step of saving is thus interrupted once.
    for (int operation = 1; !saved; ++operation) {
        store().setInt("score", 95, false);
        failFileOperation(operation);
        saved = store().save();
        EXPECT_EQ(reopened().getInt("score"), saved ? 95 : 80) << operation;
        // A save must report failure exactly when an operation was made to fail. The fatal check
        // also ends the loop if saving fails for another reason, which would otherwise repeat for
        // ever.
        ASSERT_NE(saved, fileOperationFailed()) << operation;
    }
}

TEST_F(UserDataTest, AFileThatCannotBeRestoredIsSetAside) {
    store().initialize();
    EXPECT_FALSE(files().isFileExist(setAside));

    const std::string good = encrypted(R"({"score":{"type":1,"value":80}})");
    // In order: a cipher text that is no longer a whole number of blocks, an empty file, text that
    // decrypts but is not JSON, and JSON whose root is not an object.
    for (const std::string& damaged :
         {good.substr(1), std::string(), encrypted("not JSON"), encrypted("[1]")}) {
        writeFile(file, damaged);
        EXPECT_FALSE(reopened().hasKey("score"));
        store().setInt("score", 5, true);
        // The set-aside file holds the latest damaged content, as each round replaces that of the
        // round before.
        EXPECT_EQ(readFile(setAside), damaged);
        EXPECT_EQ(reopened().getInt("score"), 5);
    }
}

TEST_F(UserDataTest, ADamagedFileIsNotOverwrittenWhileItCannotBeMoved) {
    writeFile(file, "damaged");
    // This makes a directory with something in it at the set-aside path, which a file cannot be
    // renamed onto.
    writeFile(setAside + "/in the way", "");
    store().initialize();
    EXPECT_FALSE(store().save());
    EXPECT_EQ(readFile(file), "damaged");

    files().removeDirectory(setAside);
    // The same store, not initialized again, has to remember that the old file must be moved
    // before it may write.
    EXPECT_TRUE(store().save());
    EXPECT_EQ(readFile(setAside), "damaged");
}

TEST(CryptoTest, PadsAWholeBlockAndTerminatesThePlainText) {
    const unsigned char plain[] = "sixteen letters!";
    unsigned char cipher[32];
    unsigned char back[49];
    // Padding is added even to a full block, so 16 bytes become 32.
    ASSERT_EQ(BVCrypto::encrypt(plain, 16, cipher), 32);
    ASSERT_EQ(BVCrypto::decrypt(cipher, 32, back), 16);
    // The buffer was never initialized, so this holds only if decrypting puts a zero after the
    // 16th byte.
    EXPECT_STREQ(reinterpret_cast<char*>(back), "sixteen letters!");

    std::string text = "untouched";
    // Both directions refuse empty input, but a failed encryption leaves the output as it was,
    // while a failed decryption empties it.
    EXPECT_FALSE(BVCrypto::encrypt("", text));
    EXPECT_EQ(text, "untouched");
    EXPECT_FALSE(BVCrypto::decrypt("", text));
    EXPECT_EQ(text, "");
}

}  // namespace
