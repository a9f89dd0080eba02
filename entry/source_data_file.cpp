#include "entry/source_data_file.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include "core/errors.h"
#include "core/number_text.h"
#include "platform/file_output.h"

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

// The byte-order mark a text editor may put before UTF-8 text.
const QByteArray kUtf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");

}  // namespace

QByteArray EncodeSourceLines(const std::vector<SourceLine>& lines) {
  QStringEncoder encoder(kFileEncoding, QStringConverter::Flag::Stateless);
  if (!encoder.isValid()) Raise(QStringLiteral("Кодировка Windows-1251 недоступна."));
  QByteArray bytes;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const SourceLine& line = lines[index];
    if (const std::optional<QChar> c = FirstControlCharacter(line.text)) {
      throw SourceTextError(
          QStringLiteral("Поле «%1» содержит управляющий знак (код %2), который нельзя "
                         "сохранить в файле. Файл не записан.")
              .arg(line.fieldName, CodeOf(*c)),
          static_cast<int>(index));
    }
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
  }
  return bytes;
}

namespace {

// One decoder for every file: opening the code page costs more than reading a file.
// Stateless, so nothing of one file reaches the next.
QStringDecoder& FileDecoder() {
  thread_local QStringDecoder decoder(kFileEncoding, QStringConverter::Flag::Stateless);
  return decoder;
}

bool IsAscii(QByteArrayView line) {
  return std::all_of(line.begin(), line.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A line of digits, signs and separators is the same in ASCII, UTF-8 and the code
// page, so only a line with other bytes goes through a decoder.
QString DecodeLine(QByteArrayView line, bool utf8) {
  if (IsAscii(line)) return QString::fromLatin1(line);
  if (utf8) return QString::fromUtf8(line);
  return FileDecoder().decode(line);
}

[[noreturn]] void RaiseTooLong(std::size_t lineIndex) {
  Raise(QStringLiteral("Строка %1 файла длиннее %2 знаков: это не файл исходных данных.")
            .arg(QString::number(lineIndex + 1), QString::number(kMaxFieldTextLength)));
}

}  // namespace

SourceDataReader::SourceDataReader() {
  if (!FileDecoder().isValid()) Raise(QStringLiteral("Кодировка Windows-1251 недоступна."));
  // The lines of the largest data set: no growing on the way.
  const std::size_t most = kSourceHeaderLines + kSourceLinesPerRow * kMaxVertexCount;
  texts_.reserve(most);
  bytes_.reserve(most);
}

int SourceDataReader::LinesNeeded() const {
  if (vertex_count_ == 0) return kSourceHeaderLines;
  return kSourceHeaderLines + kSourceLinesPerRow * vertex_count_;
}

qsizetype SourceDataReader::PendingBound() const {
  // A text's unit (a QChar, as the fields count them) takes at most 3 bytes in UTF-8;
  // a CR may end the line; the first line may start with the 3-byte mark.
  qsizetype bound = qsizetype{3} * kMaxFieldTextLength + 1;
  if (texts_.empty()) bound += kUtf8Mark.size();
  return bound;
}

bool SourceDataReader::ReadsUtf8() const {
  // Windows-1251 Cyrillic is practically never valid UTF-8, so lines that are valid
  // UTF-8 and hold more than ASCII were written as UTF-8.
  return marked_utf8_ || (all_valid_utf8_ && beyond_ascii_);
}

void SourceDataReader::CheckLines() {
  for (; checked_ < texts_.size(); ++checked_) {
    if (marked_utf8_ && !bytes_[checked_].isValidUtf8()) {
      Raise(QStringLiteral("Файл помечен как записанный в кодировке UTF-8, но строка %1 "
                           "записана не в ней: это не файл исходных данных.")
                .arg(QString::number(checked_ + 1)));
    }
    const QString& text = texts_[checked_];
    if (text.size() > kMaxFieldTextLength) RaiseTooLong(checked_);
    if (const std::optional<QChar> c = FirstControlCharacter(text)) {
      Raise(QStringLiteral("Строка %1 файла содержит управляющий знак (код %2): это не файл "
                           "исходных данных.")
                .arg(QString::number(checked_ + 1), CodeOf(*c)));
    }
  }
}

void SourceDataReader::TakeLine(QByteArrayView line) {
  if (texts_.empty() && line.startsWith(kUtf8Mark)) {
    marked_utf8_ = true;
    line = line.sliced(kUtf8Mark.size());
  }
  // A line ends at LF; a CR just before it belongs to the line end.
  if (line.endsWith('\r')) line.chop(1);
  const bool ascii = IsAscii(line);
  if (!ascii) {
    beyond_ascii_ = true;
    if (all_valid_utf8_ && !line.isValidUtf8()) all_valid_utf8_ = false;
  }
  // The encoding is decided by every line read so far: when this line changes it, the
  // lines before it that are not ASCII are read again, and checked again.
  const bool utf8 = ReadsUtf8();
  if (utf8 != texts_utf8_) {
    texts_utf8_ = utf8;
    for (std::size_t i = 0; i < texts_.size(); ++i) {
      if (!bytes_[i].isEmpty()) texts_[i] = DecodeLine(bytes_[i], utf8);
    }
    checked_ = 0;
  }
  texts_.push_back(DecodeLine(line, utf8));
  // Only lines beyond ASCII may read differently later.
  bytes_.push_back(ascii ? QByteArray() : line.toByteArray());
  if (texts_.size() == static_cast<std::size_t>(kSourceHeaderLines)) {
    // The lines so far are checked first, so that the first fault in the file is the
    // one reported.
    CheckLines();
    vertex_count_ = VertexCountFromText(texts_[kSourceCountLine].toStdString());
  }
}

bool SourceDataReader::Feed(const char* bytes, std::size_t size) {
  const char* end = bytes + size;
  while (bytes != end && texts_.size() < static_cast<std::size_t>(LinesNeeded())) {
    const char* lf = std::find(bytes, end, '\n');
    if (pending_.size() + (lf - bytes) > PendingBound()) {
      // Surely too long, whatever the encoding: refused before it is held.
      CheckLines();
      RaiseTooLong(texts_.size());
    }
    if (lf == end) {
      pending_.append(bytes, lf - bytes);
      return true;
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
  return texts_.size() < static_cast<std::size_t>(LinesNeeded());
}

SourceData SourceDataReader::Finish() {
  SourceData data;
  // The last line may lack its line end.
  if (!pending_.isEmpty() && texts_.size() < static_cast<std::size_t>(LinesNeeded())) {
    data.lastLineUnfinished = true;
    TakeLine(pending_);
    pending_.clear();
  }
  data.linesRead = static_cast<int>(texts_.size());
  // Missing lines read as empty texts; an empty count is a conversion error.
  while (texts_.size() < static_cast<std::size_t>(LinesNeeded())) TakeLine({});
  data.missingLines = LinesNeeded() - data.linesRead;
  CheckLines();

  for (int i = 0; i < kSourceHeaderLines; ++i) data.header[i] = std::move(texts_[i]);
  data.vertexCount = vertex_count_;
  data.rows.resize(static_cast<std::size_t>(vertex_count_));
  for (int row = 0; row < vertex_count_; ++row) {
    for (int column = 0; column < kSourceLinesPerRow; ++column) {
      data.rows[row][column] =
          std::move(texts_[kSourceHeaderLines + kSourceLinesPerRow * row + column]);
    }
  }
  return data;
}

SourceData ParseSourceData(const QByteArray& bytes) {
  SourceDataReader reader;
  reader.Feed(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  return reader.Finish();
}

namespace {

// Reads from an open file until the reader has every line it needs.
SourceData ReadOpenFile(int fd) {
  SourceDataReader reader;
  // Not zeroed: the bytes read are the only ones looked at.
  char chunk[kReadChunk];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, kReadChunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      Raise(InputOutputErrorText(errno));
    }
    if (got == 0) break;
    if (!reader.Feed(chunk, static_cast<std::size_t>(got))) break;
  }
  return reader.Finish();
}

struct FileCloser {
  int fd;
  ~FileCloser() { ::close(fd); }
};

}  // namespace

std::optional<SourceData> ReadChosenSourceFile(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  if (name.isEmpty()) return std::nullopt;
  const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    Raise(InputOutputErrorText(errno));
  }
  const FileCloser closer{fd};
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) return std::nullopt;
  return ReadOpenFile(fd);
}

void WriteSourceDataFile(const QString& path, const QByteArray& bytes) {
  WriteFileAtomically(path, bytes);
}

}  // namespace mirvel
