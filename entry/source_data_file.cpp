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

void SourceDataReader::TakeLine(QByteArrayView line) {
  // A line ends at LF; a CR just before it belongs to the line end.
  if (line.endsWith('\r')) line.chop(1);
  QString text = DecodeLine(line);
  if (const std::optional<QChar> c = FirstControlCharacter(text)) {
    Raise(QStringLiteral("Строка %1 файла содержит управляющий знак (код %2): это не файл "
                         "исходных данных.")
              .arg(QString::number(lines_.size() + 1), CodeOf(*c)));
  }
  lines_.push_back(std::move(text));
  if (lines_.size() == static_cast<std::size_t>(kSourceHeaderLines)) {
    vertex_count_ = VertexCountFromText(lines_[kSourceCountLine].toStdString());
  }
}

bool SourceDataReader::Feed(const char* bytes, std::size_t size) {
  const char* end = bytes + size;
  while (bytes != end && lines_.size() < static_cast<std::size_t>(LinesNeeded())) {
    const char* lf = std::find(bytes, end, '\n');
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
  return lines_.size() < static_cast<std::size_t>(LinesNeeded());
}

SourceData SourceDataReader::Finish() {
  // The last line may lack its line end.
  if (!pending_.isEmpty() && lines_.size() < static_cast<std::size_t>(LinesNeeded())) {
    TakeLine(pending_);
    pending_.clear();
  }
  // Missing lines read as empty texts; an empty count is a conversion error.
  while (lines_.size() < static_cast<std::size_t>(LinesNeeded())) TakeLine({});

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
