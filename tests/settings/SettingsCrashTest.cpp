// The store's promise under a hard kill: a forked child writes and flushes, the
// parent kills it with SIGKILL and reopens the store from what is on disk.

#include "FreshDataFolder.h"

#include <cerrno>
#include <csignal>
#include <functional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using engine::SettingsStore;

namespace {

const int kReportFailed = 2;
const int kFlushFailed = 3;

void report(int reportDescriptor, int value) {
    if (write(reportDescriptor, &value, sizeof(value)) != static_cast<ssize_t>(sizeof(value))) {
        _exit(kReportFailed);
    }
}

// A forked child that runs a body and sends integers back through a pipe. The
// child never returns into the test: it ends with _exit(body's result). The
// parent owns the child and kills it, if still running, when this goes away.
class ReportingChild {
public:
    explicit ReportingChild(const std::function<int(int reportDescriptor)>& body) {
        int descriptors[2];
        if (pipe(descriptors) != 0) {
            return;
        }
        m_pid = fork();
        if (m_pid == 0) {
            close(descriptors[0]);
            _exit(body(descriptors[1]));
        }
        close(descriptors[1]);
        m_readDescriptor = descriptors[0];
    }

    ~ReportingChild() {
        if (m_pid > 0 && !m_reaped) {
            killAndWait();
        }
        if (m_readDescriptor >= 0) {
            close(m_readDescriptor);
        }
    }

    ReportingChild(const ReportingChild&) = delete;
    ReportingChild& operator=(const ReportingChild&) = delete;

    bool started() const { return m_pid > 0 && m_readDescriptor >= 0; }

    /// Waits for the next report; false once the child has ended and every report was read.
    bool readReport(int& value) {
        char* bytes = reinterpret_cast<char*>(&value);
        size_t got = 0;
        while (got < sizeof(value)) {
            ssize_t count = read(m_readDescriptor, bytes + got, sizeof(value) - got);
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count <= 0) {
                return false;
            }
            got += static_cast<size_t>(count);
        }
        return true;
    }

    /// Kills the child with SIGKILL and answers its wait status.
    int killAndWait() {
        kill(m_pid, SIGKILL);
        int status = 0;
        while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_reaped = true;
        return status;
    }

private:
    pid_t m_pid = -1;
    int m_readDescriptor = -1;
    bool m_reaped = false;
};

bool killedBySigkill(int status) {
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

std::string numberKey(int index) {
    return "number." + std::to_string(index);
}
std::string textKey(int index) {
    return "text." + std::to_string(index);
}
// Texts of many lengths, so the writes grow and split pages.
std::string textFor(int index) {
    return std::string(static_cast<size_t>(index % 300), 'a' + index % 26);
}

const int kFlushEvery = 5;

// The child's stream: values from firstIndex on, a flush after every few, each
// flushed index reported once flush() has returned. Runs until it is killed.
int writeStream(int firstIndex, int reportDescriptor) {
    SettingsStore* store = SettingsStore::getInstance();
    for (int index = firstIndex;; ++index) {
        store->setIntegerForKey(numberKey(index), index);
        store->setStringForKey(textKey(index), textFor(index));
        store->setIntegerForKey("last", index);
        if (index % kFlushEvery == 0) {
            if (!store->flush()) {
                return kFlushFailed;
            }
            report(reportDescriptor, index);
        }
    }
}

} // namespace

// Suites start in lower case so that `ctest -R settings` selects them.
using settingsCrash = FreshDataFolder;

TEST_F(settingsCrash, EveryFlushedValueSurvivesKillsAtRandomMoments) {
    const int kRounds = 40;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> killDelayMicroseconds(0, 30000);
    int highestFlushed = -1;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        SettingsStore::destroyInstance(); // an open connection must not cross the fork
        const int firstIndex = highestFlushed + 1;
        ReportingChild child(
            [firstIndex](int descriptor) { return writeStream(firstIndex, descriptor); });
        ASSERT_TRUE(child.started());
        int flushed = 0;
        // Odd rounds may kill during the open and its recovery of the last kill's log;
        // even rounds wait for a first flush, so every round after it has values at stake.
        if (round % 2 == 0) {
            ASSERT_TRUE(child.readReport(flushed)) << "the child ended before its first flush";
            highestFlushed = flushed;
        }
        usleep(static_cast<useconds_t>(killDelayMicroseconds(random)));
        int status = child.killAndWait();
        ASSERT_TRUE(killedBySigkill(status)) << "the child ended by itself, status " << status;
        while (child.readReport(flushed)) {
            highestFlushed = flushed;
        }

        m_logLines.clear();
        SettingsStore* store = SettingsStore::getInstance();
        ASSERT_TRUE(store->isPersistent());
        ASSERT_TRUE(m_logLines.empty()) << m_logLines.front();
        // Writes commit in order: the newest surviving "last" has its number beside it.
        int last = store->getIntegerForKey("last", -1);
        EXPECT_GE(last, highestFlushed);
        EXPECT_EQ(store->getIntegerForKey(numberKey(last), -1), last);
        for (int index = 0; index <= highestFlushed; ++index) {
            if (store->getIntegerForKey(numberKey(index), -1) != index ||
                store->getStringForKey(textKey(index), "missing") != textFor(index)) {
                ADD_FAILURE() << "flushed value " << index << " was lost";
                break;
            }
        }
    }
    EXPECT_FALSE(std::filesystem::exists(pathOf("settings.sqlite.corrupt-1")));
}

TEST_F(settingsCrash, ASetSurvivesAKillWithoutAFlush) {
    ReportingChild child([](int descriptor) {
        SettingsStore::getInstance()->setStringForKey("unflushed", "kept");
        report(descriptor, 1);
        for (;;) {
            pause();
        }
        return 0;
    });
    ASSERT_TRUE(child.started());
    int written = 0;
    ASSERT_TRUE(child.readReport(written));
    ASSERT_TRUE(killedBySigkill(child.killAndWait()));

    SettingsStore* store = SettingsStore::getInstance();
    EXPECT_EQ(store->getStringForKey("unflushed"), "kept");
    EXPECT_TRUE(m_logLines.empty());
}
