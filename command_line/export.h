#pragma once
// "mirvel export": a data file computed as the windows compute it, and written as the
// windows' export commands write it, without any window.

#include "command_line/command_line.h"
#include "command_line/report.h"

namespace mirvel {

// Computes the command's file and writes every target, the sheet's with the verdicts
// judged by the command's class (or the one remembered from the results window).
// Each failure is one line on errors naming the file ("mirvel: FILE: message").
// Returns kExitFailure when a file could not be read, computed or written, else
// kExitOutOfTolerance when a misclosure is beyond its tolerance (the files written all
// the same), else kExitSuccess.
int WriteExports(const ExportCommand& command, const TextSink& errors);

}  // namespace mirvel
