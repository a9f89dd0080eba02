#pragma once
// The source-data file (".thv"): the data-entry window's texts, one per line, each
// line ending in CR LF, in Windows-1251 bytes. Lines 1 ... 8 are the tie angle's
// degrees, minutes and seconds, X and Y of A, X and Y of B and the vertex count N;
// then four lines per grid row (degrees, minutes, seconds, distance), rows 1 ... N.
//
// Reading accepts lines ending in LF with or without CR, lines of any length, ignores
// lines after 8 + 4N and reads missing lines as empty texts. It refuses a count
// outside 1 ... 24 and control characters, so that what it returns can fill the
// window as it is. Only Qt Core is used here, so the reader can be fuzzed alone.

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "platform/file_output.h"  // InputOutputErrorText

namespace mirvel {

// Lines before the first grid row, and lines per grid row.
inline constexpr int kSourceHeaderLines = 8;
inline constexpr int kSourceLinesPerRow = 4;
// Line 8 (index 7) holds the vertex count.
inline constexpr int kSourceCountLine = 7;

struct SourceData {
  // The texts of lines 1 ... 8, in file order.
  std::array<QString, kSourceHeaderLines> header;
  // The count read from line 8, 1 ... 24.
  int vertexCount = 0;
  // rows[i - 1]: grid row i, columns 1 ... 4.
  std::vector<std::array<QString, kSourceLinesPerRow>> rows;
};

// One text to be written, and the name of the field it comes from (for the message
// that refuses it).
struct SourceLine {
  QString text;
  QString fieldName;
};

// The file's bytes: each text in Windows-1251 followed by CR LF. Raises an error
// naming the field when a text holds a character the encoding cannot hold, or a
// control character (it would break the lines apart).
QByteArray EncodeSourceLines(const std::vector<SourceLine>& lines);

// Reads a file fed in pieces. Feed() returns false once every line the file needs has
// arrived (the rest is ignored); Finish() completes missing lines with empty texts.
// Both raise an error for a bad count (the conversion or count error of line 8) or a
// control character in a line that counts.
class SourceDataReader {
 public:
  SourceDataReader();
  bool Feed(const char* bytes, std::size_t size);
  SourceData Finish();

 private:
  void TakeLine(QByteArrayView line);
  int LinesNeeded() const;

  QByteArray pending_;  // the line being read, up to its LF
  std::vector<QString> lines_;
  int vertex_count_ = 0;  // 0 until line 8 has been read
};

// The whole file in memory (tests, the fuzz target).
SourceData ParseSourceData(const QByteArray& bytes);

// The message when no file was chosen, or the chosen one does not exist.
inline constexpr char kChooseValidPathText[] = "Выберите корректный путь к файлу!";

// Reads the file at path, or gives nothing when there is no such file, or it is a
// folder (the user is to choose another). Raises the platform texts for input/output
// errors ("File access denied", ...) and the reader's errors.
std::optional<SourceData> ReadChosenSourceFile(const QString& path);

// Writes the bytes to path atomically: the file appears complete or not at all, and
// a file that was there stays intact on any error. Raises the input/output texts.
void WriteSourceDataFile(const QString& path, const QByteArray& bytes);

}  // namespace mirvel
