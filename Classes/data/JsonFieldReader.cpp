/*
 * Parses content JSON and converts single members into plain values, replacing unusable ones with
 * a fallback. Every lookup goes through member(), and the typed readers add their type check,
 * conversion and log line on top. Returned pointers refer into the caller's document, so they are
 * valid only while it lives unchanged. Bad input is reported in the log and through return values
 * or fallbacks, so a loader can carry on with the remaining members.
 */
#include "data/JsonFieldReader.h"

#include "core/Log.h"
#include "data/NumberConversions.h"

namespace content {

bool JsonFieldReader::parseObject(const std::string& text, rapidjson::Document& document) {
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    // Valid JSON with another root, such as a list, is refused too, because the loaders look
    // members up by key. Empty text counts as a parse error.
    return !document.HasParseError() && document.IsObject();
}

bool JsonFieldReader::parseObjectOrLog(const std::string& text, rapidjson::Document& document,
                                       const char* consequence) const {
    if (parseObject(text, document)) {
        return true;
    }
    engine::log("%s: %s; %s", m_fileName.c_str(),
                text.empty() ? "missing or empty" : "not a JSON object", consequence);
    return false;
}

const rapidjson::Value* JsonFieldReader::member(const rapidjson::Value& object, const char* key) {
    // Tested first because FindMember requires an object. A list element that is, say, a plain
    // number thus behaves like an object with no members.
    if (!object.IsObject()) {
        return nullptr;
    }
    auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

const rapidjson::Value* JsonFieldReader::arrayMember(const rapidjson::Value& object,
                                                     const char* key) {
    const rapidjson::Value* value = member(object, key);
    return value && value->IsArray() ? value : nullptr;
}

const rapidjson::Value* JsonFieldReader::listMember(const rapidjson::Value& object,
                                                    const std::string& where,
                                                    const char* key) const {
    const rapidjson::Value* value = member(object, key);
    // A JSON null is present but not an array, so it is logged, while an absent key returns null
    // silently.
    if (value && !value->IsArray()) {
        logWrongType(where, key, "an array", "empty");
        return nullptr;
    }
    return value;
}

const rapidjson::Value* JsonFieldReader::objectMember(const rapidjson::Value& object,
                                                      const std::string& where,
                                                      const char* key) const {
    const rapidjson::Value* value = member(object, key);
    if (value && !value->IsObject()) {
        logWrongType(where, key, "an object", "zeros");
        return nullptr;
    }
    return value;
}

void JsonFieldReader::read(const rapidjson::Value& object, const std::string& where,
                           const char* key, int& out) const {
    const rapidjson::Value* value = member(object, key);
    if (!value || !value->IsNumber()) {
        if (value) {
            logWrongType(where, key, "a number", "0");
        }
        // Assigned in both cases, so an earlier value in out never survives a missing or mistyped
        // number.
        out = 0;
    } else if (value->IsInt()) {
        out = value->GetInt();
    } else {
        // Reached by fractions and by numbers outside the int range: 7.9 gives 7, and 3000000000
        // gives 2147483647.
        out = truncateToInt(value->GetDouble());
    }
}

void JsonFieldReader::read(const rapidjson::Value& object, const std::string& where,
                           const char* key, float& out) const {
    const rapidjson::Value* value = member(object, key);
    if (value && !value->IsNumber()) {
        logWrongType(where, key, "a number", "0");
    }
    out = value && value->IsNumber() ? narrowToFloat(value->GetDouble()) : 0.0f;
}

void JsonFieldReader::read(const rapidjson::Value& object, const std::string& where,
                           const char* key, bool& out) const {
    const rapidjson::Value* value = member(object, key);
    if (value && !value->IsBool()) {
        logWrongType(where, key, "true or false", "false");
    }
    // Numbers are not converted: a 1 is logged as the wrong type and reads as false.
    out = value && value->IsTrue();
}

void JsonFieldReader::read(const rapidjson::Value& object, const std::string& where,
                           const char* key, std::string& out) const {
    const rapidjson::Value* value = member(object, key);
    if (value && value->IsString()) {
        // The length is passed along so that a string containing an escaped NUL is kept whole.
        out.assign(value->GetString(), value->GetStringLength());
        return;
    }
    // Here out is left untouched and its current content is logged as the value in use, so the
    // caller must have put the default there beforehand.
    engine::log("%s: %s: \"%s\" is %s; using \"%s\"", m_fileName.c_str(), where.c_str(), key,
                value ? "not a string" : "missing", out.c_str());
}

std::string JsonFieldReader::elementName(const char* listKey, size_t index) {
    return std::string(listKey) + "[" + std::to_string(index) + "]";
}

// The fallback is only text for the log; the calling reader applies the real value, so the two
// must be changed together.
void JsonFieldReader::logWrongType(const std::string& where, const char* key, const char* kind,
                                   const char* fallback) const {
    engine::log("%s: %s: \"%s\" is not %s; read as %s", m_fileName.c_str(), where.c_str(), key,
                kind, fallback);
}

void JsonFieldReader::logProblem(const std::string& where, const char* problem) const {
    engine::log("%s: %s: %s", m_fileName.c_str(), where.c_str(), problem);
}

} // namespace content
