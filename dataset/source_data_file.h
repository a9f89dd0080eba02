#pragma once
// The source-data file (".thv"): the data-entry window's texts, one per line, each
// line ending in CR LF, in Windows-1251 bytes. Lines 1 ... 8 are the tie angle's
// degrees, minutes and seconds, X and Y of A, X and Y of B and the vertex count N;
// then four lines per grid row (degrees, minutes, seconds, distance), rows 1 ... N.
//
// Reading accepts lines ending in LF with or without CR. A file is read whole or
// refused, never in part: one whose last line has no line end (a cut file), one that
// ends before its data does, and one with anything after the data but blank lines and
// the tail are refused with a message naming the line. A UTF-8 byte-order mark is
// skipped, and lines that are valid UTF-8 with characters beyond ASCII are read as
// UTF-8 (as a text editor writes them); anything else is Windows-1251. It refuses a
// count outside 1 ... 24, control characters and a line longer than
// kMaxFieldTextLength, so that what it returns can fill the window as it is; it never
// holds more than one such line's bytes beyond the lines it keeps, whatever the size
// of the file. Only Qt Core is used here, so the reader can be fuzzed alone.
//
// The data set's settings follow as an optional tail, which readers of the bare
// format never reach: after the data and any blank lines, the line "[Mirvel]" (any
// case, blanks around it), then "key=value" lines in the same encoding and line ends,
// read by the strict grammar of core/data_set_settings.h (ReadSettingsTail).
//
// The tail names the kind of traverse (kind=linked|hanging; none for a closed one),
// and the rows keep their layout: row i < N holds the angle at point i and the side
// to the next point, row N the side B-1. For a linked traverse (N = n + 1) row N is C
// (the angle at C; end=X;Y and end_orientation=X;Y give C and D); for a hanging one
// (N = n) row N is the last point, its angle cell empty.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "core/data_set_settings.h"
#include "core/errors.h"
#include "core/traverse_store.h"
#include "dataset/file_output.h"  // InputOutputErrorText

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
  // The texts of lines 1 ... 8, in file order, as UTF-8 (whatever the file's
  // encoding): a number is a few ASCII bytes, kept without a QString of its own.
  std::array<std::string, kSourceHeaderLines> header;
  // The count read from line 8, 1 ... 24.
  int vertexCount = 0;
  // rows[i - 1]: grid row i, columns 1 ... 4, as UTF-8.
  std::vector<std::array<std::string, kSourceLinesPerRow>> rows;
  // Lines read from the file: the data's and every one after them.
  int linesRead = 0;
  // Read from the tail; the defaults when the file has none.
  DataSetSettings settings;
};

// The most bytes the tail may hold: far more than any data set's settings need, and
// a bound on what a file that is not ours can make the reader keep. Counted alike by
// the reader, which refuses a longer tail, and the writers, which refuse to write one:
// the bytes of the tail's lines after its opening line, line ends included.
inline constexpr std::size_t kMaxSettingsTailBytes = 256 * 1024;

// What the writer may put in the tail, the reader takes back: the longest point line
// ("point=" and "name;X;Y", a coordinate at most kLongestNumberText characters) is no
// longer than a line may be, and the largest data set's tail (every setting, 300 such
// points, at most three bytes a character should the file be turned into UTF-8) is
// within kMaxSettingsTailBytes. The names are bounded where they are typed, pasted
// and imported (kMaxPointNameLength).
inline constexpr std::size_t kLongestNumberText = 24;  // "-1,23456789012345E-308"
inline constexpr std::size_t kLongestPointLine =
    kPointKey.size() + 1 + kMaxPointNameLength + 2 * (1 + kLongestNumberText);
static_assert(kLongestPointLine <= static_cast<std::size_t>(kMaxFieldTextLength));
static_assert(kSettingsSectionLine.size() + 2 + kDistributionKey.size() + 1 +
                  kDistributionProportional.size() + 2 +
                  kMaxDesignPoints * (3 * kLongestPointLine + 2) <=
              kMaxSettingsTailBytes);

// One text to be written, and the name of the field it comes from (for the message
// that refuses it).
struct SourceLine {
  QString text;
  QString fieldName;
};

// A refused text of a data set, with the index of the file line that holds it (from
// 0: the eight header lines, then four per grid row), so that the window can show the
// field or cell: a text the file cannot hold, or one the hand-over cannot convert.
class SourceTextError : public Error {
 public:
  SourceTextError(const QString& text, int index) : Error(text.toStdString()), index_(index) {}
  SourceTextError(const Error& error, int index) : Error(error), index_(index) {}
  int Index() const { return index_; }

 private:
  int index_;
};

// The file's bytes: each text in Windows-1251 followed by CR LF; the lines from
// tailStart on are the tail, its opening line first (none when tailStart is
// lines.size()). Raises a SourceTextError naming the field when a text holds a
// character the encoding cannot hold, or a control character (it would break the lines
// apart), and one with the index of the tail's opening line when the tail is longer
// than kMaxSettingsTailBytes (the reader would refuse the file: a tail of lines kept
// from a file with LF alone grows by a CR a line).
QByteArray EncodeSourceLines(const std::vector<SourceLine>& lines, std::size_t tailStart);

// The bytes of a recovery copy: a UTF-8 byte-order mark, then each text in UTF-8
// followed by CR LF, which the reader takes back as it is, any character included (a
// text the Windows-1251 file cannot hold is still the user's typing). Raises as
// EncodeSourceLines for a control character, an over-long text or an over-long tail.
QByteArray EncodeRecoveryLines(const std::vector<SourceLine>& lines, std::size_t tailStart);

// The tail lines of the settings of a data set of vertexCount grid rows ("[Mirvel]" and
// its entries, as SettingsLines writes them), each with the name of its place in the
// file for EncodeSourceLines (a point's line by the point's number); none for a data set
// at its defaults without points.
std::vector<SourceLine> SettingsSourceLines(const DataSetSettings& settings,
                                            std::int32_t vertexCount);

// The lines a data set can count: the header and four per row of the largest one.
inline constexpr int kMaxSourceLines = kSourceHeaderLines + kSourceLinesPerRow * kMaxVertexCount;

// Reads a file fed in pieces into a data set, which it starts afresh: each line's text
// goes straight to its place there. Feed() takes the file's bytes in order, Finish()
// is called at its end. Both raise an error for a bad count (the conversion or count
// error of line 8), a control character or an over-long text in any line, a file
// marked as UTF-8 that is not, a line after the data that is neither blank nor the
// tail, or more than kMaxSettingsTailBytes after the data; Finish() for a cut or short
// file and a tail its grammar refuses. The data set is then to be thrown away.
class SourceDataReader {
 public:
  explicit SourceDataReader(SourceData& into);
  void Feed(const char* bytes, std::size_t size);
  void Finish();

 private:
  // The line read up to its LF (the LF not included).
  void TakeLine(QByteArrayView line);
  // The place of counted line index (from 0) in the data set: a header line, or a
  // cell of a row once the count has sized the rows.
  std::string& Text(std::size_t index);
  // Checks the lines decoded since the last check, in file order: raises for the first
  // control character or over-long text, or a line of a file marked as UTF-8 that is
  // not.
  void CheckLines();
  void CheckLine(std::size_t index, std::string_view text, QByteArrayView bytes,
                 bool tabsAreBlanks = false) const;
  // Reads the counted lines again when the lines so far decide another encoding.
  void FollowEncoding();
  bool DataComplete() const { return taken_ >= lines_needed_; }
  // Lines taken so far, those after the data included.
  std::size_t LinesTaken() const;
  // A line after the counted ones (fileBytes: its bytes in the file, line end
  // included): a blank line, the opening "[Mirvel]" or a line of the tail; raises for
  // anything else.
  void TakeAfterLine(QByteArrayView line, std::size_t fileBytes);
  // Raises when the bytes after the data grow beyond kMaxSettingsTailBytes.
  void CountAfterData(std::size_t bytes);
  // The encoding the lines read so far say: UTF-8 or Windows-1251.
  bool ReadsUtf8() const;
  // The most bytes the line being read may take before it is surely too long.
  qsizetype PendingBound() const;
  int LinesNeeded() const;

  SourceData& data_;
  QByteArray pending_;  // the line being read when it spans pieces, up to its LF
  // The counted lines taken; their texts, decoded as texts_utf8_ says, as UTF-8, are
  // in data_. The bytes of those that are not ASCII (empty for the others, and none
  // after the last of them: a file of ASCII keeps none), read again should the
  // encoding change.
  std::size_t taken_ = 0;
  std::vector<QByteArray> bytes_;
  bool texts_utf8_ = false;
  // Whether each counted line is ASCII with no control character and no longer than a
  // field: such a line passes every check, and is not checked again.
  std::array<bool, kMaxSourceLines> plain_{};
  std::size_t checked_ = 0;   // lines [0, checked_) have been checked
  bool marked_utf8_ = false;  // the file began with a UTF-8 byte-order mark
  bool all_valid_utf8_ = true;
  bool beyond_ascii_ = false;
  int vertex_count_ = 0;  // 0 until line 8 has been read
  // LinesNeeded(), kept: asked after every line.
  std::size_t lines_needed_ = kSourceHeaderLines;
  // The lines after the counted ones, in file order: the bytes of the tail's lines
  // after its opening line (from tail_start_ on), decoded once the encoding is known;
  // an empty array for a blank line before it and for the opening line itself.
  std::vector<QByteArray> after_;
  bool section_read_ = false;
  std::size_t tail_start_ = 0;
  std::size_t after_bytes_ = 0;  // counted as CountAfterData says
};

// The whole file in memory (tests, the fuzz target).
SourceData ParseSourceData(const QByteArray& bytes);

// The message when no file was chosen, or the chosen one does not exist.
inline constexpr char kChooseValidPathText[] = "Выберите корректный путь к файлу!";

// Reads the file at path, or gives nothing when there is no such file, or it is a
// folder (the user is to choose another). Raises the platform texts for input/output
// errors ("File access denied", ...) and the reader's errors.
std::optional<SourceData> ReadChosenSourceFile(const QString& path);
// The same for a name as the file system holds it (a command-line argument): its bytes
// are used as they are, so a name in another encoding than the locale's (a data set
// unpacked from an archive made on another system) still opens.
std::optional<SourceData> ReadChosenSourceFileNamed(const char* fileSystemName);

// Writes the bytes to path atomically: the file appears complete or not at all, and
// a file that was there stays intact on any error. Raises the input/output texts.
void WriteSourceDataFile(const QString& path, const QByteArray& bytes);

}  // namespace mirvel
