/*
 * Checks the settings store from both sides: through its own typed calls, and by looking at the
 * database files it leaves in the data folder. The tests share a fixture that supplies the folder,
 * the file paths, the captured log lines and a way to reopen the store. A typical test writes
 * values, then closes, locks, damages or replaces the file, and reads back through a reopened
 * store, so that an answer from memory cannot pass for one from disk. Because the store is a
 * single shared instance, files are swapped only after destroyInstance() has closed it. Child
 * processes stand in for a killed program and for a user without write permission.
 */
#include "FreshDataFolder.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::SettingsStore;

namespace {

// Reads a value straight from a database file with a connection of its own,
// bypassing the store: "what is really on disk".
std::optional<std::string> valueInFile(const std::string& path, const std::string& key) {
    sqlite3* database = nullptr;
    std::optional<std::string> value;
    // Opened read-only without the create flag, so a missing file makes the open fail instead of
    // leaving an empty database behind. A missing file, a missing table and a missing row all come
    // back as nullopt; callers cannot tell them apart.
    if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database, "SELECT value FROM settings WHERE key = ?1", -1,
                               &statement, nullptr) == SQLITE_OK) {
            // The length of -1 makes SQLite read the key up to its first zero byte, so a key with
            // a zero byte inside cannot be looked up here.
            sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW) {
                // The text belongs to the statement and becomes invalid when it is finalized, so
                // it is copied into the string first.
                value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            }
        }
        // When the prepare failed, the statement is still null and finalizing it does nothing.
        sqlite3_finalize(statement);
    }
    // Runs after a failed open too, since SQLite usually hands out a handle even then. The
    // statement has to be finalized before this, or the close would be refused.
    sqlite3_close(database);
    return value;
}

// A second connection that holds the database's write lock while it lives, as
// another process writing the same file would; the store's writes meanwhile
// wait out their busy timeout and fail.
class WriteLockHolder {
public:
    explicit WriteLockHolder(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &m_database, SQLITE_OPEN_READWRITE, nullptr) ==
            SQLITE_OK) {
            // BEGIN IMMEDIATE takes the write lock right away; a plain BEGIN would wait for the
            // first write and block nobody. If the open or the lock fails, held() stays false, so
            // tests assert it before relying on the lock.
            m_held =
                sqlite3_exec(m_database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        }
    }
    ~WriteLockHolder() { release(); }
    // A copy would roll back and close the same connection a second time.
    WriteLockHolder(const WriteLockHolder&) = delete;
    WriteLockHolder& operator=(const WriteLockHolder&) = delete;

    bool held() const { return m_held; }
    // May be called early and again by the destructor: the first call clears both fields, so the
    // second skips the rollback and closes a null handle, which SQLite ignores.
    void release() {
        if (m_held) {
            sqlite3_exec(m_database, "ROLLBACK", nullptr, nullptr, nullptr);
            m_held = false;
        }
        sqlite3_close(m_database);
        m_database = nullptr;
    }

private:
    sqlite3* m_database = nullptr;
    bool m_held = false;
};

} // namespace

// Suites start in lower case so that `ctest -R settings` selects them.
using settingsStore = FreshDataFolder;

TEST_F(settingsStore, MissingKeysAnswerTheGivenDefault) {
    SettingsStore* store = SettingsStore::getInstance();
    EXPECT_FALSE(store->hasKey("absent"));
    EXPECT_TRUE(store->getBoolForKey("absent", true));
    EXPECT_FALSE(store->getBoolForKey("absent"));
    EXPECT_EQ(store->getIntegerForKey("absent", 5), 5);
    EXPECT_EQ(store->getIntegerForKey("absent"), 0);
    EXPECT_EQ(store->getFloatForKey("absent", 50.0f), 50.0f);
    EXPECT_EQ(store->getDoubleForKey("absent", -2.5), -2.5);
    EXPECT_EQ(store->getStringForKey("absent", "fallback"), "fallback");
    EXPECT_EQ(store->getStringForKey("absent"), "");
    // Asking with a default must not store that default.
    EXPECT_TRUE(store->entries().empty());
    // A missing key is an ordinary answer, so the reads above must not log anything.
    EXPECT_TRUE(m_logLines.empty());
}

TEST_F(settingsStore, TypedValuesRoundTripAndSurviveReopen) {
    // The length is passed explicitly because a string built from the literal alone would end at
    // the zero byte and hold just "a".
    const std::string withZeroByte("a\0b", 3);
    // Used as key and as value: if either were pasted into the SQL text, the quote would end the
    // literal and the rest would run as a statement.
    const std::string injection = "x'); DROP TABLE settings; --";
    const std::string longText(20000, 'q');
    auto write = [&](SettingsStore* store) {
        store->setBoolForKey("on", true);
        store->setBoolForKey("off", false);
        store->setIntegerForKey("max", INT_MAX);
        store->setIntegerForKey("min", INT_MIN);
        store->setFloatForKey("tenth", 0.1f);
        store->setFloatForKey("huge", -3.4e38f);
        store->setDoubleForKey("pi", M_PI);
        store->setDoubleForKey("tiny", 1e-300);
        store->setStringForKey("empty", "");
        store->setStringForKey("unicode", "h\xC3\xA9llo \xE2\x9C\x93");
        store->setStringForKey(injection, injection);
        store->setStringForKey(withZeroByte, withZeroByte);
        store->setStringForKey("long", longText);
    };
    // Runs against the store that wrote the values and again after a reopen. The boolean defaults
    // are the opposite of what was stored, so falling back to the default fails the check.
    auto check = [&](SettingsStore* store) {
        EXPECT_TRUE(store->getBoolForKey("on", false));
        EXPECT_FALSE(store->getBoolForKey("off", true));
        EXPECT_EQ(store->getIntegerForKey("max"), INT_MAX);
        EXPECT_EQ(store->getIntegerForKey("min"), INT_MIN);
        EXPECT_EQ(store->getFloatForKey("tenth"), 0.1f);
        EXPECT_EQ(store->getFloatForKey("huge"), -3.4e38f);
        EXPECT_EQ(store->getDoubleForKey("pi"), M_PI);
        EXPECT_EQ(store->getDoubleForKey("tiny"), 1e-300);
        // An empty string counts as a stored value: the key exists and the default is not
        // answered.
        EXPECT_TRUE(store->hasKey("empty"));
        EXPECT_EQ(store->getStringForKey("empty", "default"), "");
        EXPECT_EQ(store->getStringForKey("unicode"), "h\xC3\xA9llo \xE2\x9C\x93");
        EXPECT_EQ(store->getStringForKey(injection), injection);
        EXPECT_EQ(store->getStringForKey(withZeroByte), withZeroByte);
        // Would be true if the key with the zero byte had been cut to its first character.
        EXPECT_FALSE(store->hasKey("a"));
        EXPECT_EQ(store->getStringForKey("long"), longText);
        // One entry for each of the 13 distinct keys set above; a key lost or split in two would
        // change the count.
        EXPECT_EQ(store->entries().size(), 13u);
    };

    write(SettingsStore::getInstance());
    check(SettingsStore::getInstance());
    check(reopen());
    EXPECT_TRUE(m_logLines.empty());
}

TEST_F(settingsStore, StoreLivesInTheDataFolderAndFollowsIt) {
    SettingsStore* store = SettingsStore::getInstance();
    EXPECT_EQ(store->getFilePath(), storePath());
    EXPECT_TRUE(store->isPersistent());
    store->setIntegerForKey("here", 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(storePath()));

    std::filesystem::create_directory(pathOf("other"));
    // The folder changes while no instance exists, so the next getInstance() has to work out its
    // path afresh.
    engine::SettingsStore::destroyInstance();
    engine::FileUtils::getInstance()->setWritablePath(pathOf("other"));
    store = SettingsStore::getInstance();
    EXPECT_EQ(store->getFilePath(), pathOf("other/settings.sqlite"));
    EXPECT_FALSE(store->hasKey("here"));
}

TEST_F(settingsStore, EverySetIsCommittedAtOnceAndFlushFillsTheDatabaseFile) {
    SettingsStore* store = SettingsStore::getInstance();
    store->setIntegerForKey("coins", 42);
    // Another connection sees the committed write while the store is still open.
    EXPECT_EQ(valueInFile(storePath(), "coins"), "42");

    // The database file alone (no write-ahead log) holds the value only after a flush.
    std::filesystem::copy_file(storePath(), pathOf("before-flush.sqlite"));
    // The copy leaves the "-wal" file behind, and the committed row is still in there. The nullopt
    // does not say whether the row or the whole table is absent from the main file.
    EXPECT_EQ(valueInFile(pathOf("before-flush.sqlite"), "coins"), std::nullopt);
    EXPECT_TRUE(store->flush());
    std::filesystem::copy_file(storePath(), pathOf("after-flush.sqlite"));
    EXPECT_EQ(valueInFile(pathOf("after-flush.sqlite"), "coins"), "42");
}

TEST_F(settingsStore, AWriteThatFailedIsWrittenAgainAndFlushSaysSoUntilItIs) {
    SettingsStore* store = SettingsStore::getInstance();
    // Puts 1 on disk before the lock is taken, so a 250 found in the file later can only come from
    // a repeated write.
    store->setIntegerForKey("coins", 1);
    WriteLockHolder otherWriter(storePath());
    ASSERT_TRUE(otherWriter.held());

    store->setIntegerForKey("coins", 250);
    store->setBoolForKey("sound", false);
    EXPECT_TRUE(logMentions("cannot write \"coins\"")) << "the failed write is reported";
    EXPECT_EQ(store->getIntegerForKey("coins"), 250) << "and kept for this run";
    m_logLines.clear();
    // Two values are pending here, "coins" and "sound". A flush that tried them one by one would
    // log two failures and wait out the busy timeout twice, hence the count of 1 below.
    EXPECT_FALSE(store->flush()) << "a flush cannot make an unwritten value durable";
    // One attempt per flush while the file is held, not one wait per unwritten value.
    EXPECT_EQ(std::count_if(m_logLines.begin(), m_logLines.end(),
                            [](const std::string& line) {
                                return line.find("cannot write") != std::string::npos;
                            }),
              1);

    // Released by hand because the destructor would not run until the end of the test, after the
    // flush that needs the lock gone.
    otherWriter.release();
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(valueInFile(storePath(), "coins"), "250");
    EXPECT_EQ(valueInFile(storePath(), "sound"), "false");
    SettingsStore* reopened = reopen();
    EXPECT_EQ(reopened->getIntegerForKey("coins"), 250);
    EXPECT_FALSE(reopened->getBoolForKey("sound", true));
}

TEST_F(settingsStore, AWriteThatFailedIsWrittenAgainWhenTheStoreCloses) {
    SettingsStore* store = SettingsStore::getInstance();
    {
        // The inner block ends the lock before the store is closed. No flush follows, so the close
        // itself has to write the pending value.
        WriteLockHolder otherWriter(storePath());
        ASSERT_TRUE(otherWriter.held());
        store->setStringForKey("name", "ann");
    }
    EXPECT_EQ(reopen()->getStringForKey("name"), "ann");
}

TEST_F(settingsStore, ReadsOfStoredTextParseLeniently) {
    struct Case {
        const char* text;
        std::optional<int> asInteger; // nullopt: the default is answered
        std::optional<bool> asBool;
        std::optional<double> asDouble;
    };
    // Integers are cut towards zero ("-3.7" gives -3, not -4) and clamped to the int range
    // ("99999999999" gives INT_MAX). The boolean follows the number before it is cut, so ".5" is 0
    // as an integer but still true. Trailing text after a number is ignored, while "information"
    // must not be taken for infinity because of its first three letters.
    const Case cases[] = {
        {"12", 12, true, 12.0},
        {" 42 ", 42, true, 42.0},
        {"+7", 7, true, 7.0},
        {"-3.7", -3, true, -3.7},
        {".5", 0, true, 0.5},
        {"1e3", 1000, true, 1000.0},
        {"0", 0, false, 0.0},
        {"12abc", 12, true, 12.0},
        {"true", 1, true, 1.0},
        {"FALSE", 0, false, 0.0},
        {"99999999999", INT_MAX, true, 99999999999.0},
        {"-99999999999", INT_MIN, true, -99999999999.0},
        {"abc", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"information", std::nullopt, std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt, std::nullopt},
    };
    SettingsStore* store = SettingsStore::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        store->setStringForKey("value", c.text);
        // -12345 is not an expected integer of any case, so seeing it proves that the default was
        // answered.
        EXPECT_EQ(store->getIntegerForKey("value", -12345), c.asInteger.value_or(-12345));
        if (c.asBool) {
            // The default is the opposite of the expected value, so a match cannot come from the
            // default.
            EXPECT_EQ(store->getBoolForKey("value", !*c.asBool), *c.asBool);
        } else {
            // Getting back both defaults in turn shows that the text was not read as a boolean at
            // all.
            EXPECT_TRUE(store->getBoolForKey("value", true));
            EXPECT_FALSE(store->getBoolForKey("value", false));
        }
        // -0.25 appears in no case and is exact as float and as double, so the same default serves
        // this check and the next.
        EXPECT_EQ(store->getDoubleForKey("value", -0.25), c.asDouble.value_or(-0.25));
        EXPECT_EQ(store->getFloatForKey("value", -0.25f),
                  static_cast<float>(c.asDouble.value_or(-0.25)));
    }
}

TEST_F(settingsStore, TypedValuesReadAsOtherTypesThroughTheirText) {
    SettingsStore* store = SettingsStore::getInstance();
    store->setIntegerForKey("int", -42);
    store->setBoolForKey("bool", true);
    store->setDoubleForKey("double", 2.75);
    store->setFloatForKey("float", 0.1f);
    store->setDoubleForKey("infinite", INFINITY);

    EXPECT_EQ(store->getStringForKey("int"), "-42");
    EXPECT_EQ(store->getDoubleForKey("int"), -42.0);
    EXPECT_TRUE(store->getBoolForKey("int"));
    EXPECT_EQ(store->getStringForKey("bool"), "true");
    EXPECT_EQ(store->getIntegerForKey("bool"), 1);
    EXPECT_EQ(store->getStringForKey("double"), "2.75");
    EXPECT_EQ(store->getIntegerForKey("double"), 2);
    EXPECT_EQ(store->getFloatForKey("double"), 2.75f);
    // A float is kept as its shortest text, so it reads as the double a person would write.
    EXPECT_EQ(store->getStringForKey("float"), "0.1");
    // Widening the float 0.1f directly would give about 0.100000001, which is not equal to the
    // double 0.1; going through the text "0.1" makes them equal.
    EXPECT_EQ(store->getDoubleForKey("float"), 0.1);
    EXPECT_EQ(store->getDoubleForKey("infinite"), INFINITY);
    // Infinity is clamped like any other number too large for an int.
    EXPECT_EQ(store->getIntegerForKey("infinite"), INT_MAX);
}

TEST_F(settingsStore, EntriesListEveryValueSortedByKeyWithItsLatestType) {
    SettingsStore* store = SettingsStore::getInstance();
    // The keys are written out of order, "b.name" before "a.level", so the sorted list cannot just
    // be the order of insertion.
    store->setStringForKey("b.name", "ann");
    store->setFloatForKey("c.volume", 50.0f);
    store->setIntegerForKey("a.level", 3);
    store->setBoolForKey("d.sound", false);
    store->setDoubleForKey("e.ratio", 0.5);
    store->setIntegerForKey("b.name", 7); // another type replaces the old one

    auto expectEntries = [](const std::vector<SettingsStore::Entry>& entries) {
        // The assertion leaves the lambda on a wrong count, which keeps the loop from indexing
        // past the five expected rows.
        ASSERT_EQ(entries.size(), 5u);
        const char* expected[][3] = {{"a.level", "int", "3"},
                                     {"b.name", "int", "7"},
                                     {"c.volume", "float", "50"},
                                     {"d.sound", "bool", "false"},
                                     {"e.ratio", "double", "0.5"}};
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].key, expected[i][0]);
            EXPECT_EQ(entries[i].typeName, expected[i][1]);
            EXPECT_EQ(entries[i].text, expected[i][2]);
        }
    };
    expectEntries(store->entries());
    expectEntries(reopen()->entries());
}

namespace {

// A real store file with enough values to span several pages, as a base to damage.
std::vector<uint8_t> makeHealthyStoreBytes(const std::string& path) {
    SettingsStore* store = SettingsStore::getInstance();
    // 200 values of 100 characters make 20000 bytes of text alone, more than the four pages of
    // 4096 bytes (16384) that the damage test asks for.
    for (int i = 0; i < 200; ++i) {
        store->setStringForKey("key" + std::to_string(i), std::string(100, 'a' + i % 26));
    }
    // The store is closed before its file is read, because recent values may otherwise still sit
    // in the write-ahead log and be missing from these bytes.
    SettingsStore::destroyInstance();
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

// The start state is fixed, so every run gets the same bytes and a shorter request is a prefix of
// a longer one. The arithmetic relies on unsigned 32-bit wrap-around.
std::vector<uint8_t> pseudoRandomBytes(size_t count) {
    std::vector<uint8_t> bytes(count);
    uint32_t state = 12345;
    for (uint8_t& byte : bytes) {
        state = state * 1103515245u + 12345u;
        // Takes bits 16 to 23 because the lowest bits of such a generator repeat after very few
        // steps.
        byte = static_cast<uint8_t>(state >> 16);
    }
    return bytes;
}

} // namespace

TEST_F(settingsStore, DamagedStoreIsReportedKeptAsideAndReplacedByANewOne) {
    const std::vector<uint8_t> healthy = makeHealthyStoreBytes(storePath());
    // Guards the offsets used below: the second page (bytes 4096 to 8191) and the cut in the
    // middle both need a file of several pages.
    ASSERT_GT(healthy.size(), 4u * 4096u);
    std::vector<uint8_t> overwrittenPage = healthy;
    // Spoils the second page and leaves the first, with the file header, intact, so the damage
    // does not show in the header.
    std::fill(overwrittenPage.begin() + 4096, overwrittenPage.begin() + 8192, 0xAA);
    const std::string text = "this is no database\n";
    auto withByte = [&healthy](size_t offset, uint8_t value) {
        std::vector<uint8_t> bytes = healthy;
        bytes[offset] = value;
        return bytes;
    };

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        size_t carriedOver; // values still readable, which the new store keeps
    };
    // Only the last case expects values back: its 200 rows can still be read although the file
    // takes no writes. A file of zero bytes also counts as damage here, although SQLite by itself
    // would accept it as a new database.
    const Case cases[] = {
        {"garbage", pseudoRandomBytes(8192), 0},
        {"text", std::vector<uint8_t>(text.begin(), text.end()), 0},
        {"empty", {}, 0},
        {"truncated inside the header", std::vector<uint8_t>(healthy.begin(), healthy.begin() + 50),
         0},
        {"truncated to half",
         std::vector<uint8_t>(healthy.begin(), healthy.begin() + healthy.size() / 2), 0},
        {"a page overwritten", overwrittenPage, 0},
        {"a schema format this SQLite refuses (byte 47)", withByte(47, 5), 0},
        {"a write version that makes it read-only (byte 18)", withByte(18, 3), 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store of the previous case is closed before its files are removed, so that it cannot
        // write to them afterwards. Companions left behind could be applied to the next case's
        // bytes, and a leftover "corrupt-1" would push the next damaged file to another number.
        SettingsStore::destroyInstance();
        for (const std::string& name : {storePath(), pathOf("settings.sqlite.corrupt-1")}) {
            for (const char* suffix : {"", "-wal", "-shm"}) {
                std::filesystem::remove(name + suffix);
            }
        }
        // Has to come after destroyInstance(), since closing a store writes this copy again.
        std::filesystem::remove(pathOf("settings.sqlite.backup")); // no copy to restore from
        writeBytes(storePath(), c.bytes);
        m_logLines.clear();

        SettingsStore* store = reopen();
        EXPECT_TRUE(logMentions(storePath())) << "the log names the damaged file";
        EXPECT_TRUE(logMentions("settings.sqlite.corrupt-1"));
        // The comparison is byte for byte: trying to open the damaged file must not have changed
        // it.
        EXPECT_EQ(readBytes(pathOf("settings.sqlite.corrupt-1")), c.bytes) << "kept as found";
        EXPECT_TRUE(store->isPersistent());
        EXPECT_EQ(store->entries().size(), c.carriedOver);

        store->setIntegerForKey("fresh", 9);
        EXPECT_TRUE(store->flush()) << "the new store takes writes";
        m_logLines.clear();
        EXPECT_EQ(reopen()->getIntegerForKey("fresh"), 9);
        EXPECT_TRUE(m_logLines.empty()) << "the new store opens cleanly";
        // A second file set aside would mean that the replacement store was itself found damaged
        // on reopening.
        EXPECT_FALSE(std::filesystem::exists(pathOf("settings.sqlite.corrupt-2")));
    }
}

TEST_F(settingsStore, EachDamagedStoreGetsItsOwnNameWithItsCompanions) {
    const std::vector<uint8_t> garbage = pseudoRandomBytes(4096);
    const std::vector<uint8_t> log = pseudoRandomBytes(1000);
    // Occupies the first number, so the search for a free name has to go on to 2, then 3 on the
    // second pass. The last check confirms that these three bytes were not overwritten.
    writeBytes(pathOf("settings.sqlite.corrupt-1"), {1, 2, 3}); // left by an earlier run

    for (const char* expectedName : {"settings.sqlite.corrupt-2", "settings.sqlite.corrupt-3"}) {
        SCOPED_TRACE(expectedName);
        SettingsStore::destroyInstance();
        writeBytes(storePath(), garbage);
        writeBytes(storePath() + "-wal", log);
        writeBytes(storePath() + "-shm", pseudoRandomBytes(300));

        SettingsStore* store = SettingsStore::getInstance();
        EXPECT_EQ(readBytes(pathOf(expectedName)), garbage);
        // The log may hold commits that never reached the main file, so it has to stay next to it
        // under the matching name.
        EXPECT_EQ(readBytes(pathOf(std::string(expectedName) + "-wal")), log);
        // The -shm file is only SQLite's index of the log, rewritten at every open: it
        // moves along, but its bytes are not the ones written here.
        EXPECT_TRUE(std::filesystem::exists(pathOf(std::string(expectedName) + "-shm")));
        EXPECT_TRUE(store->isPersistent());
        EXPECT_TRUE(store->entries().empty());
    }
    EXPECT_EQ(readBytes(pathOf("settings.sqlite.corrupt-1")), (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(settingsStore, WithoutAUsableFileValuesAreKeptInMemoryForTheRun) {
    std::filesystem::create_directory(storePath()); // a folder where the file should be

    SettingsStore* store = SettingsStore::getInstance();
    EXPECT_FALSE(store->isPersistent());
    EXPECT_TRUE(logMentions(storePath()));
    store->setIntegerForKey("coins", 12);
    EXPECT_EQ(store->getIntegerForKey("coins"), 12);
    // The value is readable, but a flush may not report success when there is no file to hold it.
    EXPECT_FALSE(store->flush());

    EXPECT_TRUE(std::filesystem::is_directory(storePath())) << "what is there is left alone";
    EXPECT_FALSE(std::filesystem::exists(pathOf("settings.sqlite.corrupt-1")));
}

namespace {

// Runs body in a forked child that ends without any clean-up, as a killed
// process does, and answers its exit code (-1 when it did not exit).
int inChildEndingAbruptly(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        // Leaves without running static destructors or exit handlers, so the store is not closed
        // in order. Test failures recorded in the child would not reach the parent, which is why
        // results travel as exit codes.
        _exit(body());
    }
    int status = 0;
    // The failed fork is tested first: waitpid() with -1 would wait for any child instead of
    // reporting the error.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

} // namespace

TEST_F(settingsStore, ValuesSetTogetherReachTheFileTogether) {
    SettingsStore* store = SettingsStore::getInstance();
    store->setIntegerForKey("score", 100);
    {
        // The commit happens when this object goes out of scope, so the checks inside the block
        // see the file as it was before.
        SettingsStore::Transaction together(store);
        store->setIntegerForKey("score", 5410);
        store->setIntegerForKey("stars", 3);
        {
            SettingsStore::Transaction nested(store);
            store->setIntegerForKey("unlock", 2);
        }
        EXPECT_TRUE(store->flush()) << "a flush inside waits for the commit";
        EXPECT_EQ(valueInFile(storePath(), "score"), "100") << "nothing before the commit";
        // The nested transaction has already ended here, yet its value is not in the file: only
        // the end of the outer one commits.
        EXPECT_EQ(valueInFile(storePath(), "unlock"), std::nullopt);
        EXPECT_EQ(store->getIntegerForKey("score"), 5410) << "reads see the new values at once";
    }
    EXPECT_EQ(valueInFile(storePath(), "score"), "5410");
    EXPECT_EQ(valueInFile(storePath(), "stars"), "3");
    EXPECT_EQ(valueInFile(storePath(), "unlock"), "2");

    // A process killed in the middle leaves the state before, never half of it.
    SettingsStore::destroyInstance();
    // The parent's store is closed before the fork because an SQLite connection must not be
    // carried into a child process; the child opens its own.
    const int code = inChildEndingAbruptly([]() -> int {
        SettingsStore* child = SettingsStore::getInstance();
        SettingsStore::Transaction together(child);
        child->setIntegerForKey("score", 9999);
        child->setIntegerForKey("stars", 1);
        // Exits from inside the body on purpose. A return would first run the transaction's
        // destructor, which commits.
        _exit(0); // killed before the transaction ends
    });
    ASSERT_EQ(code, 0);
    SettingsStore* reopened = SettingsStore::getInstance();
    EXPECT_EQ(reopened->getIntegerForKey("score"), 5410);
    EXPECT_EQ(reopened->getIntegerForKey("stars"), 3);
}

TEST_F(settingsStore, ValuesSetTogetherThatFailToCommitAreWrittenTogetherLater) {
    SettingsStore* store = SettingsStore::getInstance();
    store->setIntegerForKey("coins", 1);
    {
        WriteLockHolder otherWriter(storePath());
        ASSERT_TRUE(otherWriter.held());
        // Declared after the lock holder and therefore destroyed before it, so the commit is
        // attempted while the lock is still held. Swapping the two declarations would let the
        // commit succeed.
        SettingsStore::Transaction together(store);
        store->setIntegerForKey("coins", 40);
        store->setIntegerForKey("skill", 5);
    }
    EXPECT_EQ(valueInFile(storePath(), "skill"), std::nullopt);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(valueInFile(storePath(), "coins"), "40");
    EXPECT_EQ(valueInFile(storePath(), "skill"), "5");
}

TEST_F(settingsStore, ADamagedStoreIsRestoredFromItsLastGoodCopy) {
    SettingsStore* store = SettingsStore::getInstance();
    store->setStringForKey("UNLOCK_LEVEL", "Mw==");
    store->setStringForKey("USER_GOLD", "MTIw");
    ASSERT_TRUE(store->saveBackup());
    store->setStringForKey("LEVEL_STAR_3", "Mg=="); // after the copy: lost with the damage
    // "LEVEL_STAR_3" was set after saveBackup(), so only the copy made by this close can bring it
    // back in the first pass below.
    SettingsStore::destroyInstance();               // an orderly close copies again

    struct Case {
        const char* name;
        bool copyDamagedToo;
    };
    // The order matters: the first pass ends with a restored store, which the second pass damages
    // again. The second pass ends with an empty store and could not be followed by the first.
    for (const Case& c : {Case{"the copy is good", false}, Case{"the copy is damaged", true}}) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> good = readBytes(storePath());
        std::vector<uint8_t> damaged = good;
        // Bytes 16 and 17 hold the page size, high byte first. For pages of 4096 (0x1000) the
        // field now reads 0x0700, or 1792, which is not a power of two.
        damaged[16] = 0x07; // an impossible page size: the file cannot be opened
        writeBytes(storePath(), damaged);
        if (c.copyDamagedToo) {
            // Written while no store is open, since a later close would replace it with a good
            // copy.
            writeBytes(pathOf("settings.sqlite.backup"), damaged);
        }
        m_logLines.clear();

        SettingsStore* reopened = SettingsStore::getInstance();
        EXPECT_TRUE(reopened->isPersistent());
        EXPECT_EQ(readBytes(pathOf("settings.sqlite.corrupt-1")), damaged) << "kept as found";
        if (c.copyDamagedToo) {
            EXPECT_TRUE(reopened->entries().empty());
            EXPECT_TRUE(logMentions("does not pass its check"));
            EXPECT_TRUE(logMentions("started an empty store"));
        } else {
            EXPECT_EQ(reopened->getStringForKey("UNLOCK_LEVEL"), "Mw==");
            EXPECT_EQ(reopened->getStringForKey("USER_GOLD"), "MTIw");
            EXPECT_EQ(reopened->getStringForKey("LEVEL_STAR_3"), "Mg==")
                << "the close's copy had it";
            EXPECT_TRUE(logMentions("restored \"" + storePath() + "\" from its last good copy"));
            EXPECT_FALSE(logMentions("started an empty store"));
        }
        SettingsStore::destroyInstance();
        // Frees the name so that the second pass finds its damaged file under "corrupt-1" again.
        std::filesystem::remove(pathOf("settings.sqlite.corrupt-1"));
        std::filesystem::remove(pathOf("settings.sqlite.corrupt-1-wal"));
        std::filesystem::remove(pathOf("settings.sqlite.corrupt-1-shm"));
    }
}

TEST_F(settingsStore, AStoreInAFolderThatCannotBeWrittenIsStillRead) {
    SettingsStore* store = SettingsStore::getInstance();
    store->setIntegerForKey("UNLOCK_LEVEL", 2);
    SettingsStore::destroyInstance();
    // Without the copy, the value read by the child has to come from the store file itself.
    std::filesystem::remove(pathOf("settings.sqlite.backup"));
    // Without write permission on the folder, no file can be created or renamed in it, including
    // SQLite's companions and a store set aside.
    ASSERT_EQ(chmod(m_folder.c_str(), 0555), 0);

    // Runs in a child because giving up root cannot be undone and would affect the rest of the
    // test process. The group is changed before the user, since the right to change it is lost
    // with the user id.
    const int code = inChildEndingAbruptly([] {
        // Permissions do not bind root: the child becomes an ordinary user.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            return 10;
        }
        SettingsStore* child = SettingsStore::getInstance();
        if (child->isPersistent()) {
            return 11; // the folder is writable after all: nothing shown
        }
        if (child->getIntegerForKey("UNLOCK_LEVEL") != 2) {
            return 12;
        }
        child->setIntegerForKey("UNLOCK_LEVEL", 3);
        return child->getIntegerForKey("UNLOCK_LEVEL") == 3 ? 0 : 13;
    });
    // Restored before the expectations, so that the folder is usable again for the read below even
    // when the child failed.
    chmod(m_folder.c_str(), 0700);
    EXPECT_EQ(code, 0) << "10: cannot drop root, 11: writable, 12: not read, 13: not kept";
    EXPECT_EQ(valueInFile(storePath(), "UNLOCK_LEVEL"), "2") << "the file is left as it is";
}
