#include "dataset/recovery_copy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "dataset/file_output.h"

namespace mirvel {
namespace {

const QString kCopySuffix = QStringLiteral(".thv");
const QString kNameSuffix = QStringLiteral(".name");
const QString kLockSuffix = QStringLiteral(".lock");

// The longest name file read: a path is far shorter.
constexpr qint64 kMaxNameFileSize = 64 * 1024;

QString FilePath(const QString& id, const QString& suffix) {
  return RecoveryFolder() + QLatin1Char('/') + id + suffix;
}

// Opens (creating) a lock file and takes its lock without waiting: the descriptor, or
// -1 when another program holds it or it cannot be opened.
int TakeLock(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

void RemoveFiles(const QString& id) {
  QFile::remove(FilePath(id, kCopySuffix));
  QFile::remove(FilePath(id, kNameSuffix));
}

}  // namespace

QString RecoveryFolder() {
  QString state = qEnvironmentVariable("XDG_STATE_HOME");
  if (state.isEmpty() || !QDir::isAbsolutePath(state)) {
    state = QDir::homePath() + QStringLiteral("/.local/state");
  }
  return state + QStringLiteral("/mirvel");
}

RecoveryCopy::~RecoveryCopy() {
  Remove();
  if (lock_ >= 0) {
    QFile::remove(FilePath(id_, kLockSuffix));
    ::close(lock_);
  }
}

void RecoveryCopy::Write(const QByteArray& bytes, const QString& dataSetPath) {
  if (lock_ < 0) {
    // Created on the first change: a program that never changes a data set leaves
    // nothing behind. The process number and the time tell two programs apart.
    const QString folder = RecoveryFolder();
    if (!QDir().mkpath(folder)) {
      throw FileWriteError(folder, WriteFailureCause(EACCES));
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    id_ = QStringLiteral("%1-%2")
              .arg(QCoreApplication::applicationPid())
              .arg(QDateTime::currentMSecsSinceEpoch());
    lock_ = TakeLock(FilePath(id_, kLockSuffix));
    if (lock_ < 0) throw FileWriteError(FilePath(id_, kLockSuffix), WriteFailureCause(errno));
  }
  // The name first: a copy never stands beside another data set's name.
  WriteFileAtomically(FilePath(id_, kNameSuffix), dataSetPath.toUtf8());
  WriteFileAtomically(FilePath(id_, kCopySuffix), bytes);
  written_ = true;
}

void RecoveryCopy::Remove() {
  if (!written_) return;
  RemoveFiles(id_);
  written_ = false;
}

QString RecoveryCopy::Path() const { return written_ ? FilePath(id_, kCopySuffix) : QString(); }

std::vector<LeftRecoveryCopy> LeftRecoveryCopies() {
  std::vector<LeftRecoveryCopy> copies;
  const QDir folder(RecoveryFolder());
  for (const QString& lockName :
       folder.entryList({QLatin1Char('*') + kLockSuffix}, QDir::Files | QDir::Hidden)) {
    const QString id = lockName.chopped(kLockSuffix.size());
    const int lock = TakeLock(folder.filePath(lockName));
    if (lock < 0) continue;  // its program runs
    LeftRecoveryCopy copy;
    copy.lock = lock;
    copy.copyPath = FilePath(id, kCopySuffix);
    const QFileInfo info(copy.copyPath);
    if (!info.isFile()) {
      // The program ended with nothing unsaved: only its lock file was left.
      Discard(copy);
      continue;
    }
    copy.written = info.lastModified();
    QFile name(FilePath(id, kNameSuffix));
    if (name.open(QIODevice::ReadOnly)) {
      copy.dataSetPath = QString::fromUtf8(name.read(kMaxNameFileSize));
    }
    copies.push_back(std::move(copy));
  }
  std::sort(copies.begin(), copies.end(), [](const LeftRecoveryCopy& a, const LeftRecoveryCopy& b) {
    return a.written > b.written;
  });
  return copies;
}

void Discard(LeftRecoveryCopy& copy) {
  if (copy.lock < 0) return;
  const QString id = QFileInfo(copy.copyPath).completeBaseName();
  RemoveFiles(id);
  QFile::remove(FilePath(id, kLockSuffix));
  ::close(copy.lock);
  copy.lock = -1;
}

void Release(LeftRecoveryCopy& copy) {
  if (copy.lock < 0) return;
  ::close(copy.lock);
  copy.lock = -1;
}

}  // namespace mirvel
