#include "command_line/export.h"

#include <QFile>
#include <QFileInfo>
#include <exception>
#include <string>
#include <vector>

#include "core/errors.h"
#include "dataset/data_set.h"
#include "dataset/file_output.h"
#include "drawing/plan_export.h"
#include "drawing/plan_mapping.h"
#include "drawing/plan_traverse.h"
#include "drawing/sheet_export.h"

namespace mirvel {
namespace {

// The zoom the plan window starts with, and whether it shows A: a plan exported
// without the window is the plan the window first shows.
constexpr std::int32_t kInitialZoomPosition = 50;

PlanReport PlanOf(const ComputedDataSet& computed, const QString& sourceName) {
  PlanReport report;
  const TraverseStore& store = computed.store;
  report.Kind = store.Settings.Kind;
  report.Vertices = PlanStations(store, report.Kind);
  report.PointA = store.PointA;
  // The data set's design points, in order, as the plan window takes them from the file.
  for (const DesignPoint& point : store.Settings.Points) {
    if (std::ssize(report.Points) == kMaxPlanPoints) break;
    report.Points.push_back({point.X, point.Y});
    report.PointNames.push_back(QString::fromStdString(point.Name));
  }
  report.View = FitExtents(report.Vertices, ScaleOfZoomPosition(kInitialZoomPosition));
  report.SourceName = sourceName;
  return report;
}

QByteArray Bytes(ExportKind kind, const ComputedDataSet& computed, const SheetReport& sheet) {
  switch (kind) {
    case ExportKind::Pdf:
      return SheetPdf(sheet);
    case ExportKind::Png:
      return SheetPng(sheet);
    case ExportKind::Csv:
      return SheetCsvFile(sheet);
    case ExportKind::Coordinates:
      return PlanCoordinatesCsvFile(PlanOf(computed, sheet.sourceName));
    case ExportKind::Dxf:
      return PlanDxf(PlanOf(computed, sheet.sourceName));
  }
  return {};
}

// Writes one target: "-" is the standard output.
void WriteTarget(const ExportTarget& target, const QByteArray& bytes) {
  if (target.path == kStandardOutputPath) {
    WriteStandardOutput(bytes);
  } else {
    WriteFileAtomically(QFile::decodeName(QByteArray::fromStdString(target.path)), bytes);
  }
}

}  // namespace

int WriteExports(const ExportCommand& command, const TextSink& errors) {
  const QString file = QFile::decodeName(QByteArray::fromStdString(command.file));
  ComputedDataSet computed;
  SheetReport sheet;
  sheet.store = &computed.store;
  sheet.results = &computed.results;
  sheet.sourceName = QFileInfo(file).fileName();
  int status = kExitSuccess;
  try {
    computed = ComputeDataFile(command.file, ComputeOptions{command.judgement.distribution});
    sheet.toleranceClass = JudgementToleranceClass(command.judgement, computed.store.Settings);
    // Judged as the report judges: the files are written all the same, and the exit
    // status tells a script that the data set is out of tolerance.
    if (!SheetVerdicts(sheet)->Permissible()) status = kExitOutOfTolerance;
  } catch (const std::exception& error) {
    errors("mirvel: " + file.toStdString() + ": " + ErrorMessage(error) + "\n");
    return kExitFailure;
  }
  for (const ExportTarget& target : command.targets) {
    const QString path = QFile::decodeName(QByteArray::fromStdString(target.path));
    // The data file is never overwritten by what is computed from it, under any of its
    // names (a link, "./", another path to the same folder).
    if (target.path != kStandardOutputPath &&
        SameFile(QByteArray::fromStdString(target.path), QByteArray::fromStdString(command.file))) {
      errors("mirvel: " + path.toStdString() + ": " + kTargetIsDataFileCause + "\n");
      status = kExitFailure;
      continue;
    }
    try {
      WriteTarget(target, Bytes(target.kind, computed, sheet));
      // Written all the same, and said: a name that lost characters in the DXF.
      if (target.kind == ExportKind::Dxf) {
        const QString lost =
            DxfLostCharactersText(DxfLostCharacterNames(PlanOf(computed, sheet.sourceName)));
        if (!lost.isEmpty())
          errors("mirvel: " + path.toStdString() + ": " + lost.toStdString() + "\n");
      }
    } catch (const FileWriteError& error) {
      errors("mirvel: " + error.Path().toStdString() + ": " + error.Cause().toStdString() + "\n");
      status = kExitFailure;
    } catch (const std::exception& error) {
      errors("mirvel: " + path.toStdString() + ": " + ErrorMessage(error) + "\n");
      status = kExitFailure;
    }
  }
  return status;
}

}  // namespace mirvel
