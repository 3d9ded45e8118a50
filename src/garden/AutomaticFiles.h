#pragma once
// The files the program writes by itself in its program folder: the garden's "default.qob", the
// wallpaper "default.bmp" and the settings "sylvoseer.ini". They are the program's, never a
// place for a save under a name: the next automatic save would overwrite it.
#include <string>
#include <vector>

inline constexpr const char* kDefaultCanvasFile = "default.qob";
inline constexpr const char* kWallpaperFile = "default.bmp";
inline constexpr const char* kSettingsFileName = "sylvoseer.ini";

// The automatic files of `programFolder` (which ends in a separator), as full paths.
std::vector<std::string> AutomaticFiles(const std::string& programFolder);

// Whether `path` names the same file as `other`, whichever way each is spelled and whether or
// not it exists yet.
bool SameFile(const std::string& path, const std::string& other);

// Whether `path` is one of `files`.
bool IsOneOf(const std::string& path, const std::vector<std::string>& files);
