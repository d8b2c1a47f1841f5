#pragma once
// The persistent key-value settings store: bool, int, float, double and string
// values by key, kept in "settings.sqlite" in the per-user data folder
// (FileUtils::getWritablePath()).
//
// Durability:
// - Every set is written through to SQLite at once, as its own transaction, in
//   WAL mode with synchronous=NORMAL. A set that has returned survives a crash
//   or kill of the process at any moment; it may still be lost to a power cut.
// - A set whose write fails (logged; the file is locked by another writer, the
//   disk is full) is kept in memory and written again by the next flush() and
//   at close; flush() answers false while any value is still unwritten.
// - flush() checkpoints the write-ahead log into the database file with a full
//   sync, so everything set before it survives a power cut as well.
// - Every write is an atomic transaction, so the file is never left unreadable.
// - While a Transaction lives, the sets go into one SQLite transaction that
//   commits when the outermost one ends: all of them survive a kill, or none.
//   A transaction that fails to commit is rolled back and its values are
//   written again, together, by the next flush() and at close.
//
// Last good copy: saveBackup() copies the store with SQLite's online backup to
// "settings.sqlite.backup" (through a temporary file, synced, renamed, with its
// folder synced); the game calls it after each completed result, and the store
// itself at an orderly close.
//
// Reads are served from memory (all values are loaded at open). A value read as
// another type than it was stored with is parsed leniently from its text, as a
// text-based store would: "12" reads as the int 12, "true" or a non-zero number
// reads as true, "3.7" reads as the int 3, a bool reads as 1 or 0. A missing key,
// or text that holds no value of the type asked for, yields the default.
//
// Damage: the file is checked at open (PRAGMA quick_check). A file that cannot
// be opened or written because of its content (not a database, empty or
// truncated, failing the check, a format or header this SQLite refuses or
// that makes it read-only) is reported with a log line naming it, renamed to
// "settings.sqlite.corrupt-<n>" (with its -wal and -shm files; never deleted).
// The values that could still be read (a header that only forbids writing)
// are carried over into a new store; otherwise the last good copy, when there
// is one that passes the same check, becomes the store; only without either
// does an empty store start. The log says which happened. When no file can be
// written at all (the folder or file cannot be written, another writer holds
// it), the store reads what it can from the file, logs it and keeps the writes
// in memory for this run; the existing file is left as it is.
//
// Single instance, created (and its file opened) by the first getInstance();
// destroyInstance() closes the file and deletes it. Main thread only.

#include <map>
#include <set>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsStore {
public:
    static SettingsStore* getInstance();
    static void destroyInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    std::string getStringForKey(const std::string& key,
                                const std::string& defaultValue = std::string()) const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    /// True when a value of any type is stored under the key.
    bool hasKey(const std::string& key) const;

    /// Makes every value set so far durable against power loss. False when the
    /// store has no file, a value could not be written or the checkpoint failed
    /// (the failure is logged).
    bool flush();

    /// While one lives, the store's sets commit together (nesting is allowed;
    /// the outermost one commits). Made and ended on the main thread.
    class Transaction {
    public:
        explicit Transaction(SettingsStore* store = getInstance());
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        SettingsStore* m_store;
    };

    /// Copies the store to its last good copy (getBackupPath()); false (logged)
    /// when there is no file or the copy could not be made and synced.
    bool saveBackup();
    /// Full path of the last good copy.
    std::string getBackupPath() const { return m_filePath + ".backup"; }

    /// One stored value as text: typeName is "bool", "int", "float", "double" or "string".
    struct Entry {
        std::string key;
        std::string typeName;
        std::string text;
    };
    /// Every stored value, sorted by key.
    std::vector<Entry> entries() const;

    /// Full path of the store file.
    const std::string& getFilePath() const { return m_filePath; }
    /// False when the store runs in memory only because no file could be used.
    bool isPersistent() const { return m_database != nullptr; }
    /// Checkpoints with a full sync done since open: what a flush costs, for
    /// benchmarks and tests that keep it from growing with the data.
    unsigned long getFlushCount() const { return m_flushCount; }
    /// Transactions committed to the file since open (each set outside a
    /// Transaction is one): how many steps a group of values took to disk.
    unsigned long getCommitCount() const { return m_commitCount; }

private:
    enum class ValueType { Bool, Integer, Float, Double, String };
    struct StoredValue {
        ValueType type;
        std::string text;
    };
    enum class OpenResult { Opened, Damaged, ReadOnlyByHeader, Unavailable };

    explicit SettingsStore(std::string filePath);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    void open();
    OpenResult openDatabase();
    /// Logs a failed step; a failure that lies in the file's content means damage.
    OpenResult classifyFailure(int resultCode, const char* step);
    /// Reads every row into m_values; SQLITE_OK or the error.
    int loadValues();
    void closeDatabase(bool checkpointOnClose);
    bool moveDamagedFileAside();
    /// Puts the last good copy in place of the store file; false when there is
    /// none or it does not pass the check (logged).
    bool restoreBackup();
    /// Loads what a file that cannot be written still holds, read-only.
    void readWithoutWriting();
    void beginTransaction();
    void endTransaction();
    /// Runs one statement that answers no rows; false (logged) when it fails.
    bool execute(const char* sql);

    const StoredValue* find(const std::string& key) const;
    void setValue(const std::string& key, ValueType type, std::string text);
    /// Writes one value through the prepared upsert; false (logged) when it fails.
    bool writeValue(const std::string& key, const StoredValue& value);
    /// Writes again every value whose write failed; true when none is left.
    bool writeUnwrittenValues();

    std::string m_filePath;
    sqlite3* m_database = nullptr;            ///< null while running in memory only
    sqlite3_stmt* m_writeStatement = nullptr; ///< the prepared upsert; null with m_database
    std::map<std::string, StoredValue> m_values;
    std::set<std::string> m_unwrittenKeys;   ///< in m_values, but their last write failed
    int m_transactionDepth = 0;              ///< Transaction objects alive
    bool m_transactionOpen = false;          ///< a BEGIN is in effect on m_database
    bool m_transactionFailed = false;        ///< a write inside it failed
    bool m_flushAfterTransaction = false;    ///< flush() was called inside it
    std::set<std::string> m_transactionKeys; ///< set inside the open transaction
    unsigned long m_flushCount = 0;
    unsigned long m_commitCount = 0;
};

} // namespace engine
