#pragma once
// Editing the user's mimeapps.list: the default application of a MIME type is a line
// "type=desktop-id;" in the group [Default Applications]. Every other line stays as it was.
#include <string>

// `text` with the default of `mimeType` set to `desktopId` (an earlier line for that type is
// replaced; the group is made when missing).
std::string WithDefaultApplication(const std::string& text, const std::string& mimeType,
                                   const std::string& desktopId);
// `text` without the default of `mimeType` when it names `desktopId`; a group left empty goes.
std::string WithoutDefaultApplication(const std::string& text, const std::string& mimeType,
                                      const std::string& desktopId);
