#pragma once
// Writing a whole file at once, for every file the program writes (the source data,
// exported sheets, plans and coordinates). Only Qt Core is used.
//
// A write that fails is never taken for success: every write, the flush and the
// commit are checked, and the failure raises FileWriteError naming the file and the
// cause in the user's words.

#include <QByteArray>
#include <QString>
#include <string>

#include "core/errors.h"

namespace mirvel {

// A file that could not be written. what() is the window's message, e.g.
// "Не удалось записать «/home/u/ход.csv»: Недостаточно места на диске."; the command
// line prints the path and the cause on a line of its own.
class FileWriteError : public Error {
 public:
  FileWriteError(const QString& path, const QString& cause);
  const QString& Path() const { return path_; }
  const QString& Cause() const { return cause_; }

 private:
  QString path_;
  QString cause_;
};

// Writes the bytes to path. A regular file (or a new one) is replaced atomically: it
// appears complete or not at all, and a file that was there stays byte for byte on
// any error; a symbolic link stays and the file it points to is replaced. A target
// that exists and is not a regular file (a FIFO, a character device, a socket) is
// opened and written in place, never replaced by a regular file. Raises
// FileWriteError.
void WriteFileAtomically(const QString& path, const QByteArray& bytes);

// Writes the bytes to the standard output ("-" on the command line), every byte
// checked. Raises FileWriteError with kStandardOutputName as its path.
void WriteStandardOutput(const QByteArray& bytes);
inline constexpr char kStandardOutputName[] = "стандартный вывод";

// The data set's own file is never overwritten by what is computed from it, under any
// of its names (a link, "./", another path to the same folder): the same file is the
// same device and inode. Both names as the file system holds them.
bool SameFile(const QByteArray& oneName, const QByteArray& otherName);
inline constexpr char kTargetIsDataFileCause[] = "это файл исходных данных; он не перезаписывается";
// For the windows' exports: raises FileWriteError with kTargetIsDataFileCause when path
// is the data set's file (dataSetFile, UTF-8; empty for none).
void RefuseDataSetFile(const QString& path, const std::string& dataSetFile);

// The cause of a failed write for a system error number ("Недостаточно места на диске",
// "Нет прав на запись", ...).
QString WriteFailureCause(int errorNumber);

// The message of a file that could not be read, for a system error number
// (ReadFailureText).
QString InputOutputErrorText(int errorNumber);

}  // namespace mirvel
