/*
 * Turns the text of a layout file into a LayoutData: the JSON is parsed, the version is checked,
 * the widget tree is read depth first, and then the animations are read against the names found in
 * that tree. The tree has to come first because a track may only refer to a widget that exists.
 * One Parser does one file, and its methods share the StrictJsonReader that keeps the error. Each
 * step returns false on a problem and its callers pass that straight up, so reading ends at the
 * first error. A "where" text travels down with the values so that the message can say which
 * element is wrong.
 */
#include "ui/LayoutFileParser.h"

#include "core/StrictJsonReader.h"
#include "platform/FileUtils.h"

#include <algorithm>
#include <set>

namespace engine {

namespace {

using Value = rapidjson::Value;
using Json = StrictJsonReader;

// One row per widget type that a file can name. The row decides which keys and picture roles are
// accepted; the reading code itself does not branch on the type except for AtlasLabel.
struct TypeInfo {
    const char* name;
    WidgetType type;
    // A key must be listed here or in kCommonKeys, otherwise checkKeys gets no permission for it.
    // A new field therefore needs both an entry here and a read in readTypeFields.
    std::set<std::string> keys;         ///< beyond the keys every widget has
    std::set<std::string> pictureRoles; ///< allowed in "pictures"
};

// Accepted on every widget whatever its type. "type" and "children" are handled by readWidget, the
// others by readCommon.
const std::set<std::string> kCommonKeys = {
    "type",   "name",    "tag",          "position", "anchor", "size",  "scale",   "rotation",
    "zOrder", "visible", "touchEnabled", "enabled",  "bright", "color", "opacity", "children"};

// Built on the first call and kept for the rest of the program, so the pointers findType hands out
// into it stay valid.
const std::vector<TypeInfo>& typeTable() {
    static const std::vector<TypeInfo> table = {
        {"Widget", WidgetType::Widget, {}, {}},
        {"Panel",
         WidgetType::Panel,
         {"pictures", "backgroundColorType", "backgroundColor", "backgroundOpacity"},
         {"background"}},
        {"Button",
         WidgetType::Button,
         {"pictures", "keepPictureSize", "text", "font", "fontSize", "textColor"},
         {"normal", "pressed", "disabled"}},
        {"ImageView", WidgetType::ImageView, {"pictures", "keepPictureSize"}, {"picture"}},
        {"CheckBox",
         WidgetType::CheckBox,
         {"pictures", "keepPictureSize", "selected"},
         {"box", "boxPressed", "boxDisabled", "cross", "crossDisabled"}},
        {"Slider",
         WidgetType::Slider,
         {"pictures", "keepPictureSize", "percent"},
         {"bar", "progress", "thumb", "thumbPressed", "thumbDisabled"}},
        {"LoadingBar",
         WidgetType::LoadingBar,
         {"pictures", "keepPictureSize", "percent", "direction"},
         {"picture"}},
        {"AtlasLabel",
         WidgetType::AtlasLabel,
         {"pictures", "text", "glyphSize", "startChar"},
         {"strip"}},
        {"TextLabel",
         WidgetType::TextLabel,
         {"text", "font", "fontSize", "areaSize", "hAlign", "vAlign"},
         {}},
    };
    return table;
}

/// Reads one file; remembers the first error.
class Parser {
public:
    const std::string& error() const { return m_json.error(); }

    // Expects a fresh LayoutData, because a key missing from the file leaves the field at the
    // value it already had and keyframes are appended. On failure, what was read up to the error
    // stays in it.
    bool parse(const std::string& text, LayoutData& out) {
        rapidjson::Document document;
        if (!m_json.parse(text, document) ||
            !m_json.expectObject(document, "file", "must be a JSON object")) {
            return false;
        }
        if (!m_json.checkKeys(document, "file", {"version", "root", "animations"})) {
            return false;
        }
        int version = 0;
        if (!m_json.readInt(document, "file", "version", version, true)) {
            return false;
        }
        // Any other version is refused before a single widget is read, so the code below knows
        // just one format.
        if (version != 1) {
            return fail("file", "\"version\" must be 1");
        }
        const Value* root = Json::member(document, "root");
        if (!root) {
            return fail("file", "\"root\" (the root widget) is missing");
        }
        if (!readWidget(*root, "root", 1, out.root)) {
            return false;
        }
        // The set merges equal names, so two widgets may share a name; it only answers whether a
        // track's target exists.
        std::set<std::string> names;
        collectNames(out.root, names);
        return readAnimations(document, names, out.animations);
    }

private:
    bool fail(const std::string& where, const std::string& problem) {
        return m_json.fail(where, problem);
    }

    // Goes through an int so the range 0 to 255 is checked before narrowing; a cast alone would
    // turn 256 into 0.
    bool readByte(const Value& object, const std::string& where, const char* key, uint8_t& out) {
        int value = out;
        if (!m_json.readInt(object, where, key, value, false, 0, 255)) {
            return false;
        }
        out = static_cast<uint8_t>(value);
        return true;
    }

    /// A list of two numbers.
    bool readPair(const Value& object, const std::string& where, const char* key, float& first,
                  float& second, bool& present) {
        // A missing key is a success with present set to false and the outputs untouched. A list
        // such as [10, "x"] fails, but first may already hold 10 by then, so callers must not use
        // the outputs after a failure.
        const Value* value = Json::member(object, key);
        present = value != nullptr;
        if (!value) {
            return true;
        }
        // The order of the tests matters: the type and the length are known to be right before the
        // elements are indexed.
        if (!value->IsArray() || value->Size() != 2 || !Json::toFloat((*value)[0], first) ||
            !Json::toFloat((*value)[1], second)) {
            return fail(where, Json::quoted(key) + " must be a list of two numbers");
        }
        return true;
    }

    // Reads straight into the target, so its previous value is the default for a missing key. The
    // optional flag lets a caller tell "not given" from "given with the default value".
    bool readVec2(const Value& object, const std::string& where, const char* key, Vec2& out,
                  bool* present = nullptr) {
        bool given = false;
        bool ok = readPair(object, where, key, out.x, out.y, given);
        if (present) {
            *present = given;
        }
        return ok;
    }

    // Reads into a local size first, so a refused one such as [-1, 20] never reaches the target.
    // Zero is accepted.
    bool readSize(const Value& object, const std::string& where, const char* key, Size& out) {
        bool given = false;
        Size size;
        if (!readPair(object, where, key, size.width, size.height, given)) {
            return false;
        }
        if (given && (size.width < 0 || size.height < 0)) {
            return fail(where, Json::quoted(key) + " must not be negative");
        }
        if (given) {
            out = size;
        }
        return true;
    }

    /// A number (both axes) or a list of two numbers.
    bool readScale(const Value& object, const std::string& where, Vec2& out, bool& present) {
        const Value* value = Json::member(object, "scale");
        // 2 gives (2, 2), while [2, 0.5] falls through to readVec2 and gives (2, 0.5). A missing
        // key also ends up there, which leaves the scale alone and sets present to false.
        if (value && value->IsNumber()) {
            float scale = 1;
            if (!m_json.readFloat(object, where, "scale", scale)) {
                return false;
            }
            out = Vec2(scale, scale);
            present = true;
            return true;
        }
        if (value && !value->IsArray()) {
            return fail(where, "\"scale\" must be a number or a list of two numbers");
        }
        return readVec2(object, where, "scale", out, &present);
    }

    bool readColor(const Value& object, const std::string& where, const char* key, Color3B& out) {
        const Value* value = Json::member(object, key);
        if (!value) {
            return true;
        }
        // Channels are collected as ints and range checked before the casts, and the color is
        // assigned only when all three are good. A list of the wrong length makes ok false at
        // once, so the loop never indexes past its end.
        int channels[3] = {0, 0, 0};
        bool ok = value->IsArray() && value->Size() == 3;
        for (rapidjson::SizeType i = 0; ok && i < 3; ++i) {
            ok = Json::toInt((*value)[i], channels[i]) && channels[i] >= 0 && channels[i] <= 255;
        }
        if (!ok) {
            return fail(where,
                        Json::quoted(key) + " must be a list of three whole numbers 0 to 255");
        }
        out = Color3B(static_cast<uint8_t>(channels[0]), static_cast<uint8_t>(channels[1]),
                      static_cast<uint8_t>(channels[2]));
        return true;
    }

    /// One of a few words, mapped to a value.
    template <typename T>
    bool readWord(const Value& object, const std::string& where, const char* key,
                  const std::vector<std::pair<const char*, T>>& words, T& out) {
        std::string word;
        // Without this test a missing key would be looked up as an empty word and rejected instead
        // of keeping the default.
        if (!Json::member(object, key)) {
            return true;
        }
        if (!m_json.readString(object, where, key, word)) {
            return false;
        }
        std::string choices;
        for (const auto& entry : words) {
            if (word == entry.first) {
                out = entry.second;
                return true;
            }
            // The list for the error message grows while searching, so after a failed search it
            // holds every word, for instance "left", "center", "right". The comparison is exact,
            // so "Left" is not accepted.
            choices += (choices.empty() ? "\"" : ", \"") + std::string(entry.first) + "\"";
        }
        return fail(where, Json::quoted(key) + " must be one of " + choices);
    }

    // Stores each path under its role after checking the role against the type's row. Types
    // without roles do not list the "pictures" key either, so they are turned away by checkKeys
    // before this runs.
    bool readPictures(const Value& object, const std::string& where, const TypeInfo& type,
                      WidgetDescription& out) {
        const Value* pictures = Json::member(object, "pictures");
        if (!pictures) {
            return true;
        }
        if (!pictures->IsObject()) {
            return fail(where, "\"pictures\" must be an object of role: asset path");
        }
        for (auto it = pictures->MemberBegin(); it != pictures->MemberEnd(); ++it) {
            // Built with the explicit length so that a zero character inside the JSON text does
            // not cut it short; the same holds for the path, which is thus checked and stored
            // whole.
            std::string role(it->name.GetString(), it->name.GetStringLength());
            if (!type.pictureRoles.count(role)) {
                std::string roles;
                for (const std::string& allowed : type.pictureRoles) {
                    roles += (roles.empty() ? "\"" : ", \"") + allowed + "\"";
                }
                return fail(where, "a " + std::string(type.name) + " has no picture \"" + role +
                                       "\" (it has " + roles + ")");
            }
            if (!it->value.IsString()) {
                return fail(where, "picture \"" + role + "\" must be a text");
            }
            std::string path(it->value.GetString(), it->value.GetStringLength());
            if (!FileUtils::isSafeRelativePath(path)) {
                return fail(where, "picture \"" + role +
                                       "\" must be a relative asset path "
                                       "without \"..\": \"" +
                                       path + "\"");
            }
            out.pictures[role] = path;
        }
        return true;
    }

    // Reads the fields shared by all types. The calls are chained with || so that the first
    // failure skips the rest.
    bool readCommon(const Value& object, const std::string& where, WidgetDescription& out) {
        // Starts at 1 on both axes, so a widget without "scale" keeps its natural size when the
        // values are copied over below.
        Vec2 scale(1, 1);
        bool scaled = false;
        if (!m_json.readString(object, where, "name", out.name) ||
            !m_json.readInt(object, where, "tag", out.tag) ||
            !readVec2(object, where, "position", out.position) ||
            !readVec2(object, where, "anchor", out.anchor, &out.hasAnchor) ||
            !readSize(object, where, "size", out.size) ||
            !readScale(object, where, scale, scaled) ||
            !m_json.readFloat(object, where, "rotation", out.rotation) ||
            !m_json.readInt(object, where, "zOrder", out.zOrder) ||
            !m_json.readBool(object, where, "visible", out.visible) ||
            !m_json.readBool(object, where, "enabled", out.enabled) ||
            !m_json.readBool(object, where, "bright", out.bright) ||
            !readColor(object, where, "color", out.color) ||
            !readByte(object, where, "opacity", out.opacity)) {
            return false;
        }
        out.scaleX = scale.x;
        out.scaleY = scale.y;
        // Presence is recorded apart from the value: "touchEnabled": false must stay different
        // from a missing key, which means the default of the widget type.
        out.hasTouchEnabled = Json::member(object, "touchEnabled") != nullptr;
        return m_json.readBool(object, where, "touchEnabled", out.touchEnabled);
    }

    // Tries the fields of all types on every widget. That works because readWidget has already run
    // checkKeys with the type's own list: a key of another type has been rejected by then, and the
    // reads for it find nothing and leave the defaults.
    bool readTypeFields(const Value& object, const std::string& where, const TypeInfo& type,
                        WidgetDescription& out) {
        float fontSize = out.fontSize;
        bool ok = readPictures(object, where, type, out) &&
                  m_json.readBool(object, where, "keepPictureSize", out.keepPictureSize) &&
                  m_json.readString(object, where, "text", out.text) &&
                  m_json.readString(object, where, "font", out.font) &&
                  m_json.readFloat(object, where, "fontSize", fontSize) &&
                  readColor(object, where, "textColor", out.titleColor) &&
                  readSize(object, where, "areaSize", out.textAreaSize) &&
                  readWord<TextHAlignment>(object, where, "hAlign",
                                           {{"left", TextHAlignment::Left},
                                            {"center", TextHAlignment::Center},
                                            {"right", TextHAlignment::Right}},
                                           out.horizontalAlignment) &&
                  readWord<TextVAlignment>(object, where, "vAlign",
                                           {{"top", TextVAlignment::Top},
                                            {"center", TextVAlignment::Center},
                                            {"bottom", TextVAlignment::Bottom}},
                                           out.verticalAlignment) &&
                  readWord<BackgroundColorType>(
                      object, where, "backgroundColorType",
                      {{"none", BackgroundColorType::None}, {"solid", BackgroundColorType::Solid}},
                      out.backgroundColorType) &&
                  readColor(object, where, "backgroundColor", out.backgroundColor) &&
                  readByte(object, where, "backgroundOpacity", out.backgroundOpacity) &&
                  m_json.readBool(object, where, "selected", out.selected) &&
                  m_json.readInt(object, where, "percent", out.percent, false, 0, 100) &&
                  readWord<LoadingBarDirection>(object, where, "direction",
                                                {{"leftToRight", LoadingBarDirection::LeftToRight},
                                                 {"rightToLeft", LoadingBarDirection::RightToLeft}},
                                                out.direction);
        if (!ok) {
            return false;
        }
        // Written as a negation so that a NaN fails too. Types without a font pass, since they
        // carry the default of 24.
        if (!(fontSize > 0)) {
            return fail(where, "\"fontSize\" must be above 0");
        }
        out.fontSize = fontSize;
        if (type.type == WidgetType::AtlasLabel) {
            return readAtlasFields(object, where, out);
        }
        return true;
    }

    // Has to run after readPictures, as it looks for the strip among the pictures already stored.
    // Unlike most type fields, the strip and the glyph size have no usable default, so both are
    // required.
    bool readAtlasFields(const Value& object, const std::string& where, WidgetDescription& out) {
        if (out.picture("strip").empty()) {
            return fail(where, "an AtlasLabel needs the picture \"strip\"");
        }
        const Value* glyph = Json::member(object, "glyphSize");
        if (!glyph || !glyph->IsArray() || glyph->Size() != 2 ||
            !Json::toInt((*glyph)[0], out.glyphWidth) ||
            !Json::toInt((*glyph)[1], out.glyphHeight) || out.glyphWidth <= 0 ||
            out.glyphHeight <= 0) {
            return fail(where, "\"glyphSize\" must be a list of two whole numbers above 0");
        }
        // Starts from the current character ('0' by default), which remains if the key is missing.
        // The length counts bytes, so an empty text and a non-ASCII character, which takes two or
        // more bytes in UTF-8, are both refused.
        std::string start(1, out.startChar);
        if (!m_json.readString(object, where, "startChar", start)) {
            return false;
        }
        if (start.size() != 1) {
            return fail(where, "\"startChar\" must be one character");
        }
        out.startChar = start[0];
        return true;
    }

    // Matches the exact spelling, including case, and returns null for an unknown name.
    static const TypeInfo* findType(const std::string& name) {
        for (const TypeInfo& info : typeTable()) {
            if (name == info.name) {
                return &info;
            }
        }
        return nullptr;
    }

    // Reads one widget and then, recursively, its children. The path is taken by value because the
    // widget's name is added to it for its own messages and those of its descendants.
    bool readWidget(const Value& object, std::string where, int depth, WidgetDescription& out) {
        // The root counts as level 1, so exactly kMaxDepth levels are accepted. The limit also
        // bounds the recursion here and in collectNames, which walks the same tree.
        if (depth > LayoutFileParser::kMaxDepth) {
            return fail(where, "widgets nest deeper than " +
                                   std::to_string(LayoutFileParser::kMaxDepth) + " levels");
        }
        if (!object.IsObject()) {
            return fail(where, "a widget must be an object");
        }
        std::string typeName;
        if (!m_json.readString(object, where, "type", typeName, true)) {
            return false;
        }
        const TypeInfo* type = findType(typeName);
        if (!type) {
            return fail(where, "unknown widget type \"" + typeName + "\"");
        }
        out.type = type->type;
        // Read ahead of readCommon, which reads it again, so that even an error about an unknown
        // key can name the widget: "root" becomes root "Menu" for a root named Menu.
        if (!m_json.readString(object, where, "name", out.name)) {
            return false;
        }
        if (!out.name.empty()) {
            where += " \"" + out.name + "\"";
        }
        // A copy per widget, since the keys of the type are added to it and must not leak into the
        // common set.
        std::set<std::string> allowed = kCommonKeys;
        allowed.insert(type->keys.begin(), type->keys.end());
        if (!m_json.checkKeys(object, where, allowed) || !readCommon(object, where, out) ||
            !readTypeFields(object, where, *type, out)) {
            return false;
        }
        const Value* children = Json::member(object, "children");
        if (!children) {
            return true;
        }
        if (!children->IsArray()) {
            return fail(where, "\"children\" must be a list of widgets");
        }
        // Sized once before the loop, so the reference to a child passed down stays valid while
        // its own subtree is filled.
        out.children.resize(children->Size());
        for (rapidjson::SizeType i = 0; i < children->Size(); ++i) {
            std::string childWhere = Json::element(where, "children", i);
            if (!readWidget((*children)[i], childWhere, depth + 1, out.children[i])) {
                return false;
            }
        }
        return true;
    }

    // Unnamed widgets are left out, so a track with an empty widget name finds no target and is
    // rejected.
    static void collectNames(const WidgetDescription& widget, std::set<std::string>& names) {
        if (!widget.name.empty()) {
            names.insert(widget.name);
        }
        for (const WidgetDescription& child : widget.children) {
            collectNames(child, names);
        }
    }

    template <typename T>
    static void addKey(KeyframeChannel<T>& channel, float time, const T& value, Easing easing) {
        // Appends without sorting. Channels come out in ascending time because readTrack goes
        // through the keyframes in file order and readKeyframe insists on growing times. T is
        // deduced from both the channel and the value, so their types must match exactly.
        channel.keys.push_back({time, value, easing});
    }

    // Splits one keyframe over the channels of its track. Only properties the keyframe mentions
    // get a key, so the channels of one track can have different numbers of keys; a keyframe with
    // just a time adds none but still counts for the animation's length.
    bool readKeyframe(const Value& object, const std::string& where, float previousTime,
                      float& time, LayoutAnimationTrack& track) {
        if (!object.IsObject()) {
            return fail(where, "a keyframe must be an object");
        }
        if (!m_json.checkKeys(
                object, where,
                {"time", "position", "scale", "rotation", "opacity", "visible", "easing"}) ||
            !m_json.readFloat(object, where, "time", time, true)) {
            return false;
        }
        // The first part is negated to catch NaN as well. Equal times are refused: after 0 and
        // 0.5, another 0.5 fails, so no channel holds two keys at the same moment.
        if (!(time >= 0) || time <= previousTime) {
            return fail(where, "\"time\" must be 0 or more and later than the keyframe before");
        }
        Easing easing = Easing::Linear;
        Vec2 position;
        Vec2 scale;
        bool hasPosition = false;
        bool hasScale = false;
        if (!readWord<Easing>(object, where, "easing",
                              {{"linear", Easing::Linear},
                               {"sineIn", Easing::SineIn},
                               {"sineOut", Easing::SineOut},
                               {"sineInOut", Easing::SineInOut}},
                              easing) ||
            !readVec2(object, where, "position", position, &hasPosition) ||
            !readScale(object, where, scale, hasScale)) {
            return false;
        }
        if (hasPosition) {
            addKey(track.position, time, position, easing);
        }
        if (hasScale) {
            addKey(track.scale, time, scale, easing);
        }
        // The read gives no sign of whether the key was there, so presence is tested first.
        // Otherwise a keyframe that only moves the widget would also add a key turning it to 0;
        // opacity and visible follow the same pattern.
        if (Json::member(object, "rotation")) {
            float rotation = 0;
            if (!m_json.readFloat(object, where, "rotation", rotation)) {
                return false;
            }
            addKey(track.rotation, time, rotation, easing);
        }
        if (Json::member(object, "opacity")) {
            uint8_t opacity = 255;
            if (!readByte(object, where, "opacity", opacity)) {
                return false;
            }
            // The channel holds floats although the file gives a whole number, hence the cast; the
            // scale stays 0 to 255.
            addKey(track.opacity, time, static_cast<float>(opacity), easing);
        }
        if (Json::member(object, "visible")) {
            bool visible = true;
            if (!m_json.readBool(object, where, "visible", visible)) {
                return false;
            }
            addKey(track.visible, time, visible, easing);
        }
        return true;
    }

    // Reads the keyframes of one widget and reports the time of the last one, which is also the
    // latest because times must grow.
    bool readTrack(const Value& object, const std::string& where,
                   const std::set<std::string>& names, LayoutAnimationTrack& track,
                   float& lastTime) {
        if (!object.IsObject()) {
            return fail(where, "a track must be an object");
        }
        if (!m_json.checkKeys(object, where, {"widget", "keyframes"}) ||
            !m_json.readString(object, where, "widget", track.widgetName, true)) {
            return false;
        }
        if (!names.count(track.widgetName)) {
            return fail(where, "the tree has no widget \"" + track.widgetName + "\"");
        }
        const Value* keyframes = Json::member(object, "keyframes");
        if (!keyframes || !keyframes->IsArray() || keyframes->Empty()) {
            return fail(where, "\"keyframes\" must be a list of at least one keyframe");
        }
        // Lies below any permitted time, so a first keyframe at 0 passes the "later than the one
        // before" test.
        float time = -1;
        for (rapidjson::SizeType i = 0; i < keyframes->Size(); ++i) {
            std::string keyWhere = Json::element(where, "keyframes", i);
            float previous = time;
            if (!readKeyframe((*keyframes)[i], keyWhere, previous, time, track)) {
                return false;
            }
        }
        lastTime = time;
        return true;
    }

    bool readAnimation(const Value& object, const std::string& where,
                       const std::set<std::string>& names, LayoutAnimation& out) {
        if (!object.IsObject()) {
            return fail(where, "an animation must be an object");
        }
        float duration = 0;
        if (!m_json.checkKeys(object, where, {"name", "duration", "tracks"}) ||
            !m_json.readString(object, where, "name", out.name, true) ||
            !m_json.readFloat(object, where, "duration", duration)) {
            return false;
        }
        const Value* tracks = Json::member(object, "tracks");
        if (!tracks || !tracks->IsArray()) {
            return fail(where, "\"tracks\" must be a list");
        }
        // Stays 0 when the list of tracks is empty, which is allowed, so such an animation lasts
        // for its given duration or 0.
        float lastTime = 0;
        out.tracks.resize(tracks->Size());
        for (rapidjson::SizeType i = 0; i < tracks->Size(); ++i) {
            float trackEnd = 0;
            std::string trackWhere = Json::element(where, "tracks", i);
            if (!readTrack((*tracks)[i], trackWhere, names, out.tracks[i], trackEnd)) {
                return false;
            }
            lastTime = std::max(lastTime, trackEnd);
        }
        // Checked only when the key is present, since a missing duration is 0 here and would fail
        // against any later keyframe. With tracks ending at 0.5 and 1.25, a duration of 1 is an
        // error.
        if (Json::member(object, "duration") && !(duration >= lastTime)) {
            return fail(where, "\"duration\" must be at least the time of the last keyframe");
        }
        // Without a duration this picks the last keyframe's time, 1.25 in that example; a given
        // duration of 2 wins and leaves a pause after the last keyframe.
        out.duration = std::max(duration, lastTime);
        return true;
    }

    // A file without "animations" is valid and yields an empty list.
    bool readAnimations(const Value& document, const std::set<std::string>& names,
                        std::vector<LayoutAnimation>& out) {
        const Value* animations = Json::member(document, "animations");
        if (!animations) {
            return true;
        }
        if (!animations->IsArray()) {
            return fail("file", "\"animations\" must be a list");
        }
        std::set<std::string> seen;
        out.resize(animations->Size());
        for (rapidjson::SizeType i = 0; i < animations->Size(); ++i) {
            std::string where = Json::element("", "animations", i);
            if (!readAnimation((*animations)[i], where, names, out[i])) {
                return false;
            }
            // Names must be unique within a file because LayoutData::findAnimation returns the
            // first match, so a second animation of that name could never be reached.
            if (!seen.insert(out[i].name).second) {
                return fail(where, "a second animation named \"" + out[i].name + "\"");
            }
        }
        return true;
    }

    StrictJsonReader m_json;
};

} // namespace

// The error text is written only on failure. A new Parser is made for each call, so no error
// carries over from one file to the next.
bool LayoutFileParser::parse(const std::string& text, LayoutData& out, std::string& error) {
    Parser parser;
    if (!parser.parse(text, out)) {
        error = parser.error();
        return false;
    }
    return true;
}

} // namespace engine
