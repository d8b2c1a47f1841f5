#pragma once
// Reader of the game's comma-separated tables. openFile reads a whole asset into
// rows of text fields (every non-empty line is a row; row 0 is the header line),
// and getData answers lookups by row and column. Fields may be quoted: inside
// quotes a doubled quote stands for one quote and separators are plain text;
// text between a closing quote and the next separator stays in the field. Lines
// end at line feeds only, so a carriage return stays at the end of a line's last
// field. Fields are byte strings; nothing is transcoded.
//
// Each table loader owns its own reader for the whole run. A shared instance
// (sharedHCSVFile) also exists; destroyInstance deletes it at shutdown.

#include <iostream>
#include <memory>
#include <string>
#include <vector>

class HCSVFile {
public:
    /// The stream is accepted for the callers' sake and not used.
    explicit HCSVFile(std::istream& fin = std::cin, std::string separator = ",");

    /// The shared instance (separator ","), created on first call.
    static HCSVFile* sharedHCSVFile();
    /// Deletes the shared instance; the next sharedHCSVFile() makes a new one.
    static void destroyInstance();

    /// Reads the asset at path and appends its rows. False, with nothing added, when the
    /// file is missing, refused or empty.
    bool openFile(const char* path);
    /// Splits text into rows and appends them, as openFile does with a file's bytes.
    void readText(const std::string& text);

    /// The field's text, or "" past the last row or past the row's last field. The
    /// pointer stays valid while the reader lives and no further file is read into it.
    const char* getData(unsigned row, unsigned column) const;
    /// Index of the first row (the header is row 0) whose field in column equals value
    /// byte for byte; missing fields compare as "". -1 when no row matches.
    int findColsData(int column, const char* value) const;

    /// Splits one line into the fields of row (row is cleared first).
    void split(std::vector<std::string>& row, std::string line) const;
    /// Tokens of text between single delimiter characters; empty tokens are dropped.
    static void StringSplit(const std::string& text, std::vector<std::string>& out, char delimiter);
    /// Reads a quoted field whose opening quote is just before start; returns the index
    /// of the character that ended it.
    unsigned advquoted(const std::string& line, std::string& field, unsigned start) const;
    /// Reads a plain field from start; returns the index of the separator that ended it
    /// (the line length when none).
    unsigned advplain(const std::string& line, std::string& field, unsigned start) const;

    unsigned getRowCount() const { return static_cast<unsigned>(rows.size()); }
    /// The largest number of fields of any row read so far (0 before any file).
    int getMaxColumns() const { return maxColumns; }

    /// Fills one record per data row (row 1 onwards), in file order: for every column
    /// below getMaxColumns(), assign(record, column, text) with "" for a short row's
    /// missing fields. The same record is carried from row to row, so a column that
    /// assign leaves alone keeps the previous row's value.
    template <typename Record, typename Assign>
    void readRecords(std::vector<Record>& out, Record record, Assign&& assign) const {
        for (unsigned row = 1; row < rows.size(); ++row) {
            for (int column = 0; column < maxColumns; ++column) {
                assign(record, static_cast<unsigned>(column),
                       getData(row, static_cast<unsigned>(column)));
            }
            out.push_back(record);
        }
    }

    /// A reader with separator "," that has read the table at path; when the file could
    /// not be read it has no rows and a log line names the file.
    static std::unique_ptr<HCSVFile> openTable(const char* path);

    /// Opens the table at path (openTable) and appends one record per data row to out
    /// through Record::setColumn. Returns the reader, also when the file could not be
    /// read (then out gets nothing); the caller keeps it as the sign that the table has
    /// been read.
    template <typename Record>
    static std::unique_ptr<HCSVFile> loadTable(const char* path, std::vector<Record>& out) {
        std::unique_ptr<HCSVFile> reader = openTable(path);
        reader->readRecords(out, Record(), [](Record& record, unsigned column, const char* text) {
            record.setColumn(column, text);
        });
        return reader;
    }

private:
    std::vector<std::vector<std::string>> rows;
    std::string fieldSeparator; ///< every character of it ends a field
    int maxColumns = 0;

    static HCSVFile* m_HCSVFile;
};
