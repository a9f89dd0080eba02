/*
 * Computes one data file once and writes that single result to the requested targets in turn.
 * WriteExports holds the computed set and hands it to WriteTarget, which chooses the writer by
 * kind. Failures travel up as exceptions and become error lines and the exit status in
 * WriteExports. Drawing needs a running QGuiApplication and the window face set up beforehand.
 */
#include "app/export.h"

#include <cerrno>
#include <exception>
#include <string>

#include <QFile>
#include <QImageWriter>
#include <QSaveFile>

#include "core/errors.h"
#include "entry/source_data_file.h"
#include "platform/canvas.h"
#include "platform/fonts.h"
#include "results/coordinate_sheet.h"

namespace mirvel {
namespace {

// The sheet picture exactly as the results window shows it.
void WriteSheetPicture(const ComputedDataSet& computed, const QString& path) {
  Canvas picture(kSheetWidth, kSheetHeight);
  picture.SetFont(PictureFont());
  DrawSheetGrid(picture, computed.store.VertexCount);
  WriteSheetValues(picture, computed.store, computed.results);
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
  // export leaves an existing picture as it was.
  QSaveFile file(path);
  // Cleared first so that an older error is not reported; if Qt fails without setting errno, EIO
  // stands in.
  errno = 0;
  if (!file.open(QIODevice::WriteOnly)) {
    throw Error(InputOutputErrorText(errno != 0 ? errno : EIO).toStdString());
  }
  QImageWriter writer(&file, "png");
  errno = 0;
  // A failed write skips the commit, and the temporary file is then discarded.
  if (!writer.write(picture.Image()) || !file.commit()) {
    throw Error(InputOutputErrorText(errno != 0 ? errno : EIO).toStdString());
  }
}

void WriteTarget(const ExportTarget& target, const ComputedDataSet& computed) {
  const QString path = QFile::decodeName(QByteArray::fromStdString(target.path));
  switch (target.kind) {
    case ExportKind::Png:
      WriteSheetPicture(computed, path);
      return;
    case ExportKind::Pdf:
    case ExportKind::Csv:
    case ExportKind::Dxf:
      throw Error("запись " + std::string(ExportOptionName(target.kind).substr(2)) +
                  " без окна пока не поддерживается");
  }
}

}  // namespace

int WriteExports(const ExportCommand& command, const TextSink& errors) {
  const QString file = QFile::decodeName(QByteArray::fromStdString(command.file));
  ComputedDataSet computed;
  try {
    computed = ComputeDataFile(file, ComputeOptions{});
  } catch (const std::exception& error) {
    errors("mirvel: " + file.toStdString() + ": " + error.what() + "\n");
    return kExitFailure;
  }
  int status = kExitSuccess;
  for (const ExportTarget& target : command.targets) {
    // Caught per target, so one failure does not stop the targets after it.
    try {
      WriteTarget(target, computed);
    } catch (const std::exception& error) {
      errors("mirvel: " + target.path + ": " + error.what() + "\n");
      status = kExitFailure;
    }
  }
  return status;
}

}  // namespace mirvel
