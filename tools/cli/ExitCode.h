#pragma once
// The exit statuses of sylvoseer-cli, which scripts rely on.

enum ExitCode : int {
    kExitOk = 0,       // the command did what it was asked
    kExitFailure = 1,  // a failure the program reported (a file that cannot be read or written)
    kExitUsage = 2,    // the command line itself is wrong; nothing was read or written
};
