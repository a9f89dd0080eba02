#pragma once
// The source-data file (".thv"): the data-entry window's texts, one per line, each
// line ending in CR LF, in Windows-1251 bytes. Lines 1 ... 8 are the tie angle's
// degrees, minutes and seconds, X and Y of A, X and Y of B and the vertex count N;
// then four lines per grid row (degrees, minutes, seconds, distance), rows 1 ... N.
//
// Reading accepts lines ending in LF with or without CR, ignores lines after 8 + 4N
// and reads missing lines as empty texts (and says how many were missing). A UTF-8
// byte-order mark is skipped, and lines that are valid UTF-8 with characters beyond
// ASCII are read as UTF-8 (as a text editor writes them); anything else is
// Windows-1251. It refuses a count outside 1 ... 24, control characters and a line
// longer than kMaxFieldTextLength, so that what it returns can fill the window as it
// is; it never holds more than one such line's bytes beyond the lines it keeps,
// whatever the size of the file. Only Qt Core is used here, so the reader can be
// fuzzed alone.

#include <array>
#include <cstddef>
#include <vector>

#include <QByteArray>
#include <QString>

#include "core/errors.h"

#include "platform/file_output.h"  // InputOutputErrorText

namespace mirvel {

// The longest text of a field, a grid cell or a line of the file, in characters
// (QChar units, as the edits count them: a pair of surrogates counts two). A
// number a surveyor types has well under 30; the bound keeps a stray huge text (a
// wrong file, a mistaken paste) from ever reaching a field, where every keystroke
// would have to handle it.
inline constexpr int kMaxFieldTextLength = 1000;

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
  // Lines the count asks for that the file does not have (read as empty texts).
  int missingLines = 0;
  // The file's last line read had no line end: a file cut short may have lost the
  // rest of that line too.
  bool lastLineUnfinished = false;
  // Lines read from the file (the counted ones; those after them are not read).
  int linesRead = 0;
};

// One text to be written, and the name of the field it comes from (for the message
// that refuses it).
struct SourceLine {
  QString text;
  QString fieldName;
};

// A text that cannot be written into the file; index is its place in the lines
// handed to EncodeSourceLines, so that the window can show the field.
class SourceTextError : public Error {
 public:
  SourceTextError(const QString& text, int index) : Error(text.toStdString()), index_(index) {}
  int Index() const { return index_; }

 private:
  int index_;
};

// The file's bytes: each text in Windows-1251 followed by CR LF. Raises a
// SourceTextError naming the field when a text holds a character the encoding cannot
// hold, or a control character (it would break the lines apart).
QByteArray EncodeSourceLines(const std::vector<SourceLine>& lines);

// Reads a file fed in pieces. Feed() returns false once every line the file needs has
// arrived (the rest is ignored); Finish() completes missing lines with empty texts.
// Both raise an error for a bad count (the conversion or count error of line 8), a
// control character or an over-long text in a line that counts, or a file marked as
// UTF-8 that is not.
class SourceDataReader {
 public:
  SourceDataReader();
  bool Feed(const char* bytes, std::size_t size);
  SourceData Finish();

 private:
  // The line read up to its LF (the LF not included).
  void TakeLine(QByteArray line);
  // Decodes the lines read so far and checks them in file order: raises for the first
  // control character or over-long text.
  std::vector<QString> DecodeLines() const;
  // The most bytes the line being read may take before it is surely too long.
  qsizetype PendingBound() const;
  int LinesNeeded() const;

  QByteArray pending_;  // the line being read, up to its LF
  std::vector<QByteArray> lines_;  // the counted lines read, line ends removed
  bool marked_utf8_ = false;       // the file began with a UTF-8 byte-order mark
  bool all_valid_utf8_ = true;
  bool beyond_ascii_ = false;
  int vertex_count_ = 0;  // 0 until line 8 has been read
};

// The whole file in memory (tests, the fuzz target).
SourceData ParseSourceData(const QByteArray& bytes);

// Reads the file at path. Raises the platform texts for input/output errors ("File not
// found", "File access denied", ...) and the reader's errors.
SourceData ReadSourceDataFile(const QString& path);

// Writes the bytes to path atomically: the file appears complete or not at all, and
// a file that was there stays intact on any error. Raises the input/output texts.
void WriteSourceDataFile(const QString& path, const QByteArray& bytes);

}  // namespace mirvel
