#pragma once
// The gardens the program replaced, kept in the program folder's "gardens": before
// "default.qob" gets a different canvas, the garden it holds is copied there under the date and
// time of the copy ("garden-2026-01-04-153000.qob"), whole or not at all. The newest 20 stay; a
// copy beyond them removes the oldest first. Other files of the folder are never touched.
#include <string>
#include <vector>

#include "platform/Clock.h"

class CommandTarget;

inline constexpr const char* kKeptGardensFolder = "gardens";
inline constexpr int kKeptGardenCount = 20;

// Copies the canvas file `canvasFile` into the gardens folder of `programFolder` (made when
// missing) under a name from `now` that no kept garden has yet, then removes the oldest kept
// gardens beyond 20. The copy's path, or "" after the failure's message.
std::string KeepGarden(CommandTarget* window, const std::string& canvasFile,
                       const std::string& programFolder, const LocalTime& now);

// The gardens folder of `programFolder`.
std::string KeptGardensFolder(const std::string& programFolder);

// The kept gardens of `programFolder`, oldest first.
std::vector<std::string> KeptGardens(const std::string& programFolder);
