#include "platform/file_output.h"

#include <QSaveFile>
#include <cerrno>

#include "core/errors.h"

namespace mirvel {
namespace {
[[noreturn]] void Raise(const QString& text) { throw Error(text.toStdString()); }
}  // namespace

QString InputOutputErrorText(int errorNumber) {
  switch (errorNumber) {
    case ENOENT:
      return QStringLiteral("File not found");
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return QStringLiteral("File access denied");
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
      return QStringLiteral("Invalid filename");
    case EMFILE:
    case ENFILE:
      return QStringLiteral("Too many open files");
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return QStringLiteral("Disk full");
    default:
      return QStringLiteral("I/O error %1").arg(errorNumber);
  }
}

void WriteFileAtomically(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  // A folder without write access fails here rather than falling back to writing the
  // old file in place, which could leave it half written.
  file.setDirectWriteFallback(false);
  errno = 0;
  if (!file.open(QIODevice::WriteOnly)) Raise(InputOutputErrorText(errno != 0 ? errno : EIO));
  errno = 0;
  // On failure the temporary file is removed and the old file, if any, stays.
  if (file.write(bytes) != bytes.size() || !file.commit()) {
    Raise(InputOutputErrorText(errno != 0 ? errno : EIO));
  }
}

}  // namespace mirvel
