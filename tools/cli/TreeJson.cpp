/*
 * Writes a tree record's fields as JSON members through JsonWriter, keyed by the record's own
 * field names, with text converted from CP932 to UTF-8. DescribeTree writes every field: the grow
 * items as inline arrays of ten numbers, the walker Eda with its nested brush, and the four part
 * slots with their parameters. SummariseTree writes the identifying fields, the walker position
 * and only the part sizes. Both write members only, so the caller opens and closes the enclosing
 * object.
 */
#include "TreeJson.h"

#include "JsonWriter.h"
#include "engine/MTree.h"
#include "platform/TextEncoding.h"

namespace {

// Pairs a JSON key with the part slot it describes.
struct NamedSlot {
    const char* name;
    PartSlot slot;
};
// The order in which the four slot objects are written.
constexpr NamedSlot kSlots[] = {{"hanaPart", PartSlot::Hana},
                                {"tsubomiPart", PartSlot::Tsubomi},
                                {"happaPart", PartSlot::Happa},
                                {"edaPart", PartSlot::Eda}};

// Each item is an inline array of ten numbers in a fixed order: op, angle, length, parent,
// branchParam, partParam, partAngle, loopStart, endX, endY. Readers index by position, so
// reordering the list changes the format.
void DescribeItems(const MTree& tree, JsonWriter& json)
{
    json.BeginArray("items");
    for (const MGrowItem& item : tree.items) {
        // Array elements carry no member name, hence the empty name.
        json.BeginArray({}, JsonWriter::Layout::Inline);
        for (const std::int32_t value :
             {item.op, item.angle, item.length, item.parent, item.branchParam, item.partParam,
              item.partAngle, item.loopStart, item.endX, item.endY}) {
            json.Number(value);
        }
        json.EndArray();
    }
    json.EndArray();
}

// The walker goes under the key "Eda", with its brush as a nested object.
void DescribeWalker(const MWalker& walker, JsonWriter& json)
{
    json.BeginObject("Eda");
    json.Number("drawMode", walker.drawMode);
    json.Number("direction", walker.direction);
    json.Number("stepCount", walker.stepCount);
    json.Number("x", walker.x);
    json.Number("y", walker.y);
    json.Number("Variance", walker.Variance);
    json.Number("Pen_R", walker.Pen_R);
    json.Number("Pen_G", walker.Pen_G);
    json.Number("Pen_B", walker.Pen_B);
    json.Number("DrawStep", walker.DrawStep);
    json.Number("drawCountdown", walker.drawCountdown);
    json.BeginObject("brush");
    json.Number("shape", walker.brush.shape);
    json.Number("brushWidth", walker.brush.brushWidth);
    json.Number("brushHeight", walker.brush.brushHeight);
    json.Number("strength", walker.brush.strength);
    json.Number("edgeLevel", walker.brush.edgeLevel);
    json.Number("density", walker.brush.density);
    json.EndObject();
    json.EndObject();
}

// Writes into the slot object that DescribeParts has already opened.
void DescribePart(const MPartImage& part, JsonWriter& json)
{
    json.Number("width", part.image.width);
    json.Number("height", part.image.height);
    json.Number("alphaLevel", part.alphaLevel);
    json.Number("rootX", part.rootX);
    json.Number("rootY", part.rootY);
    json.Number("bgR", part.bgR);
    json.Number("bgG", part.bgG);
    json.Number("bgB", part.bgB);
    json.Number("brightShift", part.brightShift);
    json.Number("hueShift", part.hueShift);
    json.Number("satShift", part.satShift);
    json.Number("brightJitter", part.brightJitter);
    json.Number("hueJitter", part.hueJitter);
    json.Number("satJitter", part.satJitter);
}

// Each slot as an object; a slot without an image gives an empty one.
void DescribeParts(const MTree& tree, JsonWriter& json, bool withParameters)
{
    for (const NamedSlot& slot : kSlots) {
        json.BeginObject(slot.name);
        // SlotImage gives null for a slot without an image, which leaves the object empty; without
        // parameters, only the size is written.
        if (const MPartImage* part = tree.SlotImage(slot.slot)) {
            if (withParameters) {
                DescribePart(*part, json);
            } else {
                json.Number("width", part->image.width);
                json.Number("height", part->image.height);
            }
        }
        json.EndObject();
    }
}

}  // namespace

void DescribeTree(const MTree& tree, JsonWriter& json)
{
    // Names are held as CP932 bytes and converted so the JSON text is UTF-8.
    json.String("name", Cp932ToUtf8(tree.name));
    json.String("fileName", Cp932ToUtf8(tree.fileName));
    json.Number("LoopRate", tree.LoopRate);
    json.Number("HeniFlag", tree.HeniFlag);
    json.Number("EdaLenVariety", tree.EdaLenVariety);
    json.Number("Type", tree.Type);
    json.Number("GrowSpeed", tree.GrowSpeed);
    json.Number("StepOfPosition", tree.StepOfPosition);
    json.Number("StepVariance", tree.StepVariance);
    json.Number("SpreadRate", tree.SpreadRate);
    json.Number("SpreadNumRate", tree.SpreadNumRate);
    json.Number("HeniRate", tree.HeniRate);
    json.Number("BuhinLenVariety", tree.BuhinLenVariety);
    json.Number("status", tree.status);
    json.Number("itemCount", tree.itemCount());
    json.Number("startX", tree.startX);
    json.Number("startY", tree.startY);
    json.BeginArray("partHeld", JsonWriter::Layout::Inline);
    // One number per byte, on a single line.
    for (const std::uint8_t held : tree.partHeld) {
        json.Number(held);
    }
    json.EndArray();
    json.Number("programPos", tree.programPos);
    DescribeItems(tree, json);
    DescribeWalker(tree.Eda, json);
    DescribeParts(tree, json, true);
}

// The walker's position is flattened into walkerX and walkerY rather than a nested Eda object.
void SummariseTree(const MTree& tree, JsonWriter& json)
{
    json.String("name", Cp932ToUtf8(tree.name));
    json.Number("status", tree.status);
    json.Number("HeniFlag", tree.HeniFlag);
    json.Number("startX", tree.startX);
    json.Number("startY", tree.startY);
    json.Number("itemCount", tree.itemCount());
    json.Number("programPos", tree.programPos);
    json.Number("walkerX", tree.Eda.x);
    json.Number("walkerY", tree.Eda.y);
    DescribeParts(tree, json, false);
}
