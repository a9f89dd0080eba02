#include "dataset/file_output.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

namespace mirvel {
namespace {

// The error number left by the call that failed, or a plain input/output error when
// the library that failed left none.
int LastError() { return errno != 0 ? errno : EIO; }

[[noreturn]] void Fail(const QString& path, int errorNumber) {
  throw FileWriteError(path, WriteFailureCause(errorNumber));
}

// Every byte to an open descriptor; a short write is continued, an interrupted one
// repeated. Gives 0, or the error number of the write that failed.
int WriteAll(int fd, const QByteArray& bytes) {
  const char* data = bytes.constData();
  std::size_t left = static_cast<std::size_t>(bytes.size());
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return EIO;
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return 0;
}

struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// A listening socket of the file system: connected to and written as a stream.
int OpenSocket(const QByteArray& name) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (static_cast<std::size_t>(name.size()) >= sizeof address.sun_path) {
    errno = ENAMETOOLONG;
    return -1;
  }
  std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

// A FIFO, a device or a socket that is already there: what it is stays, and the bytes
// go to whoever reads them. Nothing written to such a target can be taken back, so
// there is no old content to keep.
void WriteInPlace(const QString& path, const QByteArray& name, const struct stat& info,
                  const QByteArray& bytes) {
  Descriptor target;
  errno = 0;
  target.fd =
      S_ISSOCK(info.st_mode) ? OpenSocket(name) : ::open(name.constData(), O_WRONLY | O_CLOEXEC);
  if (target.fd < 0) Fail(path, LastError());
  if (const int error = WriteAll(target.fd, bytes); error != 0) Fail(path, error);
  const int fd = target.fd;
  target.fd = -1;
  // A device may report what it could not store only when it is closed.
  if (::close(fd) != 0 && errno != EINTR) Fail(path, LastError());
}

void ReplaceAtomically(const QString& path, const QByteArray& bytes) {
  // QSaveFile writes a temporary file beside the target and renames it over the target
  // on commit; a symbolic link is followed, so the file it points to is replaced.
  QSaveFile file(path);
  // A folder without write access fails here rather than falling back to writing the
  // old file in place, which could leave it half written.
  file.setDirectWriteFallback(false);
  errno = 0;
  if (!file.open(QIODevice::WriteOnly)) Fail(path, LastError());
  // Each step is checked: a small write stays in Qt's buffer, and a flush that fails
  // for want of space is not reported by the commit. On failure the temporary file is
  // removed (cancelled, then dropped with the object) and the old file stays.
  errno = 0;
  if (file.write(bytes) != bytes.size()) {
    const int error = LastError();
    file.cancelWriting();
    Fail(path, error);
  }
  errno = 0;
  if (!file.flush() || file.error() != QFileDevice::NoError) {
    const int error = LastError();
    file.cancelWriting();
    Fail(path, error);
  }
  errno = 0;
  if (!file.commit()) Fail(path, LastError());
}

}  // namespace

FileWriteError::FileWriteError(const QString& path, const QString& cause)
    : Error(QStringLiteral("Не удалось записать «%1»: %2.").arg(path, cause).toStdString()),
      path_(path),
      cause_(cause) {}

QString WriteFailureCause(int errorNumber) {
  switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return QStringLiteral("Недостаточно места на диске");
    case EACCES:
    case EPERM:
      return QStringLiteral("Нет прав на запись");
    case EROFS:
      return QStringLiteral("Диск доступен только для чтения");
    case ENOENT:
    case ENOTDIR:
      return QStringLiteral("Нет такой папки");
    case EISDIR:
      return QStringLiteral("Это папка, а не файл");
    case ENAMETOOLONG:
      return QStringLiteral("Слишком длинное имя файла");
    case EMFILE:
    case ENFILE:
      return QStringLiteral("Открыто слишком много файлов");
    case EPIPE:
    case ECONNREFUSED:
    case ENXIO:
      return QStringLiteral("Никто не принимает запись");
    default:
      return QStringLiteral("Ошибка ввода-вывода %1").arg(errorNumber);
  }
}

QString InputOutputErrorText(int errorNumber) {
  return QString::fromStdString(ReadFailureText(errorNumber));
}

void WriteFileAtomically(const QString& path, const QByteArray& bytes) {
  const QByteArray name = QFile::encodeName(path);
  struct stat info {};
  // stat follows a symbolic link: a link to a FIFO is written in place, a link to a
  // regular file has that file replaced.
  if (!name.isEmpty() && ::stat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode) &&
      !S_ISDIR(info.st_mode)) {
    WriteInPlace(path, name, info, bytes);
    return;
  }
  ReplaceAtomically(path, bytes);
}

bool SameFile(const QByteArray& oneName, const QByteArray& otherName) {
  struct stat one {};
  struct stat other {};
  return !oneName.isEmpty() && !otherName.isEmpty() && ::stat(oneName.constData(), &one) == 0 &&
         ::stat(otherName.constData(), &other) == 0 && one.st_dev == other.st_dev &&
         one.st_ino == other.st_ino;
}

void RefuseDataSetFile(const QString& path, const std::string& dataSetFile) {
  if (SameFile(QFile::encodeName(path), QFile::encodeName(QString::fromStdString(dataSetFile)))) {
    throw FileWriteError(path, QString::fromUtf8(kTargetIsDataFileCause));
  }
}

void WriteStandardOutput(const QByteArray& bytes) {
  if (const int error = WriteAll(STDOUT_FILENO, bytes); error != 0) {
    Fail(QString::fromUtf8(kStandardOutputName), error);
  }
}

}  // namespace mirvel
