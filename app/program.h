#pragma once
// The program's start: the command line decides between the windows (a display
// needed) and the commands that run without any window (no display needed).

namespace mirvel {

// main(): returns the process's exit status.
int RunProgram(int argc, char* argv[]);

}  // namespace mirvel
