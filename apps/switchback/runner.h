#pragma once
// Runs the game as the switchback program does: builds the engine and its services for this
// machine, boots the start scene and steps frames until told to stop.
#include "switchback/options.h"

#include <cstdio>

namespace switchback {

// Returns the process exit code: 0, 1 for a failure while running (bad data, a report that could
// not be written), 2 for a wrong command line or an input script that cannot be used.
int Run(const Options& options, std::FILE* out, std::FILE* err);

} // namespace switchback
