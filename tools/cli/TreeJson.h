#pragma once
// A tree record as JSON members, under the record's own field names: the whole record for a tree
// file, a summary for each tree of a canvas.
class JsonWriter;
class MTree;

// Every field; the items are written from `tree.items` (pass the items as stored when the reader
// has jittered the lengths).
void DescribeTree(const MTree& tree, JsonWriter& json);
// Name, status, start point, program size and position, walker position and the part sizes.
void SummariseTree(const MTree& tree, JsonWriter& json);
