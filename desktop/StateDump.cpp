/*
 * Builds a JSON object by calling the registered section writers in order, and can save it to
 * disk. The public build functions all lead to the private one, which filters sections by kind and
 * name. While it runs, m_buildingWholeDump tells the writers which sort of dump they are in, so a
 * writer must not start another build on the same object.
 */
#include "StateDump.h"

#include "core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace desktop {

void StateDump::addSection(const std::string& name, SectionWriter writer, SectionKind kind) {
    for (Section& section : m_sections) {
        if (section.name == name) {
            // Replacing in place keeps the member order and avoids a duplicate key in the object.
            section.writer = std::move(writer);
            section.kind = kind;
            return;
        }
    }
    m_sections.push_back({name, std::move(writer), kind});
}

std::vector<std::string> StateDump::sectionNames() const {
    std::vector<std::string> names;
    for (const Section& section : m_sections) {
        names.push_back(section.name);
    }
    return names;
}

std::string StateDump::build() const {
    return build(true, nullptr);
}

std::string StateDump::buildState() const {
    return build(false, nullptr);
}

std::string StateDump::buildState(const std::vector<std::string>& names) const {
    return build(false, &names);
}

std::string StateDump::build(bool eventsToo, const std::vector<std::string>* names) const {
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.SetIndent(' ', 2);
    writer.SetFormatOptions(rapidjson::kFormatSingleLineArray);
    m_buildingWholeDump = eventsToo;
    writer.StartObject();
    for (const Section& section : m_sections) {
        if (!eventsToo && section.kind == SectionKind::Events) {
            continue;
        }
        // Names that match no section are ignored, and an empty list gives an empty object.
        if (names && std::find(names->begin(), names->end(), section.name) == names->end()) {
            continue;
        }
        writer.Key(section.name.c_str());
        // The key is already out, so the writer has to produce exactly one value or the JSON
        // breaks.
        section.writer(writer);
    }
    writer.EndObject();
    m_buildingWholeDump = false;
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

bool StateDump::writeFile(const std::string& path) const {
    // Built before the file is opened, so event sections have been written even if opening fails.
    std::string text = build();
    std::error_code error;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        // The error code overload does not throw; a folder that could not be made shows up when
        // fopen fails.
        std::filesystem::create_directories(parent, error);
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        engine::log("dump: cannot open \"%s\" for writing", path.c_str());
        return false;
    }
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose stands first so the file is closed even after a short write; it also flushes, which
    // can fail by itself.
    written = std::fclose(file) == 0 && written;
    if (!written) {
        engine::log("dump: could not write all of \"%s\"", path.c_str());
    }
    return written;
}

void StateDump::writeNumber(JsonWriter& writer, double value) {
    if (!std::isfinite(value)) {
        writer.Null(); // JSON has no infinities
        return;
    }
    // 0.12345 becomes 0.123, and 2.0004 becomes 2, which is then written as an integer.
    double rounded = std::round(value * 1000.0) / 1000.0;
    // Below 9.0e15 a double holds whole numbers exactly and the cast fits. Negative zero also goes
    // this way and loses its sign.
    if (rounded == std::floor(rounded) && std::fabs(rounded) < 9.0e15) {
        writer.Int64(static_cast<int64_t>(rounded));
    } else {
        writer.Double(rounded);
    }
}

void StateDump::writePair(JsonWriter& writer, double first, double second) {
    writer.StartArray();
    writeNumber(writer, first);
    writeNumber(writer, second);
    writer.EndArray();
}

void StateDump::writeText(JsonWriter& writer, const std::string& text) {
    writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}

} // namespace desktop
