#include "entry/source_data_file.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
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

// "[Mirvel]", the line that opens the tail, as bytes of the file and as text.
QByteArrayView SectionLineBytes() {
  return QByteArrayView(kSettingsSectionLine.data(),
                        static_cast<qsizetype>(kSettingsSectionLine.size()));
}
QString SectionLineText() { return QString::fromLatin1(SectionLineBytes()); }

}  // namespace

QByteArray EncodeSourceLines(const std::vector<SourceLine>& lines) {
  QStringEncoder encoder(kFileEncoding, QStringConverter::Flag::Stateless);
  if (!encoder.isValid()) Raise(QStringLiteral("Кодировка Windows-1251 недоступна."));
  QByteArray bytes;
  for (const SourceLine& line : lines) {
    if (const std::optional<QChar> c = FirstControlCharacter(line.text)) {
      Raise(QStringLiteral("Поле «%1» содержит управляющий знак (код %2), который нельзя "
                           "сохранить в файле. Файл не записан.")
                .arg(line.fieldName, CodeOf(*c)));
    }
    for (const QChar c : line.text) {
      // Checked one character at a time to name the one that does not fit.
      QStringEncoder single(kFileEncoding, QStringConverter::Flag::Stateless);
      const QByteArray encoded = single.encode(QStringView(&c, 1));
      if (single.hasError() || encoded.size() != 1) {
        Raise(QStringLiteral("Поле «%1» содержит знак «%2», которого нет в кодировке "
                             "Windows-1251 файла. Файл не записан.")
                  .arg(line.fieldName, QString(c)));
      }
    }
    bytes += encoder.encode(line.text);
    bytes += "\r\n";
  }
  return bytes;
}

std::vector<SourceLine> SettingsSourceLines(const DataSetSettings& settings) {
  std::vector<SourceLine> lines;
  const QString section = SectionLineText();
  int number = 0;
  for (const std::string& line : SettingsLines(settings)) {
    lines.push_back(
        {QString::fromStdString(line),
         number == 0 ? section : QStringLiteral("%1, строка %2").arg(section).arg(number)});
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

// A line of digits, signs and separators is the same in ASCII, so only a line with
// other bytes goes through the code page.
QString DecodeLine(QByteArrayView line) {
  const bool ascii = std::all_of(line.begin(), line.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) return QString::fromLatin1(line);
  return FileDecoder().decode(line);
}

}  // namespace

SourceDataReader::SourceDataReader() {
  if (!FileDecoder().isValid()) Raise(QStringLiteral("Кодировка Windows-1251 недоступна."));
  // The lines of the largest data set: no growing on the way.
  lines_.reserve(kSourceHeaderLines + kSourceLinesPerRow * kMaxVertexCount);
}

int SourceDataReader::LinesNeeded() const {
  if (vertex_count_ == 0) return kSourceHeaderLines;
  return kSourceHeaderLines + kSourceLinesPerRow * vertex_count_;
}

bool SourceDataReader::DataComplete() const {
  return lines_.size() >= static_cast<std::size_t>(LinesNeeded());
}

bool SourceDataReader::WantsMore() const { return !DataComplete() || tail_ != Tail::kAbsent; }

bool SourceDataReader::TailGoesOn(QByteArrayView piece) {
  const auto length = static_cast<std::size_t>(pending_.size() + piece.size());
  if (tail_ == Tail::kUndecided) {
    // The opening line, with or without its CR, or a beginning of it; anything else is
    // not the tail, and the rest of the file is not read.
    const QByteArray opening = SectionLineBytes().toByteArray() + '\r';
    if (length > static_cast<std::size_t>(opening.size()) ||
        !opening.startsWith(pending_ + piece.toByteArray())) {
      tail_ = Tail::kAbsent;
    }
  } else if (tail_ == Tail::kReading && tail_bytes_ + length > kMaxSettingsTailBytes) {
    Raise(QStringLiteral("Раздел %1 файла длиннее %2 байт: это не файл исходных данных.")
              .arg(SectionLineText(), QString::number(kMaxSettingsTailBytes)));
  }
  return tail_ != Tail::kAbsent;
}

void SourceDataReader::TakeLine(QByteArrayView line) {
  // A line ends at LF; a CR just before it belongs to the line end.
  if (line.endsWith('\r')) line.chop(1);
  if (DataComplete() && tail_ == Tail::kUndecided) {
    // The line after the data opens the tail or is ignored, unread, as before.
    tail_ = line == SectionLineBytes() ? Tail::kReading : Tail::kAbsent;
    if (tail_ == Tail::kReading) ++tail_lines_;
    return;
  }
  const int lineNumber = static_cast<int>(lines_.size()) + tail_lines_ + 1;
  QString text = DecodeLine(line);
  if (const std::optional<QChar> c = FirstControlCharacter(text)) {
    Raise(QStringLiteral("Строка %1 файла содержит управляющий знак (код %2): это не файл "
                         "исходных данных.")
              .arg(QString::number(lineNumber), CodeOf(*c)));
  }
  if (tail_ == Tail::kReading) {
    ++tail_lines_;
    tail_bytes_ += static_cast<std::size_t>(line.size()) + 1;
    ReadSettingsLine(settings_, text.toStdString());
    return;
  }
  lines_.push_back(std::move(text));
  if (lines_.size() == static_cast<std::size_t>(kSourceHeaderLines)) {
    vertex_count_ = VertexCountFromText(lines_[kSourceCountLine].toStdString());
  }
}

bool SourceDataReader::Feed(const char* bytes, std::size_t size) {
  const char* end = bytes + size;
  while (bytes != end && WantsMore()) {
    const char* lf = std::find(bytes, end, '\n');
    if (DataComplete() && !TailGoesOn(QByteArrayView(bytes, lf - bytes))) break;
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
  return WantsMore();
}

SourceData SourceDataReader::Finish() {
  // The last line may lack its line end.
  if (!pending_.isEmpty() && (!DataComplete() || tail_ == Tail::kReading)) {
    TakeLine(pending_);
    pending_.clear();
  }
  // Missing lines read as empty texts; an empty count is a conversion error.
  while (!DataComplete()) TakeLine({});

  SourceData data;
  for (int i = 0; i < kSourceHeaderLines; ++i) data.header[i] = lines_[i];
  data.vertexCount = vertex_count_;
  data.rows.resize(static_cast<std::size_t>(vertex_count_));
  for (int row = 0; row < vertex_count_; ++row) {
    for (int column = 0; column < kSourceLinesPerRow; ++column) {
      data.rows[row][column] =
          lines_[kSourceHeaderLines + kSourceLinesPerRow * row + column];
    }
  }
  data.settings = settings_;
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
