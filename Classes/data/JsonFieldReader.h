#pragma once
// Reads the members of the content JSON files (levels, UI configuration, sound table) into
// plain records, with one set of rules for all of them:
// - int: any JSON number, truncated toward zero and saturated to the int range;
//   missing or not a number: 0.
// - float: any JSON number, as a float (+-infinity beyond its range); otherwise 0.
// - bool: true only for the literal true.
// - string: a JSON string; when missing or not a string the record keeps its default.
// A member of the wrong JSON type, and a missing string, give a log line naming the
// file, the element and the key; a missing number or bool is normal and not logged.
// The documents are parsed with RapidJSON's DOM in its iterative mode, which accepts
// the same documents as the default mode without recursing, so deeply nested input
// can't exhaust the stack.

#include <rapidjson/document.h>

#include <string>
#include <vector>

namespace content {

/// A record member bound to its JSON key, for JsonFieldReader::readObject.
template <typename Record, typename Member> struct JsonField {
    const char* key;
    Member Record::*member;
};

template <typename Record, typename Member>
JsonField<Record, Member> field(const char* key, Member Record::*member) {
    return {key, member};
}

class JsonFieldReader {
public:
    /// fileName names the file in log lines.
    explicit JsonFieldReader(std::string fileName) : m_fileName(std::move(fileName)) {}

    /// Parses text into document; true when the root is an object.
    static bool parseObject(const std::string& text, rapidjson::Document& document);
    /// parseObject, and when it fails a log line: the file, whether it was missing or
    /// empty or not a JSON object, and consequence (what the loader does instead).
    bool parseObjectOrLog(const std::string& text, rapidjson::Document& document,
                          const char* consequence) const;

    /// The member key of object, or null when object is not an object or has no such member.
    static const rapidjson::Value* member(const rapidjson::Value& object, const char* key);
    /// The member key of object when it is an array, else null.
    static const rapidjson::Value* arrayMember(const rapidjson::Value& object, const char* key);
    /// arrayMember, and a log line when the member is there but not an array (a missing
    /// list is normal: files leave out the lists they do not use).
    const rapidjson::Value* listMember(const rapidjson::Value& object, const std::string& where,
                                       const char* key) const;
    /// The member key of object when it is an object, else null; logged when the member
    /// is there but not an object.
    const rapidjson::Value* objectMember(const rapidjson::Value& object, const std::string& where,
                                         const char* key) const;

    /// Reads one member by the rules above; where names the element in log lines.
    void read(const rapidjson::Value& object, const std::string& where, const char* key,
              int& out) const;
    void read(const rapidjson::Value& object, const std::string& where, const char* key,
              float& out) const;
    void read(const rapidjson::Value& object, const std::string& where, const char* key,
              bool& out) const;
    void read(const rapidjson::Value& object, const std::string& where, const char* key,
              std::string& out) const;

    /// Reads several members of object into record.
    template <typename Record, typename... Members>
    void readObject(const rapidjson::Value& object, const std::string& where, Record& record,
                    JsonField<Record, Members>... fields) const {
        (read(object, where, fields.key, record.*(fields.member)), ...);
    }

    /// "key[index]", the name of a list element in log lines.
    static std::string elementName(const char* listKey, size_t index);

    /// Writes one log line about this file.
    void logProblem(const std::string& where, const char* problem) const;

    const std::string& fileName() const { return m_fileName; }

private:
    /// Logs that the member key of where is not of the kind it should be.
    void logWrongType(const std::string& where, const char* key, const char* kind,
                      const char* fallback) const;

    std::string m_fileName;
};

} // namespace content
