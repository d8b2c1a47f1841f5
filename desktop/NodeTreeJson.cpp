/*
 * Writes a node as one JSON object and calls itself for each child, so a single call on a scene
 * dumps the whole tree below it. Hidden nodes are written too, with their flag.
 */
#include "NodeTreeJson.h"

#include "core/Node.h"
#include "render/LabelAtlas.h"
#include "render/LabelTTF.h"

namespace desktop {

namespace {
/// The text a label shows, or null for other nodes.
const std::string* labelText(const engine::Node& node) {
    // The pointer leads to the label's own string, not to a copy, so it is good only while the
    // label lives.
    if (auto* label = dynamic_cast<const engine::LabelTTF*>(&node)) {
        return &label->getString();
    }
    if (auto* atlas = dynamic_cast<const engine::LabelAtlas*>(&node)) {
        return &atlas->getString();
    }
    return nullptr;
}
} // namespace

void writeNodeTree(JsonWriter& writer, const engine::Node& node) {
    writer.StartObject();
    writer.Key("class");
    writer.String(node.getClassName());
    writer.Key("tag");
    writer.Int(node.getTag());
    writer.Key("name");
    StateDump::writeText(writer, node.getName());
    // A node's position is relative to its parent, so the parent converts it. A root has no parent
    // and its position is taken as it is.
    engine::Vec2 world = node.getParent()
                             ? node.getParent()->convertToWorldSpace(node.getPosition())
                             : node.getPosition();
    writer.Key("position");
    StateDump::writePair(writer, world.x, world.y);
    writer.Key("visible");
    writer.Bool(node.isVisible());
    writer.Key("z");
    writer.Int(node.getZOrder());
    if (const std::string* text = labelText(node)) {
        writer.Key("text");
        StateDump::writeText(writer, *text);
    }
    writer.Key("children");
    writer.StartArray();
    for (const engine::Node* child : node.getChildren()) {
        writeNodeTree(writer, *child);
    }
    writer.EndArray();
    writer.EndObject();
}

} // namespace desktop
