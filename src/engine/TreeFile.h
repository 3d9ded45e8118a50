#pragma once
// The tree file (.KI) and the tree record it holds, which the canvas file also embeds once per
// live tree. Byte layout: docs/formats/tree-file.md. Streams and trees belong to the caller; the
// current tree file (the last one LoadKi read) is kept here for the file-name display.
#include <cstdio>
#include <string>

class CommandTarget;
class MTree;

// Results of ReadKiRecord besides 0.
constexpr int kKiUnsupported = -1;  // shorter than its magic, or damaged or cut after the header
constexpr int kKiNotTreeFile = -2;  // another magic
constexpr int kKiTooNew = -3;       // a version above 0.2

// Writes the record (version 0.2) at the stream's position. 0, or -1 when the stream refused
// bytes.
int WriteKiRecord(const MTree& tree, CommandTarget* owner, std::FILE* file);
// Reads a record of version 0.2, 0.1 or older at the stream's position, giving item lengths their
// random jitter and regenerating the walker's brush. A refused record (kKi* codes) has shown its
// message, owned by `owner`, and leaves the tree exactly as it was.
int ReadKiRecord(MTree& tree, CommandTarget* owner, std::FILE* file);

// The record as a file of its own, written whole or not at all. 0, or -1 after a message.
int SaveKi(const MTree& tree, CommandTarget* owner, const std::string& path);
// Reads a tree file into `tree`. 0, or -1 after a message with the tree unchanged. On success
// the tree's fileName is the file's name (for version 0.2, the one stored in it) and the file
// becomes the current tree file.
int LoadKi(MTree& tree, CommandTarget* owner, const std::string& path);

// The save and open dialogs; `folder` is the remembered folder, replaced by the one the chosen
// file lies in. 0 when confirmed (the save or load result is not passed on), -1 when cancelled.
int SaveTreeDialog(const MTree& tree, CommandTarget* owner, std::string& folder);
int OpenTreeDialog(MTree& tree, CommandTarget* owner, std::string& folder);

// The full path and the file part of the current tree file ("" until one was loaded), in the
// system's encoding.
const std::string& CurrentTreeFilePath();
const std::string& CurrentTreeFileName();
