#pragma once
// Data files computed without any window: each file is read by the data-entry
// window's reader, handed over to a store of its own as ">>>ДАЛЕЕ>>>" hands over the
// same texts, adjusted and summed up as the results window's pass does, and written
// as text, CSV or JSON.

#include <functional>
#include <string_view>

#include <QString>

#include "command_line/command_line.h"
#include "core/adjustment.h"
#include "core/traverse_store.h"

namespace mirvel {

// Exit status of the program's commands.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitOutOfTolerance = 1;  // computed, but a misclosure is too large
inline constexpr int kExitFailure = 2;         // a file not read or not computed, or bad usage

// A data set read from a file and computed.
struct ComputedDataSet {
  TraverseStore store;
  AdjustmentResults results;
};

// Settings that a command may impose on every file instead of the file's own.
struct ComputeOptions {
  std::optional<LinearMisclosureRule> distribution;
};

// Reads and computes the file as the windows would: raises the message the windows
// would show for it ("Выберите корректный путь к файлу!" for a missing file, the
// reader's, conversion and computation errors). The name is the file system's bytes,
// as the command line gives them.
ComputedDataSet ComputeDataFile(const std::string& fileSystemName, const ComputeOptions& options);

// UTF-8 text to an output stream.
using TextSink = std::function<void(std::string_view utf8)>;

// The class a command judges the relative misclosure by: the one it names, else the
// data set's own (its file's "class=", the default class without one). Nothing the
// user chose in a window counts: the same file gives the same verdicts on any account.
int JudgementToleranceClass(const JudgementOptions& options, const DataSetSettings& settings);

// Writes the report of every file in order to out, and one line per file that could
// not be read or computed to errors ("mirvel: FILE: message"). Each file's report ends
// in the verdicts on its misclosures, the rule and the class. Text and CSV use the
// user's decimal separator; the CSV is written in the dialect of every CSV file of the
// program (core/csv_text.h: a byte-order mark, CR LF), so that the report and the
// export of the same sheet differ only in what they hold. Returns kExitFailure when a
// file could not be read or computed, else kExitOutOfTolerance when a misclosure of a
// file is beyond its tolerance, else kExitSuccess; the other files are reported all
// the same.
int WriteReport(const ReportCommand& command, const TextSink& out, const TextSink& errors);

}  // namespace mirvel
