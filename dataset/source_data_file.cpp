#include "dataset/source_data_file.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <string>
#include <string_view>

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include "core/errors.h"
#include "core/traverse_store.h"
#include "dataset/file_output.h"

namespace mirvel {
namespace {

// The code page of the program's texts.
constexpr char kFileEncoding[] = "windows-1251";
// Bytes read from the file at a time: a whole data set of 24 vertices at once.
constexpr std::size_t kReadChunk = 16 * 1024;

[[noreturn]] void Raise(const QString& text) { throw Error(text.toStdString()); }

// The first control character of a text (C0, DEL or C1), if any. NUL is one of them,
// so it cannot be told by a null QChar.
std::optional<QChar> FirstControlCharacter(const QString& text) {
  for (const QChar c : text) {
    // C0 and DEL without the Unicode tables; C1 and the rest through them.
    const char16_t code = c.unicode();
    if (code < 0x20 || code == 0x7F) return c;
    if (code > 0x7F && c.category() == QChar::Other_Control) return c;
  }
  return std::nullopt;
}

QString CodeOf(QChar c) { return QString::number(c.unicode()); }

// "[Mirvel]", the line that opens the tail, as bytes of the file and as text.
QByteArrayView SectionLineBytes() {
  return QByteArrayView(kSettingsSectionLine.data(),
                        static_cast<qsizetype>(kSettingsSectionLine.size()));
}
QString SectionLineText() { return QString::fromLatin1(SectionLineBytes()); }

// The byte-order mark a text editor may put before UTF-8 text.
const QByteArray kUtf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");

// The same in UTF-8 text: C0 and DEL are single bytes, C1 (U+0080 ... U+009F, the
// rest of the control characters) the pairs C2 80 ... C2 9F. Gives the character's
// code; a tab is none where tabsAreBlanks.
std::optional<char16_t> FirstControlCode(std::string_view utf8, bool tabsAreBlanks) {
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte == '\t' && tabsAreBlanks) continue;
    if (byte < 0x20 || byte == 0x7F) return byte;
    if (byte == 0xC2 && i + 1 < utf8.size()) {
      const auto next = static_cast<unsigned char>(utf8[i + 1]);
      if (next >= 0x80 && next <= 0x9F) return next;
    }
  }
  return std::nullopt;
}

// The length of valid UTF-8 text in QChar units, as a field counts it: one per
// character, two for one beyond the Basic Multilingual Plane (a 4-byte sequence).
}  // namespace

namespace {

// Raises for a line the reader would refuse: one longer than a line may be, or holding
// a control character (it would break the lines apart).
void CheckWritable(const SourceLine& line, std::size_t index) {
  // The reader refuses a longer line: a file with one could never be opened again.
  if (line.text.size() > kMaxFieldTextLength) {
    throw SourceTextError(QStringLiteral("Поле «%1» длиннее %2 знаков. Файл не записан.")
                              .arg(line.fieldName, QString::number(kMaxFieldTextLength)),
                          static_cast<int>(index));
  }
  if (const std::optional<QChar> c = FirstControlCharacter(line.text)) {
    throw SourceTextError(
        QStringLiteral("Поле «%1» содержит управляющий знак (код %2), который нельзя "
                       "сохранить в файле. Файл не записан.")
            .arg(line.fieldName, CodeOf(*c)),
        static_cast<int>(index));
  }
}

// Raises when the tail (lines from tailStart on, encoded into bytes, where the line
// after its opening one begins at bodyStart) is longer than the reader takes.
void CheckTailLength(const QByteArray& bytes, std::size_t tailStart, qsizetype bodyStart) {
  if (bodyStart < 0) return;
  const auto length = static_cast<std::size_t>(bytes.size() - bodyStart);
  if (length <= kMaxSettingsTailBytes) return;
  throw SourceTextError(
      QStringLiteral("Раздел %1 длиннее %2 байт: такой файл нельзя будет открыть. Файл не "
                     "записан.")
          .arg(SectionLineText(), QString::number(kMaxSettingsTailBytes)),
      static_cast<int>(tailStart));
}

}  // namespace

QByteArray EncodeRecoveryLines(const std::vector<SourceLine>& lines, std::size_t tailStart) {
  QByteArray bytes("\xEF\xBB\xBF");
  qsizetype bodyStart = -1;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    CheckWritable(lines[index], index);
    bytes += lines[index].text.toUtf8();
    bytes += "\r\n";
    if (index == tailStart) bodyStart = bytes.size();
  }
  CheckTailLength(bytes, tailStart, bodyStart);
  return bytes;
}

QByteArray EncodeSourceLines(const std::vector<SourceLine>& lines, std::size_t tailStart) {
  QStringEncoder encoder(kFileEncoding, QStringConverter::Flag::Stateless);
  if (!encoder.isValid()) Raise(QStringLiteral("Кодировка Windows-1251 недоступна."));
  QByteArray bytes;
  qsizetype bodyStart = -1;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const SourceLine& line = lines[index];
    CheckWritable(line, index);
    for (const QChar c : line.text) {
      // Checked one character at a time to name the one that does not fit.
      QStringEncoder single(kFileEncoding, QStringConverter::Flag::Stateless);
      const QByteArray encoded = single.encode(QStringView(&c, 1));
      if (single.hasError() || encoded.size() != 1) {
        throw SourceTextError(
            QStringLiteral("Поле «%1» содержит знак «%2», которого нет в кодировке "
                           "Windows-1251 файла. Файл не записан.")
                .arg(line.fieldName, QString(c)),
            static_cast<int>(index));
      }
    }
    bytes += encoder.encode(line.text);
    bytes += "\r\n";
    if (index == tailStart) bodyStart = bytes.size();
  }
  CheckTailLength(bytes, tailStart, bodyStart);
  return bytes;
}

std::vector<SourceLine> SettingsSourceLines(const DataSetSettings& settings,
                                            std::int32_t vertexCount) {
  std::vector<SourceLine> lines;
  const QString section = SectionLineText();
  const std::string pointPrefix = std::string(kPointKey) + "=";
  int number = 0;
  std::size_t point = 0;
  for (const std::string& line : SettingsLines(settings, vertexCount)) {
    QString fieldName =
        number == 0 ? section : QStringLiteral("%1, строка %2").arg(section).arg(number);
    // The points come before the kept lines, so the first lines of the key are theirs;
    // only a name can hold a character the file cannot, so the message names the point.
    if (point < settings.Points.size() && line.starts_with(pointPrefix)) {
      ++point;
      fieldName = QStringLiteral("Точка %1, имя").arg(point);
    }
    lines.push_back({QString::fromStdString(line), fieldName});
    ++number;
  }
  return lines;
}

namespace {

// One decoder for every file: opening the code page costs more than reading a file.
// Stateless, so nothing of one file reaches the next.
QStringDecoder& FileDecoder() {
  thread_local QStringDecoder decoder(kFileEncoding, QStringConverter::Flag::Stateless);
  return decoder;
}

bool IsBlankLine(QByteArrayView line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

bool IsAscii(QByteArrayView line) {
  return std::all_of(line.begin(), line.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A line as UTF-8 text. A line of digits, signs and separators is the same in ASCII,
// UTF-8 and the code page, and so is kept as it is; only the code page's other bytes
// go through a decoder. A line read as UTF-8 is kept as it is too: one that is not
// valid UTF-8 is refused before its text is used. Byte-order marks opening a line
// (files joined into one) are no part of its text: a QString made from UTF-8 drops
// one itself, so all of them go, and the report and the windows read the same field.
std::string DecodeLine(QByteArrayView line, bool utf8) {
  while (utf8 && line.startsWith(kUtf8Mark)) line = line.sliced(kUtf8Mark.size());
  if (utf8 || IsAscii(line)) return std::string(line.data(), static_cast<std::size_t>(line.size()));
  return QString(FileDecoder().decode(line)).toStdString();
}

// What a byte of a line is, for the one pass over it: beyond ASCII (the code page's
// letters, or a part of a UTF-8 sequence), or a control character of ASCII (C0 and
// DEL). Every other byte is a printable ASCII character.
constexpr unsigned char kBeyondAscii = 1;
constexpr unsigned char kAsciiControl = 2;
constexpr std::array<unsigned char, 256> kByteKinds = [] {
  std::array<unsigned char, 256> kinds{};
  for (int byte = 0; byte < 0x20; ++byte) kinds[byte] = kAsciiControl;
  kinds[0x7F] = kAsciiControl;
  for (int byte = 0x80; byte < 0x100; ++byte) kinds[byte] = kBeyondAscii;
  return kinds;
}();

[[noreturn]] void RaiseTooLong(std::size_t lineIndex) {
  Raise(QStringLiteral("Строка %1 файла длиннее %2 знаков: это не файл исходных данных.")
            .arg(QString::number(lineIndex + 1), QString::number(kMaxFieldTextLength)));
}

}  // namespace

SourceDataReader::SourceDataReader(SourceData& into) : data_(into) {
  if (!FileDecoder().isValid()) Raise(QStringLiteral("Кодировка Windows-1251 недоступна."));
  data_ = SourceData();
}

inline std::string& SourceDataReader::Text(std::size_t index) {
  if (index < static_cast<std::size_t>(kSourceHeaderLines)) return data_.header[index];
  const std::size_t cell = index - kSourceHeaderLines;
  return data_.rows[cell / kSourceLinesPerRow][cell % kSourceLinesPerRow];
}

int SourceDataReader::LinesNeeded() const {
  if (vertex_count_ == 0) return kSourceHeaderLines;
  return kSourceHeaderLines + kSourceLinesPerRow * vertex_count_;
}

qsizetype SourceDataReader::PendingBound() const {
  // A text's unit (a QChar, as the fields count them) takes at most 3 bytes in UTF-8;
  // a CR may end the line; the first line may start with the 3-byte mark.
  qsizetype bound = qsizetype{3} * kMaxFieldTextLength + 1;
  if (taken_ == 0) bound += kUtf8Mark.size();
  return bound;
}

bool SourceDataReader::ReadsUtf8() const {
  // Windows-1251 Cyrillic is practically never valid UTF-8, so lines that are valid
  // UTF-8 and hold more than ASCII were written as UTF-8.
  return marked_utf8_ || (all_valid_utf8_ && beyond_ascii_);
}

void SourceDataReader::CheckLine(std::size_t index, std::string_view text, QByteArrayView bytes,
                                 bool tabsAreBlanks) const {
  if (marked_utf8_ && !bytes.isValidUtf8()) {
    Raise(QStringLiteral("Файл помечен как записанный в кодировке UTF-8, но строка %1 "
                         "записана не в ней: это не файл исходных данных.")
              .arg(QString::number(index + 1)));
  }
  // Bytes are never fewer than characters: only a long line is counted.
  if (text.size() > static_cast<std::size_t>(kMaxFieldTextLength) &&
      Utf16Length(text) > static_cast<std::size_t>(kMaxFieldTextLength)) {
    RaiseTooLong(index);
  }
  if (const std::optional<char16_t> code = FirstControlCode(text, tabsAreBlanks)) {
    Raise(QStringLiteral("Строка %1 файла содержит управляющий знак (код %2): это не файл "
                         "исходных данных.")
              .arg(QString::number(index + 1), QString::number(*code)));
  }
}

void SourceDataReader::CheckLines() {
  for (; checked_ < taken_; ++checked_) {
    if (plain_[checked_]) continue;
    CheckLine(checked_, Text(checked_),
              checked_ < bytes_.size() ? QByteArrayView(bytes_[checked_]) : QByteArrayView());
  }
}

void SourceDataReader::FollowEncoding() {
  const bool utf8 = ReadsUtf8();
  if (utf8 == texts_utf8_) return;
  texts_utf8_ = utf8;
  for (std::size_t i = 0; i < bytes_.size(); ++i) {
    if (!bytes_[i].isEmpty()) Text(i) = DecodeLine(bytes_[i], utf8);
  }
  checked_ = 0;
}

std::size_t SourceDataReader::LinesTaken() const { return taken_ + after_.size(); }

void SourceDataReader::CountAfterData(std::size_t bytes) {
  after_bytes_ += bytes;
  if (after_bytes_ > kMaxSettingsTailBytes) {
    Raise(QStringLiteral("Раздел %1 файла длиннее %2 байт: это не файл исходных данных.")
              .arg(SectionLineText(), QString::number(kMaxSettingsTailBytes)));
  }
}

void SourceDataReader::TakeAfterLine(QByteArrayView line, std::size_t fileBytes) {
  const bool opening = !section_read_ && IsSettingsSectionLine(std::string_view(
                                             line.data(), static_cast<std::size_t>(line.size())));
  // Every byte after the data counts, line ends included, so that no file that is not
  // ours is held whole; the opening line's own are no part of the tail's length, as the
  // writer counts it.
  if (!opening) CountAfterData(fileBytes);
  if (opening) {
    section_read_ = true;
  } else if (!section_read_ && !IsBlankLine(line)) {
    // After the data only blank lines and the tail may follow. The lines before are
    // checked first, so that the first fault in the file is the one reported.
    FollowEncoding();
    CheckLines();
    Raise(QStringLiteral("Строка %1 файла: после данных (строк 1–%2) допускаются только пустые "
                         "строки и раздел %3. Файл не прочитан.")
              .arg(QString::number(LinesTaken() + 1), QString::number(taken_), SectionLineText()));
  }
  // Its text waits for the encoding, which its bytes help decide like any line's.
  if (!IsAscii(line)) {
    beyond_ascii_ = true;
    if (all_valid_utf8_ && !line.isValidUtf8()) all_valid_utf8_ = false;
  }
  after_.push_back(section_read_ && !opening ? line.toByteArray() : QByteArray());
  if (opening) tail_start_ = after_.size();
}

void SourceDataReader::TakeLine(QByteArrayView line) {
  // The line's bytes in the file, its LF included.
  const auto fileBytes = static_cast<std::size_t>(line.size()) + 1;
  if (taken_ == 0 && line.startsWith(kUtf8Mark)) {
    marked_utf8_ = true;
    line = line.sliced(kUtf8Mark.size());
  }
  // A line ends at LF; a CR just before it belongs to the line end.
  if (line.endsWith('\r')) line.chop(1);
  if (DataComplete()) {
    TakeAfterLine(line, fileBytes);
    return;
  }
  // One pass over the bytes: ASCII or not, and whether a byte is a control character
  // (which in an ASCII line it is).
  unsigned kinds = 0;
  for (const char c : line) kinds |= kByteKinds[static_cast<unsigned char>(c)];
  const bool ascii = (kinds & kBeyondAscii) == 0;
  // A plain line passes every check whatever the encoding turns out to be.
  const bool plain = kinds == 0 && line.size() <= kMaxFieldTextLength;
  if (!ascii) {
    beyond_ascii_ = true;
    if (all_valid_utf8_ && !line.isValidUtf8()) all_valid_utf8_ = false;
  }
  // The encoding is decided by every line read so far: when this line changes it, the
  // lines before it that are not ASCII are read again, and checked again. Only the
  // first line (its mark) and a line beyond ASCII can change it.
  if (!ascii || taken_ == 0) FollowEncoding();
  // Each place is written here once, and starts empty.
  std::string& text = Text(taken_);
  if (ascii) {
    text.append(line.data(), static_cast<std::size_t>(line.size()));
  } else {
    text = DecodeLine(line, texts_utf8_);
  }
  plain_[taken_] = plain;
  ++taken_;
  // Only lines beyond ASCII may read differently later.
  if (!ascii) {
    bytes_.resize(taken_);
    bytes_.back() = line.toByteArray();
  }
  if (taken_ == static_cast<std::size_t>(kSourceHeaderLines)) {
    // The lines so far are checked first, so that the first fault in the file is the
    // one reported.
    CheckLines();
    vertex_count_ = VertexCountFromText(data_.header[kSourceCountLine]);
    lines_needed_ = static_cast<std::size_t>(LinesNeeded());
    data_.rows.resize(static_cast<std::size_t>(vertex_count_));
  }
}

void SourceDataReader::Feed(const char* bytes, std::size_t size) {
  const char* end = bytes + size;
  while (bytes != end) {
    const char* lf = std::find(bytes, end, '\n');
    if (pending_.size() + (lf - bytes) > PendingBound()) {
      // Surely too long, whatever the encoding: refused before it is held.
      CheckLines();
      RaiseTooLong(LinesTaken());
    }
    if (lf == end) {
      pending_.append(bytes, lf - bytes);
      return;
    }
    if (pending_.isEmpty()) {
      // The whole line lies in this piece: read in place.
      TakeLine(QByteArrayView(bytes, lf - bytes));
    } else {
      pending_.append(bytes, lf - bytes);
      TakeLine(pending_);
      pending_.clear();
    }
    bytes = lf + 1;
  }
}

void SourceDataReader::Finish() {
  // The lines read may have decided the encoding. Their faults come first, so that the
  // first fault in the file is the one reported (a file that is not ours is said to be
  // none rather than cut).
  FollowEncoding();
  CheckLines();
  // The program ends every line it writes: a last line without its line end is what a
  // cut file looks like, and its last number may have lost digits.
  // A byte-order mark alone is an empty file, as the empty text it marks.
  if (taken_ == 0 && pending_ == kUtf8Mark) pending_.clear();
  if (!pending_.isEmpty()) {
    Raise(QStringLiteral("Файл обрывается на строке %1: у последней строки нет конца строки, "
                         "файл, возможно, обрезан. Файл не прочитан.")
              .arg(LinesTaken() + 1));
  }
  if (taken_ == 0) Raise(QStringLiteral("Файл пуст: это не файл исходных данных."));
  if (!DataComplete()) {
    if (vertex_count_ == 0) {
      Raise(QStringLiteral("Файл короче, чем нужно: он кончается на строке %1, а данные "
                           "занимают не меньше %2 строк (количество вершин — в строке %2). "
                           "Файл не прочитан.")
                .arg(taken_)
                .arg(kSourceHeaderLines));
    }
    Raise(QStringLiteral("Файл короче, чем нужно: он кончается на строке %1, а при количестве "
                         "вершин %2 данные занимают %3 строк. Файл не прочитан.")
              .arg(taken_)
              .arg(vertex_count_)
              .arg(lines_needed_));
  }
  // The tail in the file's encoding, checked as every line is, after the data, then
  // read by the settings' grammar; a line it refuses is named by its line in the file
  // (counted from 1).
  std::vector<std::string> tail;
  for (std::size_t i = tail_start_; i < after_.size(); ++i) {
    std::string text = DecodeLine(after_[i], texts_utf8_);
    // The tail's grammar takes tabs for blanks around its keys and values.
    CheckLine(taken_ + i, text, after_[i], true);
    tail.push_back(std::move(text));
  }
  try {
    data_.settings = ReadSettingsTail(tail, vertex_count_);
  } catch (const SettingsLineError& error) {
    Raise(QStringLiteral("Строка %1 файла: %2 Файл не прочитан.")
              .arg(QString::number(taken_ + tail_start_ + error.Line() + 1),
                   QString::fromUtf8(error.what())));
  }
  data_.linesRead = static_cast<int>(LinesTaken());
  data_.vertexCount = vertex_count_;
}

SourceData ParseSourceData(const QByteArray& bytes) {
  SourceData data;
  SourceDataReader reader(data);
  reader.Feed(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  reader.Finish();
  return data;
}

namespace {

// Reads from an open file until the reader has every line it needs. Nothing for a
// folder: reading refuses it, so no other system call has to ask what the path is.
std::optional<SourceData> ReadOpenFile(int fd) {
  std::optional<SourceData> data(std::in_place);
  SourceDataReader reader(*data);
  // Not zeroed: the bytes read are the only ones looked at.
  char chunk[kReadChunk];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, kReadChunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      if (errno == EISDIR) {
        data.reset();  // the reader touches it no more
        return data;
      }
      Raise(InputOutputErrorText(errno));
    }
    if (got == 0) break;
    reader.Feed(chunk, static_cast<std::size_t>(got));
  }
  reader.Finish();
  return data;
}

struct FileCloser {
  int fd;
  ~FileCloser() { ::close(fd); }
};

}  // namespace

std::optional<SourceData> ReadChosenSourceFile(const QString& path) {
  return ReadChosenSourceFileNamed(QFile::encodeName(path).constData());
}

std::optional<SourceData> ReadChosenSourceFileNamed(const char* fileSystemName) {
  if (*fileSystemName == '\0') return std::nullopt;
  const int fd = ::open(fileSystemName, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    Raise(InputOutputErrorText(errno));
  }
  const FileCloser closer{fd};
  return ReadOpenFile(fd);
}

void WriteSourceDataFile(const QString& path, const QByteArray& bytes) {
  WriteFileAtomically(path, bytes);
}

}  // namespace mirvel
