#pragma once
// Why a write failed, for the user: the errno an AtomicFile recorded, said in Japanese for the
// program's messages and in the system's words for the command-line tool.
#include <string>

// One sentence for the common causes (a full disk, no permission, a read-only place, a missing
// folder), the error number otherwise.
std::string WriteFailureReason(int error);

// `message` with the reason on a line of its own after it; `message` alone when error is 0.
std::string WithWriteFailureReason(const std::string& message, int error);

// "text: <the system's description of error>"; `text` alone when error is 0.
std::string WithSystemReason(const std::string& text, int error);
