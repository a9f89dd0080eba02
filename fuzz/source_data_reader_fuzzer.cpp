// Any bytes offered as a source-data file either give a whole data set that can fill
// the data-entry window (a count of 1 ... 24, every line of its four texts per row, no
// control characters, no text longer than a field holds, settings within their ranges)
// or raise an error with a text for the user.
// Every input is also read in pieces, as from the disk, and must give the same
// outcome, settings of the tail (the design points among them) included; the decimal
// separator of the user changes nothing; and text that is UTF-8 reads the same with a
// byte-order mark before it. A data set read and written again with its settings (the
// kind of traverse, its angle side and C and D among them) reads back the same,
// wherever the bytes written cannot be taken for UTF-8.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "core/data_set_settings.h"
#include "core/errors.h"
#include "core/number_text.h"
#include "core/traverse_store.h"
#include "dataset/source_data_file.h"
#include "fuzz/fuzz_checks.h"

namespace {

bool HasControlCharacter(const QString& text) {
  for (const QChar c : text) {
    if (c.category() == QChar::Other_Control) return true;
  }
  return false;
}

// A text as a field would hold it: valid UTF-8, no control character, no longer than
// a field holds.
void CheckText(const std::string& utf8) {
  Check(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())).isValidUtf8());
  const QString text = QString::fromStdString(utf8);
  Check(!HasControlCharacter(text) && text.size() <= mirvel::kMaxFieldTextLength);
}

void CheckDataSet(const mirvel::SourceData& data) {
  Check(data.vertexCount >= 1 && data.vertexCount <= mirvel::kMaxVertexCount);
  Check(data.rows.size() == static_cast<std::size_t>(data.vertexCount));
  for (const std::string& text : data.header) CheckText(text);
  for (const auto& row : data.rows) {
    for (const std::string& text : row) CheckText(text);
  }
  // A file is read whole: every line of the data is there.
  Check(data.linesRead >=
        mirvel::kSourceHeaderLines + mirvel::kSourceLinesPerRow * data.vertexCount);
  // A linked traverse has both of its known points, or the file is refused.
  if (data.settings.Kind == mirvel::TraverseKind::Linked) {
    Check(data.settings.End && data.settings.EndOrientation);
  }
  for (const std::optional<mirvel::GroundPoint>& point :
       {data.settings.End, data.settings.EndOrientation}) {
    if (point) {
      Check(std::fabs(point->X) <= mirvel::kMaxKnownCoordinate &&
            std::fabs(point->Y) <= mirvel::kMaxKnownCoordinate);
    }
  }
  // The deviations are positive and finite, each side's own for a side there is.
  const mirvel::MeasurementSigmas& sigmas = data.settings.Sigmas;
  Check(sigmas.AngleSeconds > 0 && std::isfinite(sigmas.AngleSeconds));
  Check(sigmas.DistanceMm >= 0 && sigmas.DistanceMmPerKm >= 0 &&
        sigmas.DistanceMm + sigmas.DistanceMmPerKm > 0);
  for (const mirvel::SideSigma& side : sigmas.Sides) {
    Check(side.Side >= 1 && side.Side <= data.vertexCount && side.Metres > 0 &&
          std::isfinite(side.Metres));
  }
  Check(data.settings.Points.size() <= static_cast<std::size_t>(mirvel::kMaxDesignPoints));
  for (const mirvel::DesignPoint& point : data.settings.Points) {
    Check(std::isfinite(point.X) && std::isfinite(point.Y));
    Check(!HasControlCharacter(QString::fromStdString(point.Name)));
  }
}

// Every text and setting of a data set, as one comparable text.
std::string Texts(const mirvel::SourceData& data) {
  std::string lines = "data:";
  for (const std::string& text : data.header) lines += text + '\n';
  for (const auto& row : data.rows) {
    for (const std::string& text : row) lines += text + '\n';
  }
  lines += "settings:";
  lines += mirvel::LinearMisclosureRuleName(data.settings.Distribution);
  lines += '\n';
  // The kind and the side; C and D where a file keeps them, for a linked traverse.
  lines += std::string(mirvel::TraverseKindName(data.settings.Kind)) + ' ' +
           std::string(mirvel::AngleSideName(data.settings.Angles)) + '\n';
  if (data.settings.Kind == mirvel::TraverseKind::Linked) {
    for (const std::optional<mirvel::GroundPoint>& point :
         {data.settings.End, data.settings.EndOrientation}) {
      lines += "end:" + mirvel::NumberText(point->X, ".") + '|' +
               mirvel::NumberText(point->Y, ".") + '\n';
    }
  }
  // The numbers to the 15 digits the file keeps, with one separator whatever the user's.
  for (const mirvel::DesignPoint& point : data.settings.Points) {
    lines += "point:" + point.Name + '|' + mirvel::NumberText(point.X, ".") + '|' +
             mirvel::NumberText(point.Y, ".") + '\n';
  }
  const mirvel::MeasurementSigmas& sigmas = data.settings.Sigmas;
  lines += "sigmas:" + mirvel::NumberText(sigmas.AngleSeconds, ".") + '|' +
           mirvel::NumberText(sigmas.DistanceMm, ".") + '|' +
           mirvel::NumberText(sigmas.DistanceMmPerKm, ".") + '\n';
  for (const mirvel::SideSigma& side : sigmas.Sides) {
    lines +=
        "side:" + std::to_string(side.Side) + '|' + mirvel::NumberText(side.Metres, ".") + '\n';
  }
  return lines;
}

// The data set written as the data-entry window saves it.
QByteArray Written(const mirvel::SourceData& data) {
  std::vector<mirvel::SourceLine> lines;
  for (const std::string& text : data.header) {
    lines.push_back({QString::fromStdString(text), QStringLiteral("field")});
  }
  for (const auto& row : data.rows) {
    for (const std::string& text : row) {
      lines.push_back({QString::fromStdString(text), QStringLiteral("cell")});
    }
  }
  const std::size_t tailStart = lines.size();
  for (mirvel::SourceLine& line : mirvel::SettingsSourceLines(data.settings, data.vertexCount)) {
    lines.push_back(std::move(line));
  }
  return mirvel::EncodeSourceLines(lines, tailStart);
}

bool IsAscii(const QByteArray& bytes) {
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// The outcome as one comparable text: the error's text, or every line read.
std::string Outcome(const QByteArray& bytes, std::size_t piece) {
  try {
    mirvel::SourceData data;
    mirvel::SourceDataReader reader(data);
    for (qsizetype at = 0; at < bytes.size(); at += static_cast<qsizetype>(piece)) {
      const std::size_t size = std::min(piece, static_cast<std::size_t>(bytes.size() - at));
      reader.Feed(bytes.constData() + at, size);
    }
    reader.Finish();
    CheckDataSet(data);
    return std::to_string(data.linesRead) + ':' + Texts(data);
  } catch (const mirvel::Error& error) {
    Check(error.what()[0] != '\0');
    return std::string("error:") + error.what();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  mirvel::SetDecimalSeparator(",");
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const std::string whole = Outcome(bytes, bytes.isEmpty() ? 1 : static_cast<std::size_t>(size));
  Check(Outcome(bytes, 7) == whole);
  mirvel::SetDecimalSeparator(".");
  Check(Outcome(bytes, 3) == whole);
  mirvel::SetDecimalSeparator(",");
  if (bytes.isValidUtf8() && !bytes.startsWith("\xEF\xBB\xBF")) {
    Check(Outcome("\xEF\xBB\xBF" + bytes, 5) == whole);
  }
  mirvel::SourceData read;
  try {
    read = mirvel::ParseSourceData(bytes);
  } catch (const mirvel::Error&) {
    return 0;
  }
  CheckDataSet(read);
  QByteArray written;
  try {
    written = Written(read);
  } catch (const mirvel::SourceTextError&) {
    return 0;  // read as UTF-8, a character the saved file cannot hold; a tail grown too long
  }
  // Windows-1251 bytes that happen to be valid UTF-8 would be read as UTF-8.
  if (IsAscii(written) || !written.isValidUtf8()) {
    Check(Texts(mirvel::ParseSourceData(written)) == Texts(read));
  }
  return 0;
}
