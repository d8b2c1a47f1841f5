/*
 * Turns a table's text into rows of string fields. openFile fetches the text, readText cuts it
 * into lines, and split hands each field to advquoted or advplain, depending on whether it starts
 * with a quote. Both return the index where the field ended, and split resumes one character
 * later. Rows accumulate over successive reads, and the lookups only inspect them.
 */
#include "data/HCSVFile.h"

#include "core/Log.h"
#include "platform/FileUtils.h"

#include <algorithm>

HCSVFile* HCSVFile::m_HCSVFile = nullptr;

HCSVFile::HCSVFile(std::istream& /*fin*/, std::string separator)
    : fieldSeparator(std::move(separator)) {}

HCSVFile* HCSVFile::sharedHCSVFile() {
    if (!m_HCSVFile) {
        m_HCSVFile = new HCSVFile(std::cin, ",");
    }
    return m_HCSVFile;
}

void HCSVFile::destroyInstance() {
    delete m_HCSVFile;
    m_HCSVFile = nullptr;
}

bool HCSVFile::openFile(const char* path) {
    // A missing or refused file reads as "", like an empty one: neither has rows.
    const std::string text = path ? engine::FileUtils::getInstance()->getStringFromFile(path) : "";
    if (text.empty()) {
        return false;
    }
    readText(text);
    return true;
}

std::unique_ptr<HCSVFile> HCSVFile::openTable(const char* path) {
    auto reader = std::make_unique<HCSVFile>(std::cin, ",");
    if (!reader->openFile(path)) {
        engine::log("%s: missing or empty; the table has no rows", path ? path : "(no path)");
    }
    return reader;
}

void HCSVFile::readText(const std::string& text) {
    std::vector<std::string> lines;
    // Lines are cut before quotes are looked at, so a quoted field can't span lines. Empty lines
    // vanish here: with one between the header and the first record, that record is still row 1.
    StringSplit(text, lines, '\n');
    for (const std::string& line : lines) {
        std::vector<std::string> row;
        split(row, line);
        // Tracks the widest row, because readRecords visits that many columns in every data row,
        // short ones included.
        if (static_cast<int>(row.size()) > maxColumns) {
            maxColumns = static_cast<int>(row.size());
        }
        rows.push_back(std::move(row));
    }
}

const char* HCSVFile::getData(unsigned row, unsigned column) const {
    if (row >= rows.size() || column >= rows[row].size()) {
        return "";
    }
    return rows[row][column].c_str();
}

int HCSVFile::findColsData(int column, const char* value) const {
    static const std::string missing;
    const std::string wanted = value ? value : "";
    for (unsigned row = 0; row < rows.size(); ++row) {
        // Compare whole strings, not C strings: a field may hold a NUL byte.
        const bool inRow = column >= 0 && static_cast<size_t>(column) < rows[row].size();
        // A negative column, or one past the row's end, counts as an empty field, so searching for
        // "" there matches the first such row.
        const std::string& field = inRow ? rows[row][static_cast<size_t>(column)] : missing;
        if (field == wanted) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

void HCSVFile::split(std::vector<std::string>& row, std::string line) const {
    row.clear();
    if (line.empty()) {
        return;
    }
    unsigned i = 0;
    unsigned end;
    // The body runs before the test so that a trailing separator still yields a last, empty field:
    // for "a," the first pass ends at index 1, which is below the length 2, and the second pass
    // starts at 2 and adds "".
    do {
        std::string field;
        if (i < line.size() && line[i] == '"') {
            end = advquoted(line, field, i + 1);
        } else {
            end = advplain(line, field, i);
        }
        row.push_back(std::move(field));
        i = end + 1;
    } while (end < line.size());
}

void HCSVFile::StringSplit(const std::string& text, std::vector<std::string>& out, char delimiter) {
    size_t start = text.find_first_not_of(delimiter);
    while (start != std::string::npos) {
        size_t end = text.find(delimiter, start);
        out.push_back(
            text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        // After the last token end is npos, so this search also gives npos and the loop stops.
        start = text.find_first_not_of(delimiter, end);
    }
}

// For the line "a""b"c,d with start 1, the doubled quote adds one quote, the quote after b closes
// the field, and c is appended: the field is a"bc and the result is 7, the index of the comma.
// Without a closing quote the field takes the rest of the line and the result is the line length.
unsigned HCSVFile::advquoted(const std::string& line, std::string& field, unsigned start) const {
    field.clear();
    size_t j = std::min<size_t>(start, line.size());
    while (j < line.size()) {
        if (line[j] != '"') {
            field += line[j++];
            continue;
        }
        ++j;
        if (j < line.size() && line[j] == '"') {
            field += '"';
            ++j;
            continue;
        }
        // Closing quote: whatever follows up to the next separator belongs to the field.
        size_t k = line.find_first_of(fieldSeparator, j);
        if (k == std::string::npos) {
            k = line.size();
        }
        field.append(line, j, k - j);
        j = k;
        break;
    }
    return static_cast<unsigned>(j);
}

unsigned HCSVFile::advplain(const std::string& line, std::string& field, unsigned start) const {
    // Clamped because assign throws when its start position lies past the end of the string.
    const size_t from = std::min<size_t>(start, line.size());
    size_t j = line.find_first_of(fieldSeparator, from);
    if (j == std::string::npos) {
        j = line.size();
    }
    field.assign(line, from, j - from);
    return static_cast<unsigned>(j);
}
