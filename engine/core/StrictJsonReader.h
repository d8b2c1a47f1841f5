#pragma once
// Strict, checked reading of the members of a JSON document, shared by the engine's
// file readers (armature files, layout files). Every problem is named by a
// "where" path such as `armatures[0] "robot".bones[2] "arm"` and kept as
// "where: problem"; a read that fails returns false, and the caller stops at
// the first false, so the first problem is the one reported.
//
// Members: an absent one keeps out's value unless it is required; a present
// one of the wrong kind or out of range is a problem.
//
// A reader serves one read of one file; its owner creates and destroys it.

#include <rapidjson/document.h>

#include <climits>
#include <cstddef>
#include <set>
#include <string>

namespace engine {

class StrictJsonReader {
public:
    using Value = rapidjson::Value;

    /// Parses the whole text; a syntax error is "file: not JSON: <reason> at byte <n>".
    bool parse(const std::string& text, rapidjson::Document& document);

    /// The member of an object, or null.
    static const Value* member(const Value& object, const char* key);
    /// `where.list[index]`, followed by ` "name"` when a name is given.
    static std::string element(const std::string& where, const char* list, size_t index,
                               const std::string& name = "");
    /// `"key"`.
    static std::string quoted(const char* key);
    /// A JSON number that fits a float; false for anything else.
    static bool toFloat(const Value& value, float& out);
    /// A JSON number with a whole value (3 or 3.0) that fits an int.
    static bool toInt(const Value& value, int& out);

    bool readFloat(const Value& object, const std::string& where, const char* key, float& out,
                   bool required = false);
    /// A whole number from low to high.
    bool readInt(const Value& object, const std::string& where, const char* key, int& out,
                 bool required = false, int low = INT_MIN, int high = INT_MAX);
    bool readBool(const Value& object, const std::string& where, const char* key, bool& out);
    /// A required text must not be empty.
    bool readString(const Value& object, const std::string& where, const char* key,
                    std::string& out, bool required = false);
    /// A problem unless the value is an object.
    bool expectObject(const Value& value, const std::string& where,
                      const char* problem = "must be an object");
    /// A problem for the first member whose name is not allowed.
    bool checkKeys(const Value& object, const std::string& where,
                   const std::set<std::string>& allowed);

    /// Keeps the problem (unless one is kept already) and returns false.
    bool fail(const std::string& where, const std::string& problem);
    /// "where: problem" of the first problem; "" while there was none.
    const std::string& error() const { return m_error; }

private:
    bool missing(const std::string& where, const char* key);

    std::string m_error;
};

} // namespace engine
