#include "entry/source_data_file.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <fcntl.h>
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
// Bytes read from the file at a time.
constexpr std::size_t kReadChunk = 64 * 1024;

[[noreturn]] void Raise(const QString& text) { throw Error(text.toStdString()); }

// The first control character of a text (C0, DEL or C1), if any. NUL is one of them,
// so it cannot be told by a null QChar.
std::optional<QChar> FirstControlCharacter(const QString& text) {
  for (const QChar c : text) {
    if (c.category() == QChar::Other_Control) return c;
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

SourceDataReader::SourceDataReader() {
  if (!QStringDecoder(kFileEncoding).isValid()) {
    Raise(QStringLiteral("Кодировка Windows-1251 недоступна."));
  }
}

int SourceDataReader::LinesNeeded() const {
  if (vertex_count_ == 0) return kSourceHeaderLines;
  return kSourceHeaderLines + kSourceLinesPerRow * vertex_count_;
}

qsizetype SourceDataReader::PendingBound() const {
  // A text's unit (a QChar, as the fields count them) takes at most 3 bytes in UTF-8;
  // a CR may end the line; the first line may start with the 3-byte mark.
  qsizetype bound = qsizetype{3} * kMaxFieldTextLength + 1;
  if (lines_.empty()) bound += kUtf8Mark.size();
  return bound;
}

std::vector<QString> SourceDataReader::DecodeLines() const {
  // Windows-1251 Cyrillic is practically never valid UTF-8, so lines that are valid
  // UTF-8 and hold more than ASCII were written as UTF-8.
  const bool utf8 = marked_utf8_ || (all_valid_utf8_ && beyond_ascii_);
  QStringDecoder decoder =
      utf8 ? QStringDecoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless)
           : QStringDecoder(kFileEncoding, QStringConverter::Flag::Stateless);
  std::vector<QString> texts;
  texts.reserve(lines_.size());
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const QString number = QString::number(i + 1);
    if (marked_utf8_ && !lines_[i].isValidUtf8()) {
      Raise(QStringLiteral("Файл помечен как записанный в кодировке UTF-8, но строка %1 "
                           "записана не в ней: это не файл исходных данных.")
                .arg(number));
    }
    QString text = decoder.decode(lines_[i]);
    if (text.size() > kMaxFieldTextLength) {
      Raise(QStringLiteral("Строка %1 файла длиннее %2 знаков: это не файл исходных данных.")
                .arg(number, QString::number(kMaxFieldTextLength)));
    }
    if (const std::optional<QChar> c = FirstControlCharacter(text)) {
      Raise(QStringLiteral("Строка %1 файла содержит управляющий знак (код %2): это не файл "
                           "исходных данных.")
                .arg(number, CodeOf(*c)));
    }
    texts.push_back(std::move(text));
  }
  return texts;
}

void SourceDataReader::TakeLine(QByteArray line) {
  if (lines_.empty() && line.startsWith(kUtf8Mark)) {
    marked_utf8_ = true;
    line.remove(0, kUtf8Mark.size());
  }
  // A line ends at LF; a CR just before it belongs to the line end.
  if (line.endsWith('\r')) line.chop(1);
  if (all_valid_utf8_ && !line.isValidUtf8()) all_valid_utf8_ = false;
  if (!beyond_ascii_) {
    beyond_ascii_ = std::any_of(line.cbegin(), line.cend(),
                                [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  }
  lines_.push_back(std::move(line));
  if (lines_.size() == static_cast<std::size_t>(kSourceHeaderLines)) {
    // The lines so far are checked first, so that the first fault in the file is the
    // one reported.
    const std::vector<QString> header = DecodeLines();
    vertex_count_ = VertexCountFromText(header[kSourceCountLine].toStdString());
  }
}

bool SourceDataReader::Feed(const char* bytes, std::size_t size) {
  const char* end = bytes + size;
  while (bytes != end && lines_.size() < static_cast<std::size_t>(LinesNeeded())) {
    const char* lf = std::find(bytes, end, '\n');
    if (pending_.size() + (lf - bytes) > PendingBound()) {
      // Surely too long, whatever the encoding: refused before it is held.
      DecodeLines();
      Raise(QStringLiteral("Строка %1 файла длиннее %2 знаков: это не файл исходных данных.")
                .arg(QString::number(lines_.size() + 1), QString::number(kMaxFieldTextLength)));
    }
    pending_.append(bytes, lf - bytes);
    if (lf == end) return true;
    TakeLine(std::move(pending_));
    pending_.clear();
    bytes = lf + 1;
  }
  return lines_.size() < static_cast<std::size_t>(LinesNeeded());
}

SourceData SourceDataReader::Finish() {
  SourceData data;
  // The last line may lack its line end.
  if (!pending_.isEmpty() && lines_.size() < static_cast<std::size_t>(LinesNeeded())) {
    data.lastLineUnfinished = true;
    TakeLine(std::move(pending_));
    pending_.clear();
  }
  data.linesRead = static_cast<int>(lines_.size());
  // Missing lines read as empty texts; an empty count is a conversion error.
  while (lines_.size() < static_cast<std::size_t>(LinesNeeded())) TakeLine({});
  data.missingLines = LinesNeeded() - data.linesRead;

  const std::vector<QString> texts = DecodeLines();
  for (int i = 0; i < kSourceHeaderLines; ++i) data.header[i] = texts[i];
  data.vertexCount = vertex_count_;
  data.rows.resize(static_cast<std::size_t>(vertex_count_));
  for (int row = 0; row < vertex_count_; ++row) {
    for (int column = 0; column < kSourceLinesPerRow; ++column) {
      data.rows[row][column] = texts[kSourceHeaderLines + kSourceLinesPerRow * row + column];
    }
  }
  return data;
}

SourceData ParseSourceData(const QByteArray& bytes) {
  SourceDataReader reader;
  reader.Feed(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  return reader.Finish();
}

SourceData ReadSourceDataFile(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Raise(InputOutputErrorText(errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};

  SourceDataReader reader;
  std::vector<char> chunk(kReadChunk);
  for (;;) {
    const ssize_t got = ::read(fd, chunk.data(), chunk.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      Raise(InputOutputErrorText(errno));
    }
    if (got == 0) break;
    if (!reader.Feed(chunk.data(), static_cast<std::size_t>(got))) break;
  }
  return reader.Finish();
}

void WriteSourceDataFile(const QString& path, const QByteArray& bytes) {
  WriteFileAtomically(path, bytes);
}

}  // namespace mirvel
