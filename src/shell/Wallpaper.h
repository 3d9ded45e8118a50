#pragma once
// The desktop wallpaper: installing a picture as the tiled wallpaper and reading the picture the
// desktop shows now.
#include <cstdint>
#include <string>

#include "imaging/MImage.h"

class CommandTarget;

// Writes `picture` as the BMP file `name` (relative names are taken in the current directory,
// which the caller has made the program folder) and installs that file as the wallpaper. With a
// zoom above 1 (a canvas made for a screen of that display scale) every pixel of the picture
// becomes a zoom x zoom block of the file, so the desktop shows it 1:1 in its device pixels. A
// failed write has shown its message; whatever file has that name is installed. Always 0.
int ExportWallpaper(CommandTarget* window, const MImage& picture, const std::string& name,
                    std::int32_t zoom = 1);

// Makes the picture file at `path` the tiled wallpaper. 0, or -1 when the desktop refused or
// there is no desktop; the message for that (what failed, with the desktop's reason) is shown
// once a run, not at every update.
int SetWallpaper(const std::string& path);
// The picture (its full path) that the last SetWallpaper could not install, for a status the
// user keeps seeing after the one message; empty when the last one succeeded or none was tried.
const std::string& UnsetWallpaperPicture();

// Opens the picture of the current wallpaper into `picture`, its path becoming the picture's.
// 0; -1 when the desktop names no picture (after a message saying so); -2 when the picture
// cannot be opened (after the picture's own message).
int ReadWallpaperPicture(CommandTarget* window, MImage& picture);
