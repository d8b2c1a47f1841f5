/*
 * Reads typed values out of a JSON document and refuses what does not fit. The read functions look
 * a key up with member, check its value and write to out only on success; an absent optional key
 * counts as success and leaves out as it was, so callers can set defaults first. Their failures go
 * through fail, which records a message with its place and returns false, so checks can be
 * chained.
 */
#include "core/StrictJsonReader.h"

#include <rapidjson/error/en.h>

#include <cfloat>
#include <cmath>

namespace engine {

bool StrictJsonReader::parse(const std::string& text, rapidjson::Document& document) {
    // The iterative parser does not recurse, so deeply nested text cannot exhaust the call stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (!document.HasParseError()) {
        return true;
    }
    return fail("file", std::string("not JSON: ") +
                            rapidjson::GetParseError_En(document.GetParseError()) + " at byte " +
                            std::to_string(document.GetErrorOffset()));
}

const StrictJsonReader::Value* StrictJsonReader::member(const Value& object, const char* key) {
    // object must be a JSON object, as FindMember requires; when a key occurs twice, the first one
    // is answered.
    auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

std::string StrictJsonReader::element(const std::string& where, const char* list, size_t index,
                                      const std::string& name) {
    // For example, where "levels[2]", list "items", index 0 and name "a" give levels[2].items[0]
    // "a"; an empty where drops the leading dot.
    std::string path =
        (where.empty() ? "" : where + ".") + list + "[" + std::to_string(index) + "]";
    return name.empty() ? path : path + " \"" + name + "\"";
}

std::string StrictJsonReader::quoted(const char* key) {
    return std::string("\"") + key + "\"";
}

bool StrictJsonReader::toFloat(const Value& value, float& out) {
    // The negated <= also refuses NaN, which fails every such comparison, besides values too large
    // for a float.
    if (!value.IsNumber() || !(std::fabs(value.GetDouble()) <= FLT_MAX)) {
        return false;
    }
    out = static_cast<float>(value.GetDouble());
    return true;
}

bool StrictJsonReader::toInt(const Value& value, int& out) {
    if (!value.IsNumber()) {
        return false;
    }
    double number = value.GetDouble();
    // A number written as 3.0 passes and 3.5 does not. The range is tested before the cast, which
    // is undefined for a double outside int.
    if (number != std::floor(number) || number < INT_MIN || number > INT_MAX) {
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

bool StrictJsonReader::readFloat(const Value& object, const std::string& where, const char* key,
                                 float& out, bool required) {
    const Value* value = member(object, key);
    if (!value) {
        // missing returns false, so an absent required key fails here with its message recorded.
        return !required || missing(where, key);
    }
    return toFloat(*value, out) || fail(where, quoted(key) + " must be a number");
}

bool StrictJsonReader::readInt(const Value& object, const std::string& where, const char* key,
                               int& out, bool required, int low, int high) {
    const Value* value = member(object, key);
    if (!value) {
        return !required || missing(where, key);
    }
    int number = 0;
    if (!toInt(*value, number) || number < low || number > high) {
        // The message names the range only when the caller narrowed at least one limit.
        bool ranged = low != INT_MIN || high != INT_MAX;
        return fail(where,
                    quoted(key) + " must be a whole number" +
                        (ranged ? " from " + std::to_string(low) + " to " + std::to_string(high)
                                : std::string()));
    }
    out = number;
    return true;
}

bool StrictJsonReader::readBool(const Value& object, const std::string& where, const char* key,
                                bool& out) {
    const Value* value = member(object, key);
    if (!value) {
        return true;
    }
    if (!value->IsBool()) {
        return fail(where, quoted(key) + " must be true or false");
    }
    out = value->GetBool();
    return true;
}

bool StrictJsonReader::readString(const Value& object, const std::string& where, const char* key,
                                  std::string& out, bool required) {
    const Value* value = member(object, key);
    if (!value) {
        return !required || missing(where, key);
    }
    // An empty text is refused only for a required key; an optional one may be empty.
    if (!value->IsString() || (required && value->GetStringLength() == 0)) {
        return fail(where, quoted(key) + (required ? " must be a text that is not empty"
                                                   : " must be a text"));
    }
    // Copied by length, so a text containing a zero byte is kept whole.
    out.assign(value->GetString(), value->GetStringLength());
    return true;
}

bool StrictJsonReader::expectObject(const Value& value, const std::string& where,
                                    const char* problem) {
    return value.IsObject() || fail(where, problem);
}

bool StrictJsonReader::checkKeys(const Value& object, const std::string& where,
                                 const std::set<std::string>& allowed) {
    for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
        std::string key(it->name.GetString(), it->name.GetStringLength());
        if (!allowed.count(key)) {
            return fail(where, "unknown key \"" + key + "\"");
        }
    }
    return true;
}

bool StrictJsonReader::fail(const std::string& where, const std::string& problem) {
    // The first problem stays; later failures still return false but do not replace its message.
    if (m_error.empty()) {
        m_error = where + ": " + problem;
    }
    return false;
}

bool StrictJsonReader::missing(const std::string& where, const char* key) {
    return fail(where, quoted(key) + " is missing");
}

} // namespace engine
