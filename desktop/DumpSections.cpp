/*
 * Supplies the standard parts of a state dump, each written by a free function that puts one JSON
 * value into the writer it is handed. addStandardSections hands these functions to the dump as
 * callbacks, so they read the director, settings, sounds, notifications and platform when the dump
 * runs them, not when they are added. Frame, scene and settings describe the present state, while
 * the others are registered as events and are filled by take calls on whatever recorded them.
 * Where a source is absent the function still writes null or an empty list.
 */
#include "DumpSections.h"

#include "DesktopPlatform.h"
#include "NodeTreeJson.h"

#include "backend/SdlRenderer.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "events/NotificationCenter.h"
#include "platform/AudioEngine.h"
#include "platform/RecordingAudioEngine.h"
#include "platform/SettingsStore.h"

namespace desktop {

namespace {

// Time is worked out from the frame count, not from a clock, so the same run gives the same value:
// 90 frames at 1/60 s read as 1.5. Without a frameNumber callback both number and time are 0.
void writeFrame(JsonWriter& writer, const DumpSources& sources, const StateDump& dump) {
    engine::Director* director = engine::Director::getInstance();
    unsigned long frames = sources.frameNumber ? sources.frameNumber() : 0;
    writer.StartObject();
    writer.Key("number");
    writer.Uint64(frames);
    writer.Key("time");
    StateDump::writeNumber(writer, static_cast<double>(frames) * sources.frameTime);
    writer.Key("frame_size");
    StateDump::writePair(writer, director->getFrameSize().width, director->getFrameSize().height);
    writer.Key("visible_size");
    StateDump::writePair(writer, director->getVisibleSize().width,
                         director->getVisibleSize().height);
    writer.Key("policy");
    // The policy is null until a design resolution is set. Every policy other than FixedWidth is
    // written as "fixed_height", so a further policy would need its own name here.
    if (!director->hasDesignResolution()) {
        writer.Null();
    } else {
        writer.String(director->getResolutionPolicy() == engine::ResolutionPolicy::FixedWidth
                          ? "fixed_width"
                          : "fixed_height");
    }
    // The drawing counters appear only while a whole dump is being built; in other uses of this
    // section the two keys are absent, not zero.
    if (dump.isBuildingWholeDump()) {
        const engine::SdlRenderer::FrameCounters counters =
            sources.renderer ? sources.renderer->lastFrameCounters()
                             : engine::SdlRenderer::FrameCounters();
        writer.Key("draw_calls");
        writer.Int(counters.drawCalls);
        writer.Key("texture_switches");
        writer.Int(counters.textureSwitches);
    }
    writer.EndObject();
}

// The scene key needs a value even before a scene runs, hence the explicit null.
void writeScene(JsonWriter& writer) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene) {
        writeNodeTree(writer, *scene);
    } else {
        writer.Null();
    }
}

void writeSettings(JsonWriter& writer) {
    writer.StartArray();
    for (const auto& entry : engine::SettingsStore::getInstance()->entries()) {
        writer.StartObject();
        writer.Key("key");
        StateDump::writeText(writer, entry.key);
        writer.Key("type");
        StateDump::writeText(writer, entry.typeName);
        writer.Key("value");
        StateDump::writeText(writer, entry.text);
        writer.EndObject();
    }
    writer.EndArray();
}

void writeSounds(JsonWriter& writer) {
    writer.StartArray();
    auto* recording =
        dynamic_cast<engine::RecordingAudioEngine*>(engine::AudioEngine::getInstance());
    // Only the recording engine keeps requests. With another audio engine the cast gives null and
    // the list stays empty.
    if (recording) {
        using Kind = engine::AudioRequest::Kind;
        for (const engine::AudioRequest& request : recording->takeRequests()) {
            writer.StartObject();
            writer.Key("request");
            writer.String(engine::AudioRequest::kindName(request.kind));
            if (!request.path.empty()) {
                writer.Key("path");
                StateDump::writeText(writer, request.path);
            }
            // Loop and volume are written only for the request kinds they belong to, so a reader
            // must not expect them on each entry.
            if (request.kind == Kind::PlayMusic) {
                writer.Key("loop");
                writer.Bool(request.loop);
            }
            if (request.kind == Kind::MusicVolume || request.kind == Kind::EffectsVolume) {
                writer.Key("volume");
                StateDump::writeNumber(writer, request.volume);
            }
            writer.EndObject();
        }
    }
    writer.EndArray();
}

void writeNotifications(JsonWriter& writer) {
    writer.StartArray();
    for (const std::string& name : engine::NotificationCenter::getInstance()->takePostedNames()) {
        StateDump::writeText(writer, name);
    }
    writer.EndArray();
}

// takeCalls gives the calls since the last take, so a call is listed by one dump only. A null
// platform leaves the list empty.
void writePlatformCalls(JsonWriter& writer, DesktopPlatform* platform) {
    writer.StartArray();
    if (platform) {
        for (const DesktopPlatform::Call& call : platform->takeCalls()) {
            writer.StartObject();
            writer.Key("method");
            StateDump::writeText(writer, call.method);
            writer.Key("arguments");
            writer.StartArray();
            for (const std::string& argument : call.arguments) {
                StateDump::writeText(writer, argument);
            }
            writer.EndArray();
            if (!call.result.empty()) {
                writer.Key("result");
                StateDump::writeText(writer, call.result);
            }
            writer.EndObject();
        }
    }
    writer.EndArray();
}

} // namespace

void addStandardSections(StateDump& dump, const DumpSources& sources) {
    // The frame callback keeps this address and asks the dump whether it is building a whole dump,
    // so the dump must stay where it is while its sections can run. The sources are captured by
    // copy, but the renderer and platform they point to must outlive the callbacks.
    const StateDump* whole = &dump; // the dump owns its sections
    dump.addSection("frame",
                    [sources, whole](JsonWriter& writer) { writeFrame(writer, sources, *whole); });
    dump.addSection("scene", writeScene);
    dump.addSection("settings", writeSettings);
    using Kind = StateDump::SectionKind;
    dump.addSection("sounds", writeSounds, Kind::Events);
    dump.addSection("notifications", writeNotifications, Kind::Events);
    DesktopPlatform* platform = sources.platform;
    dump.addSection(
        "platform", [platform](JsonWriter& writer) { writePlatformCalls(writer, platform); },
        Kind::Events);
}

} // namespace desktop
