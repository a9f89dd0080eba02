#pragma once
// The start of the benchmarks that work in the program's windows: the application set
// up as the program sets it up (offscreen unless a platform is named), the windows made
// over one data set, then the benchmarks run in them.

namespace mirvel {

class Application;

// The windows and their data set, from the benchmark's start to its end.
Application& BenchWindows();

}  // namespace mirvel
