#pragma once
// "mirvel export": a data file computed as the windows compute it, and written as the
// windows' export commands write it, without any window.

#include "app/command_line.h"
#include "app/report.h"

namespace mirvel {

// Computes the command's file and writes every target. Each failure is one line on
// errors naming the file ("mirvel: FILE: message"). Returns kExitSuccess,
// kExitOutOfTolerance or kExitFailure.
int WriteExports(const ExportCommand& command, const TextSink& errors);

}  // namespace mirvel
