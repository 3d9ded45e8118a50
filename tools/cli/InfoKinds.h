#pragma once
// The readers behind `info` and `convert`, one per kind of file. Each runs the program's own
// reader on the file, so that a bad file gets exactly the message the program would show, and
// describes what it read as members of the JSON object `json` has open. Each returns the
// reader's result code; with `json` null the file is only read (its messages are still shown). With
// `json` null the file is only read (its messages are still shown).
#include <string>

#include "imaging/MBytes.h"
#include "imaging/MImage.h"

class JsonWriter;

enum class FileKind { Tree, Canvas, Settings, Picture };

// By the extension, case ignored: .ki a tree file, .qob a canvas file, .ini a settings file,
// anything else a picture (whose format the picture reader finds from the contents and name).
FileKind KindOfFile(const std::string& path);
const char* KindName(FileKind kind);

// How far a canvas file's picture is read: every pixel (as the program loads it), or only its
// header (its size; the pixels are not checked and the background picture is not opened).
enum class PictureCheck { Whole, HeaderOnly };

int DescribeTreeFile(const std::string& path, JsonWriter* json);
int DescribeCanvasFile(const std::string& path, JsonWriter* json, PictureCheck check);
int DescribeSettingsFile(const std::string& path, JsonWriter* json);

// Opens the picture with its mask (255 everywhere for a picture without alpha).
int ReadPicture(const std::string& path, MImage& image, MBytes& mask);
int DescribePicture(const std::string& path, JsonWriter* json);

// The reader of `kind`: Describe...(path, json), a canvas file's picture read as `check` says.
int DescribeFile(FileKind kind, const std::string& path, JsonWriter* json,
                 PictureCheck check = PictureCheck::Whole);
