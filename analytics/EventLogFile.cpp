/*
 * Tracks the file's size in memory, so that appendLine can decide on rotation without asking the
 * file system for every line. Both open and rotate go through openForAppending, which counts what
 * the file already holds, including lines from earlier runs.
 */
#include "EventLogFile.h"

#include <cstdio>

namespace analytics {

EventLogFile::~EventLogFile() {
    close();
}

bool EventLogFile::open(const std::string& folder, const std::string& fileName) {
    close();
    m_path = folder.empty() ? fileName : folder + "/" + fileName;
    return openForAppending();
}

bool EventLogFile::openForAppending() {
    m_file = std::fopen(m_path.c_str(), "ab");
    if (!m_file) {
        return false;
    }
    // Before the first write a stream opened for appending may report position 0, so the size is
    // read at the end.
    std::fseek(m_file, 0, SEEK_END);
    long size = std::ftell(m_file);
    m_size = size > 0 ? static_cast<size_t>(size) : 0;
    return true;
}

void EventLogFile::close() {
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    m_size = 0;
}

bool EventLogFile::rotate() {
    std::fclose(m_file);
    m_file = nullptr;
    const std::string older = m_path + ".1";
    // A failed rename keeps the old file growing past its limit only until
    // the next rotation succeeds; losing events would be worse.
    std::rename(m_path.c_str(), older.c_str());
    return openForAppending();
}

bool EventLogFile::appendLine(const std::string& line) {
    if (!m_file) {
        return false;
    }
    const size_t bytes = line.size() + 1;
    // With a limit of 100 and 90 bytes held, a 10-character line needs 11 bytes, and 101 forces a
    // rotation. An empty file takes a line of any length.
    if (m_size > 0 && m_size + bytes > m_maxBytes && !rotate()) {
        return false;
    }
    bool written = std::fwrite(line.data(), 1, line.size(), m_file) == line.size() &&
                   std::fputc('\n', m_file) != EOF && std::fflush(m_file) == 0;
    m_size += bytes;
    return written;
}

} // namespace analytics
