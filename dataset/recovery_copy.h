#pragma once
// The recovery copy of a data set with unsaved changes: the source-data file's text
// with its tail (design points included), kept in $XDG_STATE_HOME/mirvel/ (by default
// ~/.local/state/mirvel/) while the program runs, so that a crash, a kill or a power
// loss costs at most the last second of typing.
//
// Each running program has copies of its own: "<id>.thv" (the copy, UTF-8 after a
// byte-order mark, read back by the source-data reader itself), "<id>.name" (the
// data set's file, UTF-8, empty for none) and "<id>.lock", on which the program holds
// an exclusive lock while it runs. A copy whose lock is free was left by a program
// that ended without removing it. Only Qt Core is used.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace mirvel {

// $XDG_STATE_HOME/mirvel, or ~/.local/state/mirvel when it is not set or not absolute.
QString RecoveryFolder();

// This program's copy: written whenever asked, removed when the data set is saved or
// its changes are given up, and on a normal end of the program (its destructor).
class RecoveryCopy {
 public:
  RecoveryCopy() = default;
  RecoveryCopy(const RecoveryCopy&) = delete;
  RecoveryCopy& operator=(const RecoveryCopy&) = delete;
  ~RecoveryCopy();

  // Replaces the copy atomically with bytes, and the name of the data set's file.
  // Raises FileWriteError (dataset/file_output.h) when it cannot be written.
  void Write(const QByteArray& bytes, const QString& dataSetPath);
  // Removes the copy (nothing when there is none).
  void Remove();
  // The copy's file while there is one, else empty (tests).
  QString Path() const;

 private:
  QString id_;
  int lock_ = -1;
  bool written_ = false;
};

// A copy left by a program that did not end normally.
struct LeftRecoveryCopy {
  QString copyPath;     // the data set's text, for the source-data reader
  QString dataSetPath;  // the file the data set came from, empty for none
  QDateTime written;    // when the copy was last written (local time)
  int lock = -1;        // held until Discard: no other program takes the same copy
};

// The copies left by programs that ended without removing them, the newest first; each
// is locked for this program until it is discarded.
std::vector<LeftRecoveryCopy> LeftRecoveryCopies();
// Removes a left copy's files and frees its lock.
void Discard(LeftRecoveryCopy& copy);
// Frees a left copy's lock and keeps its files (offered again at the next start).
void Release(LeftRecoveryCopy& copy);

}  // namespace mirvel
