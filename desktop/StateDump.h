#pragma once
// The `dump` of a headless run: one JSON object whose members are sections,
// written in the order they were added. A section is a name and a function
// that writes one JSON value for it; sections that report "what happened
// since the last dump" take their records as they write them. Later parts of
// the game add their sections (the game state, analytics) with addSection,
// without touching the others. Output is pretty-printed and deterministic:
// the same run gives the same bytes.

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace desktop {

using JsonWriter = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

class StateDump {
public:
    using SectionWriter = std::function<void(JsonWriter& writer)>;
    /// State sections describe the game as it is now and can be written at
    /// any time; event sections hand over what happened since the last dump
    /// (sounds, notifications, platform calls), so writing one takes its records.
    enum class SectionKind { State, Events };

    /// Adds a section after the others; a name already used is replaced in place.
    void addSection(const std::string& name, SectionWriter writer,
                    SectionKind kind = SectionKind::State);
    std::vector<std::string> sectionNames() const;

    /// The whole dump as JSON text.
    std::string build() const;
    /// Only the state sections, so taking it changes nothing (replay checks).
    std::string buildState() const;
    /// Only the named state sections (what the bot looks at, without the
    /// cost of the rest), in the dump's order.
    std::string buildState(const std::vector<std::string>& names) const;
    /// True while the whole dump is being built, false for a state-only one: a
    /// section may add members that describe this host's run rather than the
    /// game (what drawing cost), which a replay made in a window and played
    /// headless must not compare.
    bool isBuildingWholeDump() const { return m_buildingWholeDump; }
    /// Builds and writes a file (parent folders are made); false with a log line on failure.
    bool writeFile(const std::string& path) const;

    /// Numbers in dumps are rounded to 1/1000 so float noise does not show.
    static void writeNumber(JsonWriter& writer, double value);
    /// Two numbers as an array (a size, a position), rounded as writeNumber.
    static void writePair(JsonWriter& writer, double first, double second);
    /// Text with its length, so a text with a NUL in it is written whole.
    static void writeText(JsonWriter& writer, const std::string& text);

private:
    struct Section {
        std::string name;
        SectionWriter writer;
        SectionKind kind;
    };
    /// names: null for every section.
    std::string build(bool eventsToo, const std::vector<std::string>* names) const;

    std::vector<Section> m_sections;
    mutable bool m_buildingWholeDump = false;
};

} // namespace desktop
