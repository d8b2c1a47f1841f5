/*
 * Keeps typed settings in a SQLite table with a full copy in memory: getters answer from m_values
 * alone, while a set changes m_values first and then, if the store is writable, the table through
 * one prepared statement. Opening either uses the file, moves a damaged one aside and restores the
 * last good copy, or falls back to memory only. Keys whose write failed are remembered and written
 * again by flush() or at closing. Nested transactions act as one, and a flush asked for inside
 * waits for the outermost commit. Closing renews the last good copy once nothing is left
 * unwritten.
 */
#include "platform/SettingsStore.h"

#include "core/Log.h"
#include "platform/FileUtils.h"
#include "platform/NumberText.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <sqlite3.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {
// Created by the first getInstance() and owned here; only destroyInstance() deletes it, and that
// delete is what runs the closing writes.
SettingsStore* s_instance = nullptr;

const char* const kFileName = "settings.sqlite";
// Indexed by ValueType in both directions: writeValue() and entries() turn the enum into a name,
// loadValues() turns the position of a name back into the enum. The order must match the enum, and
// since the names are stored in files, changing one makes old rows load as strings.
const char* const kTypeNames[] = {"bool", "int", "float", "double", "string"};
// The companions SQLite keeps beside a database in WAL mode; they belong to it.
const char* const kCompanionSuffixes[] = {"-wal", "-shm"};

// lstat looks at the entry itself, so a symbolic link whose target is gone still counts as
// existing and its name is not taken for a free one.
bool pathExists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

/// Size in bytes of a regular file; -1 for anything else.
long long fileSize(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return -1;
    }
    return static_cast<long long>(info.st_size);
}

// A new file's folder entry must reach the disk too, or a power cut can lose the file.
void syncFolderOf(const std::string& path) {
    // The slash stays in the folder name so that a file in the root works: "/a.sqlite" gives "/"
    // rather than an empty path. A bare file name gives ".".
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // Best effort: a folder that cannot be opened or synced is passed over, as the file itself is
    // already in place by now.
    if (descriptor >= 0) {
        fsync(descriptor);
        ::close(descriptor);
    }
}

/// Makes a file's content durable; false when it cannot be opened or synced.
bool syncFile(const std::string& path) {
    int descriptor = ::open(path.c_str(), O_RDONLY);
    if (descriptor < 0) {
        return false;
    }
    bool synced = fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

/// Copies a file's bytes to a new file, synced; false when any step fails.
bool copyFileSynced(const std::string& from, const std::string& to) {
    // On failure a partly written target may remain; the caller removes it, as restoreBackup()
    // does with its ".restoring" file.
    int source = ::open(from.c_str(), O_RDONLY);
    if (source < 0) {
        return false;
    }
    int target = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    bool copied = target >= 0;
    char buffer[65536];
    while (copied) {
        ssize_t count = ::read(source, buffer, sizeof buffer);
        // A count of 0 is the end of the file and keeps the copy good; a negative one is a read
        // error and fails it.
        if (count <= 0) {
            copied = count == 0;
            break;
        }
        // write() may take fewer bytes than offered, so the loop goes on from where it stopped:
        // with 65536 bytes read and 40000 taken, the next call offers the remaining 25536.
        for (ssize_t done = 0; copied && done < count;) {
            ssize_t written = ::write(target, buffer + done, static_cast<size_t>(count - done));
            copied = written > 0;
            done += written > 0 ? written : 0;
        }
    }
    copied = copied && fsync(target) == 0;
    if (target >= 0) {
        // close() stands first in the condition so that it runs even after an earlier failure; its
        // own error also fails the copy.
        copied = ::close(target) == 0 && copied;
    }
    ::close(source);
    return copied;
}

/// A "file:" URI for a path, for the open flags only URIs take.
std::string fileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (char c : path) {
        // These three would be read as an escape, the start of the query and the start of a
        // fragment. "/data/a#1.sqlite" with "?mode=ro" becomes "file:/data/a%231.sqlite?mode=ro".
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + query;
}

// Returns a view into the caller's characters, so the result lives only as long as they do. The
// casts to unsigned char are needed because isspace is undefined for negative char values.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

// Only text is folded to lower case, so word must be given in lower case or it can never match.
bool equalsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) {
            return false;
        }
    }
    return true;
}

// The whole trimmed text must be the word: " TRUE " counts, "trueish" does not. out is left alone
// when neither word matches, which lets callers go on to try a number.
bool truthWord(std::string_view text, bool& out) {
    text = trimmed(text);
    if (equalsIgnoringCase(text, "true")) {
        out = true;
        return true;
    }
    if (equalsIgnoringCase(text, "false")) {
        out = false;
        return true;
    }
    return false;
}

// The number at the start of the text: "12", "-3.5", "1e3", "7 apples", or the
// "inf" and "nan" words floating values are written with. A word that merely
// begins like them ("information") is no number.
template <typename Number> bool leadingNumber(std::string_view text, Number& out) {
    // NumberText::read takes neither leading space nor '+', so both are removed here first; " +12"
    // is then read as 12.
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    // The sign is skipped only for the checks below; the read itself gets the text with its '-'.
    std::string_view magnitude = text.substr(!text.empty() && text.front() == '-' ? 1 : 0);
    bool startsWithDigits =
        !magnitude.empty() && (std::isdigit(static_cast<unsigned char>(magnitude[0])) ||
                               (magnitude[0] == '.' && magnitude.size() > 1 &&
                                std::isdigit(static_cast<unsigned char>(magnitude[1]))));
    // Compared as whole words because the reader would accept a mere prefix: "information" starts
    // with "inf" and would otherwise come back as infinity.
    bool isSpecialWord = equalsIgnoringCase(magnitude, "inf") ||
                         equalsIgnoringCase(magnitude, "infinity") ||
                         equalsIgnoringCase(magnitude, "nan");
    if (!startsWithDigits && !isSpecialWord) {
        return false;
    }
    // Can still fail for a number beyond the range of the type: "1e300" is read as a double but
    // refused as a float.
    return NumberText::read(text, out);
}

// Numbers from any stored text; the truth words count as 1 and 0.
template <typename Number> bool numberFromText(const std::string& text, Number& out) {
    bool truth = false;
    if (truthWord(text, truth)) {
        out = truth ? Number(1) : Number(0);
        return true;
    }
    return leadingNumber(text, out);
}

// Any number other than zero is true, so "2" gives true and "0.0" false. Text that is neither a
// truth word nor a number, such as "yes", returns false and leaves the getter with its default.
bool truthFromText(const std::string& text, bool& out) {
    if (truthWord(text, out)) {
        return true;
    }
    double number = 0.0;
    if (!leadingNumber(text, number)) {
        return false;
    }
    out = number != 0.0;
    return true;
}

// The text is fetched before its length, since sqlite3_column_bytes reports the size of the form
// the value was last converted to. Taking the length from SQLite also keeps zero bytes inside a
// value. A NULL column becomes an empty string.
std::string columnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (!text) {
        return std::string();
    }
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// Runs one statement to its end, handing each row to onRow. Returns SQLITE_OK or the error.
int runStatement(sqlite3* database, const char* sql,
                 const std::function<void(sqlite3_stmt*)>& onRow = {}) {
    // Only the first statement in sql is compiled and run; anything after its semicolon is
    // ignored.
    sqlite3_stmt* statement = nullptr;
    int resultCode = sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
    if (resultCode != SQLITE_OK) {
        return resultCode;
    }
    // Rows are stepped through to the end even without onRow, so an error on a late row is
    // reported too. passesCheck() relies on this to prove that the whole table can be read.
    while ((resultCode = sqlite3_step(statement)) == SQLITE_ROW) {
        if (onRow) {
            onRow(statement);
        }
    }
    // Runs after a failed step as well; a statement left unfinalized would keep its connection
    // from really closing.
    sqlite3_finalize(statement);
    return resultCode == SQLITE_DONE ? SQLITE_OK : resultCode;
}

// The first column of the first row a statement answers ("" when none).
int firstAnswer(sqlite3* database, const char* sql, std::string& answer) {
    answer.clear();
    // Later rows are skipped rather than the run cut short, so the result code still covers the
    // whole statement.
    bool seen = false;
    return runStatement(database, sql, [&](sqlite3_stmt* row) {
        if (!seen) {
            answer = columnText(row, 0);
            seen = true;
        }
    });
}

// True when the file at path opens, passes the integrity check and holds a
// readable settings table: what a last good copy must be before it is used.
bool passesCheck(const std::string& path) {
    // SQLite usually hands out a connection even when opening fails, so the close below is reached
    // on every path; closing a null one does nothing.
    sqlite3* database = nullptr;
    bool passes =
        sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    std::string answer;
    // quick_check answers a single row "ok" for a sound file and descriptions of problems
    // otherwise, so comparing the first row is enough. The SELECT then makes sure the table exists
    // with the expected columns.
    passes = passes && firstAnswer(database, "PRAGMA quick_check", answer) == SQLITE_OK &&
             answer == "ok" &&
             runStatement(database, "SELECT key, type, value FROM settings") == SQLITE_OK;
    sqlite3_close_v2(database);
    return passes;
}
} // namespace

// The store is opened on the first call, so the writable path must be settled before then. A call
// after destroyInstance() opens the file anew.
SettingsStore* SettingsStore::getInstance() {
    if (!s_instance) {
        s_instance =
            new SettingsStore(FileUtils::getInstance()->getWritablePath() + "/" + kFileName);
    }
    return s_instance;
}

void SettingsStore::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

SettingsStore::SettingsStore(std::string filePath) : m_filePath(std::move(filePath)) {
    open();
}

// The order matters: failed sets get a last try first, and the last good copy is replaced only if
// none is left over, so it never lags behind values already accepted. The closing checkpoint comes
// last and folds the log into the file. A store that runs from memory has no connection here and
// leaves the existing copy untouched.
SettingsStore::~SettingsStore() {
    writeUnwrittenValues();
    if (m_database && m_unwrittenKeys.empty()) {
        saveBackup(); // an orderly close leaves its state as the last good copy
    }
    closeDatabase(true);
}

// Only Damaged and ReadOnlyByHeader lead to moving the file; Unavailable leaves it where it is,
// because the trouble then lies outside its content. Every path that does not end in Opened goes
// through readWithoutWriting().
void SettingsStore::open() {
    OpenResult result = openDatabase();
    if (result == OpenResult::Damaged || result == OpenResult::ReadOnlyByHeader) {
        closeDatabase(false);
        // A file whose header forbids writing was read in full: its values go
        // on in the new store rather than only in the file moved aside.
        std::map<std::string, StoredValue> readable;
        if (result == OpenResult::ReadOnlyByHeader) {
            // Taken out before the next openDatabase(), which clears m_values at its start.
            readable.swap(m_values);
        }
        // Loading may have failed halfway, and the rows read up to then must not mix with the
        // restored ones.
        m_values.clear();
        result = OpenResult::Unavailable;
        if (moveDamagedFileAside()) {
            // The last good copy is used only when nothing was saved from the file itself, since
            // values just read from it are at least as recent.
            const bool restored = readable.empty() && restoreBackup();
            result = openDatabase();
            if (restored && result == OpenResult::Opened) {
                log("settings: restored \"%s\" from its last good copy \"%s\" (%zu value(s))",
                    m_filePath.c_str(), getBackupPath().c_str(), m_values.size());
            } else if (restored) {
                // The handle must be closed before openDatabase() runs again, as that overwrites
                // m_database. The second try moves the restored file aside too and, with its name
                // free, starts an empty store.
                closeDatabase(false);
                log("settings: the restored copy of \"%s\" cannot be used either",
                    m_filePath.c_str());
                result = moveDamagedFileAside() ? openDatabase() : OpenResult::Unavailable;
            }
            if (result == OpenResult::Opened && !restored) {
                // Each value goes through setValue() and so into the new table at once; one that
                // cannot be written stays in memory and is queued for the next flush.
                for (const auto& [key, value] : readable) {
                    setValue(key, value.type, value.text);
                }
                if (readable.empty()) {
                    log("settings: started an empty store in \"%s\"", m_filePath.c_str());
                } else {
                    log("settings: carried %zu value(s) over from the file moved aside",
                        readable.size());
                }
            }
        }
    }
    // Closing leaves m_writeStatement and m_database null, which is what marks memory-only
    // running: setValue() stops after changing m_values, and flush() and saveBackup() return
    // false.
    if (result != OpenResult::Opened) {
        closeDatabase(false);
        readWithoutWriting();
    }
}

// m_database is used only while loading and is closed again before returning, so that later calls
// do not take the read-only connection for a writable store.
void SettingsStore::readWithoutWriting() {
    m_values.clear();
    if (fileSize(m_filePath) > 0) {
        // A plain read-only open needs the log's index beside the file; a
        // folder that cannot be written may not have one, and then the file
        // is read as it stands.
        for (const char* query : {"?mode=ro", "?immutable=1"}) {
            // mode=ro still takes locks and reads the write-ahead log. immutable=1 tells SQLite
            // that nothing changes the file, so it skips both, and values still only in the log
            // are not seen.
            const std::string uri = fileUri(m_filePath, query);
            bool read =
                sqlite3_open_v2(uri.c_str(), &m_database, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                nullptr) == SQLITE_OK &&
                loadValues() == SQLITE_OK;
            closeDatabase(false);
            if (read) {
                break;
            }
            // Rows loaded before the failure are dropped, so the second try or the empty result
            // starts clean.
            m_values.clear();
        }
    }
    log("settings: cannot write \"%s\"; %zu value(s) read from it, changes are kept in memory "
        "for this run only",
        m_filePath.c_str(), m_values.size());
}

// Expects the damaged file and its companions to be gone already, because a leftover log beside
// the restored file could be applied to it. The last good copy itself stays where it is and can
// serve again.
bool SettingsStore::restoreBackup() {
    const std::string backupPath = getBackupPath();
    if (!pathExists(backupPath)) {
        return false;
    }
    if (!passesCheck(backupPath)) {
        log("settings: the last good copy \"%s\" does not pass its check; not used",
            backupPath.c_str());
        return false;
    }
    // Copied under another name and then renamed in one step, so a run cut short midway leaves no
    // half-written file under the store's own name.
    const std::string incoming = m_filePath + ".restoring";
    if (!copyFileSynced(backupPath, incoming) ||
        std::rename(incoming.c_str(), m_filePath.c_str()) != 0) {
        log("settings: cannot restore \"%s\" from \"%s\": %s", m_filePath.c_str(),
            backupPath.c_str(), std::strerror(errno));
        std::remove(incoming.c_str());
        return false;
    }
    syncFolderOf(m_filePath);
    return true;
}

// Refused inside a transaction at any depth, as its sets may yet be rolled back and the copy must
// hold committed values only.
bool SettingsStore::saveBackup() {
    if (!m_database || m_transactionDepth > 0) {
        return false;
    }
    const std::string backupPath = getBackupPath();
    const std::string incoming = backupPath + ".incoming";
    // A leftover from an interrupted save would otherwise be opened as the target database, and
    // one that is not a database would make every later save fail.
    std::remove(incoming.c_str());
    sqlite3* copy = nullptr;
    int resultCode = sqlite3_open_v2(incoming.c_str(), &copy,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (resultCode == SQLITE_OK) {
        // The backup reads through the open connection, so commits still in the write-ahead log
        // are included; copying the main file's bytes alone would miss them.
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", m_database, "main");
        if (backup) {
            // -1 copies all pages in one call. Success is SQLITE_DONE here, and then the result of
            // finish decides; any other code is kept as the error to report.
            resultCode = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            resultCode = resultCode == SQLITE_DONE ? finished : resultCode;
        } else {
            resultCode = sqlite3_errcode(copy);
        }
    }
    // The copy is one file of its own: no write-ahead log to carry along.
    std::string mode;
    if (resultCode == SQLITE_OK) {
        // The copied header carries the source's WAL mode, so the mode has to be changed back on
        // the copy's own connection before it is closed.
        resultCode = firstAnswer(copy, "PRAGMA journal_mode=DELETE", mode);
    }
    sqlite3_close_v2(copy);
    // Synced before the rename, so the old copy is replaced only by one whose content has reached
    // the disk.
    const bool saved = resultCode == SQLITE_OK && syncFile(incoming) &&
                       std::rename(incoming.c_str(), backupPath.c_str()) == 0;
    if (!saved) {
        log("settings: cannot save the last good copy \"%s\": %s", backupPath.c_str(),
            resultCode == SQLITE_OK ? std::strerror(errno) : sqlite3_errstr(resultCode));
        std::remove(incoming.c_str());
        return false;
    }
    syncFolderOf(backupPath);
    return true;
}

// Ties a transaction to a scope, so sets made in it are committed when it ends, however it is
// left. A null store makes it do nothing; a given store must outlive the scope.
SettingsStore::Transaction::Transaction(SettingsStore* store) : m_store(store) {
    if (m_store) {
        m_store->beginTransaction();
    }
}

SettingsStore::Transaction::~Transaction() {
    if (m_store) {
        m_store->endTransaction();
    }
}

// Needs an open connection; it adds the log line that runStatement() leaves to its callers.
bool SettingsStore::execute(const char* sql) {
    const int resultCode = runStatement(m_database, sql);
    if (resultCode != SQLITE_OK) {
        log("settings: \"%s\" in \"%s\" failed: %s", sql, m_filePath.c_str(),
            sqlite3_errmsg(m_database));
    }
    return resultCode == SQLITE_OK;
}

void SettingsStore::beginTransaction() {
    // The depth is counted even when nothing can be written, so that each endTransaction() finds
    // its match. Only the step from 0 to 1 starts a real transaction: with two nested scopes the
    // depth goes 0, 1, 2, 1, 0 and SQLite sees one BEGIN and one COMMIT.
    if (m_transactionDepth++ > 0 || !m_writeStatement) {
        return;
    }
    m_transactionFailed = false;
    m_transactionKeys.clear();
    // Without the transaction the sets still go through, one by one.
    m_transactionOpen = execute("BEGIN IMMEDIATE");
}

void SettingsStore::endTransaction() {
    // Goes on only for the outermost scope, and only if BEGIN had succeeded; otherwise the sets
    // have already been written one by one.
    if (--m_transactionDepth > 0 || !m_transactionOpen) {
        return;
    }
    // Cleared before flush() is called below, which would otherwise just note the request again
    // instead of carrying it out.
    m_transactionOpen = false;
    const bool flushWanted = m_flushAfterTransaction;
    m_flushAfterTransaction = false;
    if (!m_transactionFailed && execute("COMMIT")) {
        m_transactionKeys.clear();
        if (flushWanted) {
            flush();
        }
        return;
    }
    // Some errors, a full disk among them, make SQLite roll back by itself; a second ROLLBACK
    // would then fail, so autocommit is asked first whether a transaction is still open.
    if (sqlite3_get_autocommit(m_database) == 0) {
        execute("ROLLBACK");
    }
    // Kept together for the next flush, which writes them as one again.
    m_unwrittenKeys.insert(m_transactionKeys.begin(), m_transactionKeys.end());
    log("settings: %zu value(s) set together could not be saved in \"%s\"; they are written "
        "again at the next flush",
        m_transactionKeys.size(), m_filePath.c_str());
    m_transactionKeys.clear();
}

// Leaves a connection behind on many failure paths; open() closes it before trying again or giving
// up. m_values is complete for ReadOnlyByHeader, because loading comes before the check for
// writing.
SettingsStore::OpenResult SettingsStore::openDatabase() {
    m_values.clear();
    bool isNewFile = !pathExists(m_filePath);
    if (!isNewFile && fileSize(m_filePath) == 0) {
        // SQLite would take it for a new database; it is a store cut short.
        log("settings: \"%s\" is empty (0 bytes), truncated", m_filePath.c_str());
        return OpenResult::Damaged;
    }
    int resultCode = sqlite3_open_v2(m_filePath.c_str(), &m_database,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (resultCode != SQLITE_OK) {
        return classifyFailure(resultCode, "open");
    }
    // Counts each commit on this connection, whether from a transaction or a single set. A return
    // value other than 0 would turn the commit into a rollback.
    sqlite3_commit_hook(
        m_database,
        [](void* store) {
            ++static_cast<SettingsStore*>(store)->m_commitCount;
            return 0; // the commit goes ahead
        },
        this);
    // Closing must not fold a log into a file that turns out damaged: it is moved aside as found.
    sqlite3_db_config(m_database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Waits up to 1000 ms for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(m_database, 1000);

    std::string answer;
    if ((resultCode = firstAnswer(m_database, "PRAGMA journal_mode=WAL", answer)) != SQLITE_OK) {
        return classifyFailure(resultCode, "set the journal mode");
    }
    if (answer != "wal") {
        log("settings: \"%s\" cannot use a write-ahead log; it stays in %s journal mode",
            m_filePath.c_str(), answer.c_str());
    }
    if ((resultCode = runStatement(m_database, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) {
        return classifyFailure(resultCode, "set the sync mode");
    }
    // Runs before anything is created or loaded, so a corrupt file is found before its values are
    // used.
    if ((resultCode = firstAnswer(m_database, "PRAGMA quick_check", answer)) != SQLITE_OK) {
        return classifyFailure(resultCode, "check integrity");
    }
    if (answer != "ok") {
        log("settings: \"%s\" failed its integrity check: %s", m_filePath.c_str(), answer.c_str());
        return OpenResult::Damaged;
    }
    // Writes nothing when the table is already there, which lets a read-only file get past this
    // step to have its values loaded.
    resultCode = runStatement(m_database, "CREATE TABLE IF NOT EXISTS settings ("
                                          "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
                                          "value TEXT NOT NULL) WITHOUT ROWID");
    if (resultCode != SQLITE_OK) {
        return classifyFailure(resultCode, "create the table");
    }
    if ((resultCode = loadValues()) != SQLITE_OK) {
        return classifyFailure(resultCode, "read the values");
    }
    // SQLite quietly falls back to a read-only connection when the system refuses writing.
    // access() then tells the two cases apart: a file without write permission stays in place, one
    // that could be written is read-only by its own header and gets replaced.
    if (sqlite3_db_readonly(m_database, "main") == 1) {
        if (access(m_filePath.c_str(), W_OK) != 0) {
            log("settings: \"%s\" cannot be written (%s)", m_filePath.c_str(),
                std::strerror(errno));
            return OpenResult::Unavailable;
        }
        // The file may be written, so its own header forbids it.
        log("settings: \"%s\" is unwritable by its header", m_filePath.c_str());
        return OpenResult::ReadOnlyByHeader;
    }
    resultCode = sqlite3_prepare_v2(
        m_database, "INSERT OR REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3)", -1,
        &m_writeStatement, nullptr);
    if (resultCode != SQLITE_OK) {
        return classifyFailure(resultCode, "prepare writing");
    }
    // Done at the end, when creating the table has made sure that the file exists on disk.
    if (isNewFile) {
        syncFolderOf(m_filePath);
    }
    return OpenResult::Opened;
}

// The answer decides the fate of the file: open() moves a Damaged one aside but leaves an
// Unavailable one in place, so a passing condition such as a lock must not count as damage.
SettingsStore::OpenResult SettingsStore::classifyFailure(int resultCode, const char* step) {
    // What keeps a sound file out: the folder or file cannot be reached or
    // written, another writer holds it, the machine is short of something.
    // Every other failure (not a database, corrupt, an unsupported format, a
    // table of another shape) lies in the file's content.
    int primaryCode = resultCode & 0xff;
    // Extended codes keep their primary code in the low byte: SQLITE_IOERR_READ is 266, and 266 &
    // 0xff gives 10, SQLITE_IOERR, so it counts as not available.
    bool damaged = primaryCode != SQLITE_CANTOPEN && primaryCode != SQLITE_PERM &&
                   primaryCode != SQLITE_AUTH && primaryCode != SQLITE_READONLY &&
                   primaryCode != SQLITE_BUSY && primaryCode != SQLITE_LOCKED &&
                   primaryCode != SQLITE_NOMEM && primaryCode != SQLITE_IOERR &&
                   primaryCode != SQLITE_FULL && primaryCode != SQLITE_INTERRUPT;
    log("settings: \"%s\" is %s (%s: %s)", m_filePath.c_str(),
        damaged ? "unreadable" : "not available", step, sqlite3_errstr(resultCode));
    return damaged ? OpenResult::Damaged : OpenResult::Unavailable;
}

// On an error m_values may hold part of the rows; callers clear it or give the values up.
int SettingsStore::loadValues() {
    m_values.clear();
    return runStatement(
        m_database, "SELECT key, type, value FROM settings", [&](sqlite3_stmt* row) {
            std::string typeName = columnText(row, 1);
            // A row with an unknown type name is kept as a string. No value is lost by that, since
            // the getters convert from the text and do not look at the type.
            ValueType type = ValueType::String;
            for (size_t i = 0; i < sizeof(kTypeNames) / sizeof(kTypeNames[0]); ++i) {
                if (typeName == kTypeNames[i]) {
                    type = static_cast<ValueType>(i);
                }
            }
            m_values[columnText(row, 0)] = StoredValue{type, columnText(row, 2)};
        });
}

// Safe to call twice or after a failed open, as null handles are skipped. The statement goes
// first, because sqlite3_close_v2 puts off the real close while one is still alive.
void SettingsStore::closeDatabase(bool checkpointOnClose) {
    sqlite3_finalize(m_writeStatement);
    m_writeStatement = nullptr;
    if (m_database) {
        // openDatabase() switched the checkpoint at closing off; only the orderly close in the
        // destructor switches it back on.
        if (checkpointOnClose) {
            sqlite3_db_config(m_database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        }
        sqlite3_close_v2(m_database);
        m_database = nullptr;
    }
}

// The connection must be closed before this. On false the main file may already have been moved,
// so the caller must not open a new store under the old name.
bool SettingsStore::moveDamagedFileAside() {
    const int kMostAttempts = 10000;
    std::string target;
    for (int number = 1; number <= kMostAttempts && target.empty(); ++number) {
        std::string candidate = m_filePath + ".corrupt-" + std::to_string(number);
        // A number is free only if the file name and both companion names are: if only
        // "settings.sqlite.corrupt-1-wal" exists, the file still goes to ".corrupt-2", so a log
        // never ends up beside a foreign database.
        bool taken = pathExists(candidate);
        for (const char* suffix : kCompanionSuffixes) {
            taken = taken || pathExists(candidate + suffix);
        }
        if (!taken) {
            target = candidate;
        }
    }
    if (target.empty()) {
        log("settings: no free name to move \"%s\" aside", m_filePath.c_str());
        return false;
    }
    if (std::rename(m_filePath.c_str(), target.c_str()) != 0) {
        log("settings: cannot move \"%s\" aside: %s", m_filePath.c_str(), std::strerror(errno));
        return false;
    }
    // A log left behind would be replayed into the new store, so it must go with its file.
    for (const char* suffix : kCompanionSuffixes) {
        std::string companion = m_filePath + suffix;
        if (pathExists(companion) && std::rename(companion.c_str(), (target + suffix).c_str())) {
            log("settings: cannot move \"%s\" aside: %s", companion.c_str(), std::strerror(errno));
            return false;
        }
    }
    log("settings: moved \"%s\" aside to \"%s\"", m_filePath.c_str(), target.c_str());
    return true;
}

// The pointer leads into m_values and holds only until the entry is changed or the map cleared;
// the getters use it at once.
const SettingsStore::StoredValue* SettingsStore::find(const std::string& key) const {
    auto found = m_values.find(key);
    return found == m_values.end() ? nullptr : &found->second;
}

// Memory is changed before the file, so getters see the new value even when the write fails.
void SettingsStore::setValue(const std::string& key, ValueType type, std::string text) {
    StoredValue& stored = m_values[key];
    stored = StoredValue{type, std::move(text)};
    if (!m_writeStatement) {
        return;
    }
    if (m_transactionOpen) {
        // Noted even if the write below succeeds, because a later rollback takes it out of the
        // file again and the key must then be queued.
        m_transactionKeys.insert(key);
    }
    if (writeValue(key, stored)) {
        // An older failed write of this key is settled by the newer value. Should the open
        // transaction fail later, endTransaction() queues the key again.
        m_unwrittenKeys.erase(key);
    } else {
        m_unwrittenKeys.insert(key);
        // One failed set spoils the whole transaction: endTransaction() then rolls back instead of
        // committing a part of it.
        m_transactionFailed = m_transactionOpen;
    }
}

bool SettingsStore::writeValue(const std::string& key, const StoredValue& value) {
    // SQLITE_STATIC makes no copy, so key and value must stay unchanged until the step is done. An
    // empty string still binds as text, not as NULL, which the table would refuse.
    sqlite3_bind_text(m_writeStatement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(m_writeStatement, 2, kTypeNames[static_cast<int>(value.type)], -1,
                      SQLITE_STATIC);
    sqlite3_bind_text(m_writeStatement, 3, value.text.data(), static_cast<int>(value.text.size()),
                      SQLITE_STATIC);
    int resultCode = sqlite3_step(m_writeStatement);
    if (resultCode != SQLITE_DONE) {
        log("settings: cannot write \"%s\" to \"%s\": %s", key.c_str(), m_filePath.c_str(),
            sqlite3_errmsg(m_database));
    }
    // The statement must be reset before it can run again, after a failure too. Clearing the
    // bindings drops the pointers to the caller's strings.
    sqlite3_reset(m_writeStatement);
    sqlite3_clear_bindings(m_writeStatement);
    return resultCode == SQLITE_DONE;
}

bool SettingsStore::writeUnwrittenValues() {
    if (!m_writeStatement || m_unwrittenKeys.empty()) {
        // True when there was nothing to write, which counts as success for flush().
        return m_unwrittenKeys.empty();
    }
    // Written as one transaction, so values that were meant to commit together
    // still do. The first failure ends the round: what kept it out (a lock, a
    // full disk) keeps the rest out too, and each attempt may wait out the
    // busy timeout.
    const bool ownTransaction = !m_transactionOpen;
    if (ownTransaction && runStatement(m_database, "BEGIN IMMEDIATE") != SQLITE_OK) {
        log("settings: cannot write %zu value(s) to \"%s\": %s", m_unwrittenKeys.size(),
            m_filePath.c_str(), sqlite3_errmsg(m_database));
        return false;
    }
    bool written = true;
    for (const std::string& key : m_unwrittenKeys) {
        // Writes the value a key has now, not the one that failed at the time. at() finds each
        // key, since setValue() stores the value before it can queue the key.
        if (!writeValue(key, m_values.at(key))) {
            written = false;
            break;
        }
    }
    if (ownTransaction) {
        written = written && execute("COMMIT");
        // A failed COMMIT can leave the transaction open, and without the rollback the next BEGIN
        // would fail.
        if (!written && sqlite3_get_autocommit(m_database) == 0) {
            execute("ROLLBACK");
        }
    } else {
        m_transactionFailed = m_transactionFailed || !written;
        m_transactionKeys.insert(m_unwrittenKeys.begin(), m_unwrittenKeys.end());
    }
    // Cleared only after the commit; after a failure the full set stays queued, including keys
    // whose own write had worked before the rollback.
    if (written) {
        m_unwrittenKeys.clear();
    }
    return written;
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    const StoredValue* value = find(key);
    bool truth = false;
    return value && truthFromText(value->text, truth) ? truth : defaultValue;
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    const StoredValue* value = find(key);
    double number = 0.0;
    // NaN fits no integer and would slip through both comparisons below, so it gives the default.
    // "true" gives 1 and "7 apples" 7.
    if (!value || !numberFromText(value->text, number) || std::isnan(number)) {
        return defaultValue;
    }
    // Out-of-range text clamps rather than wrapping into a wrong value.
    if (number >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (number <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(number);
}

float SettingsStore::getFloatForKey(const std::string& key, float defaultValue) const {
    const StoredValue* value = find(key);
    float number = 0.0f;
    // Text beyond the range of float, such as "1e300", gives the default here, while
    // getDoubleForKey() returns the number.
    return value && numberFromText(value->text, number) ? number : defaultValue;
}

double SettingsStore::getDoubleForKey(const std::string& key, double defaultValue) const {
    const StoredValue* value = find(key);
    double number = 0.0;
    return value && numberFromText(value->text, number) ? number : defaultValue;
}

std::string SettingsStore::getStringForKey(const std::string& key,
                                           const std::string& defaultValue) const {
    const StoredValue* value = find(key);
    // Gives the stored text whatever the type: a bool reads as "true" or "false", a float as its
    // shortest text.
    return value ? value->text : defaultValue;
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    setValue(key, ValueType::Bool, value ? "true" : "false");
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    setValue(key, ValueType::Integer, std::to_string(value));
}

void SettingsStore::setFloatForKey(const std::string& key, float value) {
    // The shortest text keeps a float readable as other types: 0.1f is stored as "0.1", so
    // getDoubleForKey() returns 0.1 and not the widened float.
    setValue(key, ValueType::Float, NumberText::shortest(value));
}

void SettingsStore::setDoubleForKey(const std::string& key, double value) {
    setValue(key, ValueType::Double, NumberText::shortest(value));
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    setValue(key, ValueType::String, value);
}

bool SettingsStore::hasKey(const std::string& key) const {
    return find(key) != nullptr;
}

// Returns true inside an open transaction although nothing is durable yet; the request is only
// noted, since SQLite refuses a checkpoint while this connection is writing. It is carried out
// after a successful commit.
bool SettingsStore::flush() {
    if (!m_database) {
        return false;
    }
    if (m_transactionOpen) {
        m_flushAfterTransaction = true; // an open transaction is made durable once it commits
        return true;
    }
    // Comes before the checkpoint so that values which failed earlier are in the log and get
    // copied with the rest.
    if (!writeUnwrittenValues()) {
        log("settings: cannot flush \"%s\": %zu value(s) could not be written", m_filePath.c_str(),
            m_unwrittenKeys.size());
        return false;
    }
    // With synchronous=NORMAL a checkpoint syncs the log before copying it and the
    // database file after, so a full one leaves nothing that a power cut could take.
    ++m_flushCount;
    // In a journal mode other than WAL there is no log to copy, and the call succeeds without
    // doing anything.
    int resultCode =
        sqlite3_wal_checkpoint_v2(m_database, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    if (resultCode != SQLITE_OK) {
        log("settings: cannot flush \"%s\": %s", m_filePath.c_str(), sqlite3_errmsg(m_database));
        return false;
    }
    return true;
}

// Sorted by key, as m_values is a std::map, and copied, so the list stays as it is when values
// change later.
std::vector<SettingsStore::Entry> SettingsStore::entries() const {
    std::vector<Entry> list;
    list.reserve(m_values.size());
    for (const auto& [key, value] : m_values) {
        list.push_back(Entry{key, kTypeNames[static_cast<int>(value.type)], value.text});
    }
    return list;
}

} // namespace engine
