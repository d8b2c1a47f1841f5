#pragma once
// One bounded append-only text file of lines: when the next line would take
// the file past its size limit, the file is renamed to "<name>.1" (replacing
// an older one) and a new file is started. Each line is flushed as it is
// written. Owned by the analytics library's state; closes its file when it dies.

#include <cstddef>
#include <cstdio>
#include <string>

namespace analytics {

class EventLogFile {
public:
    EventLogFile() = default;
    ~EventLogFile();
    EventLogFile(const EventLogFile&) = delete;
    EventLogFile& operator=(const EventLogFile&) = delete;

    /// Opens (appending) folder/fileName; false when it cannot be opened.
    bool open(const std::string& folder, const std::string& fileName);
    void close();
    bool isOpen() const { return m_file != nullptr; }

    void setMaxBytes(size_t bytes) { m_maxBytes = bytes; }
    /// Appends line and a newline, rotating first when needed; false when it failed.
    bool appendLine(const std::string& line);

    const std::string& path() const { return m_path; }

private:
    /// Opens m_path for appending and reads its size.
    bool openForAppending();
    bool rotate();

    std::FILE* m_file = nullptr;
    std::string m_path;
    size_t m_size = 0;
    size_t m_maxBytes = 256 * 1024;
};

} // namespace analytics
