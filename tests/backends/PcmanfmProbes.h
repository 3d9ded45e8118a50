#pragma once
// The commands that look for a running pcmanfm-qt or pcmanfm desktop before it is asked for a
// wallpaper, as the tests expect them.
#include <unistd.h>

#include <string>
#include <vector>

inline const std::vector<std::string> kPcmanfmQtRunning = {"dbus-send",
                                                           "--session",
                                                           "--dest=org.freedesktop.DBus",
                                                           "--type=method_call",
                                                           "--print-reply=literal",
                                                           "/org/freedesktop/DBus",
                                                           "org.freedesktop.DBus.NameHasOwner",
                                                           "string:org.pcmanfm.PCManFM"};

inline const std::vector<std::string> kPcmanfmRunning = {"pgrep", "-u", std::to_string(getuid()),
                                                         "-f", "(^|/)pcmanfm (.* )?--desktop( |$)"};
