// Saving and loading ".thv" files through the data-entry window's buttons, with the
// dialogs answered in advance.
#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <unistd.h>

#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/errors.h"
#include "dataset/source_data_file.h"
#include "platform/file_dialogs.h"
#include "tests/entry/entry_test_support.h"

namespace mirvel {
namespace {

const char kChooseValidPath[] = "Выберите корректный путь к файлу!";
// U+1F600, a character beyond the Basic Multilingual Plane: 4 bytes in UTF-8, a pair of
// surrogates (two QChar units) in a field.
const QByteArray kBeyondPlane = QByteArrayLiteral("\xF0\x9F\x98\x80");

// While alive, files are opened with the rights of an ordinary user even when the
// tests run as root, so that permissions refuse access as they would the user.
class AsOrdinaryUser {
 public:
  AsOrdinaryUser() {
    if (::geteuid() != 0) return;
    ::setfsuid(kNobody);
    changed_ = ::setfsuid(static_cast<uid_t>(-1)) == kNobody;
  }
  ~AsOrdinaryUser() {
    if (changed_) ::setfsuid(0);
  }
  bool Effective() const { return ::geteuid() != 0 || changed_; }

 private:
  static constexpr uid_t kNobody = 65534;
  bool changed_ = false;
};

class SourceDataFileTest : public EntryTest {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
    ASSERT_TRUE(dir.isValid());
  }

  QString Path(const QString& name) const { return dir.filePath(name); }

  static QByteArray Bytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll();
  }

  static void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  static void Save(const std::optional<QString>& answer) {
    PrimeNextFileAnswer(answer);
    Click(Windows().dataEntry->saveButton);
  }

  static void Load(const std::optional<QString>& answer) {
    PrimeNextFileAnswer(answer);
    Click(Windows().dataEntry->loadButton);
  }

  // Everything the window shows: the ten fields, the row count and every cell of the
  // rows ever used, hidden ones included.
  static QStringList WindowTexts() {
    QStringList texts;
    for (ChangeEdit* edit :
         {Windows().dataEntry->pointAXEdit, Windows().dataEntry->pointAYEdit,
          Windows().dataEntry->pointBXEdit, Windows().dataEntry->pointBYEdit,
          Windows().dataEntry->tieDegreesEdit, Windows().dataEntry->tieMinutesEdit,
          Windows().dataEntry->tieSecondsEdit, Windows().dataEntry->vertexCountEdit,
          Windows().dataEntry->converterDegreesEdit, Windows().dataEntry->converterDmsEdit}) {
      texts << edit->Text();
    }
    texts << QString::number(Grid()->RowCount());
    for (int row = 0; row <= 25; ++row) {
      for (int column = 0; column <= 4; ++column) texts << Grid()->Cell(column, row);
    }
    return texts;
  }

  QTemporaryDir dir;
};

TEST_F(SourceDataFileTest, RoundTripGivesBackEveryText) {
  const QStringList fields = {"", "1,5", "2.5", "-3", "1E5", "Привет", " 7 ", "5"};
  ChangeEdit* const inFileOrder[] = {
      Windows().dataEntry->tieDegreesEdit, Windows().dataEntry->tieMinutesEdit,
      Windows().dataEntry->tieSecondsEdit, Windows().dataEntry->pointAXEdit,
      Windows().dataEntry->pointAYEdit,    Windows().dataEntry->pointBXEdit,
      Windows().dataEntry->pointBYEdit};
  for (int i = 0; i < 7; ++i) inFileOrder[i]->SetText(fields[i]);
  EnterCount("5");
  FillRows(1, 5);
  Grid()->SetCell(1, 2, "");
  Grid()->SetCell(4, 5, "ёЁ№-,.eE");
  const QStringList saved = WindowTexts();
  Save(Path("round"));
  ASSERT_TRUE(Messages().Messages().empty()) << Messages().Texts().join("; ").toStdString();

  for (int i = 0; i < 7; ++i) inFileOrder[i]->SetText("changed");
  FillRows(1, 5);
  PrimeNextAnswer(Answer::No);
  Load(Path("round.thv"));
  ASSERT_EQ(Messages().Texts(), QStringList({"Сохранить изменения исходных данных?"}));
  Messages().Clear();
  EXPECT_TRUE(Messages().Messages().empty()) << Messages().Texts().join("; ").toStdString();
  EXPECT_EQ(WindowTexts(), saved);
}

// The sample data set's file, line by line.
QByteArray SampleFile() {
  const char* const lines[] = {"147", "13",    "0",     "9593,15", "8729,04", "9619,14", "9076,78",
                               "5",   "85",    "32",    "30",      "51,04",   "105",     "25",
                               "0",   "41,26", "147",   "53",      "0",       "36,6",    "88",
                               "29",  "30",    "49,34", "112",     "41",      "30",      "59,57"};
  QByteArray bytes;
  for (const char* line : lines) bytes += QByteArray(line) + "\r\n";
  return bytes;
}

TEST_F(SourceDataFileTest, SampleSavedByteForByte) {
  Click(Windows().dataEntry->sampleButton);
  Save(Path("sample"));
  EXPECT_EQ(Bytes(Path("sample.thv")), SampleFile());
  // A name already ending in the extension, in any letter case, keeps it.
  Save(Path("again.thv"));
  EXPECT_EQ(Bytes(Path("again.thv")), SampleFile());
  Save(Path("upper.THV"));
  EXPECT_EQ(Bytes(Path("upper.THV")), SampleFile());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
            QStringList({"again.thv", "sample.thv", "upper.THV"}));
}

TEST_F(SourceDataFileTest, CyrillicIsWrittenInWindows1251) {
  Click(Windows().dataEntry->sampleButton);
  Windows().dataEntry->tieDegreesEdit->SetText("Привет");
  Save(Path("cyrillic"));
  EXPECT_TRUE(Bytes(Path("cyrillic.thv")).startsWith("\xCF\xF0\xE8\xE2\xE5\xF2\r\n13\r\n"));
}

TEST_F(SourceDataFileTest, ReadingAcceptsWhatEditorsWrite) {
  struct Case {
    const char* name;
    QByteArray bytes;
    QStringList fields;  // tieDegreesEdit, tieMinutesEdit, tieSecondsEdit, pointAXEdit,
                         // pointAYEdit, pointBXEdit, pointBYEdit, vertexCountEdit
    QStringList rowOne;
    QStringList rowB;
    const char* message = nullptr;  // the message after the load, if any
  };
  const QStringList sampleFields = {"147",     "13",      "0",       "9593,15",
                                    "8729,04", "9619,14", "9076,78", "5"};
  const QByteArray head = "1\n2\n3\n4\n5\n6\n7\n";
  const QByteArray privet1251 = "\xCF\xF0\xE8\xE2\xE5\xF2";
  const QByteArray privetUtf8 = QString("Привет").toUtf8();
  const Case cases[] = {
      {"LF only",
       QByteArray(SampleFile()).replace("\r\n", "\n"),
       sampleFields,
       {"85", "32", "30", "51,04"},
       {"112", "41", "30", "59,57"}},
      {"blank lines after the data",
       head + "1\na\nb\nc\nd\n\n \t\n\r\n",
       {"1", "2", "3", "4", "5", "6", "7", "1"},
       {"a", "b", "c", "d"},
       {"a", "b", "c", "d"}},
      {"a line of the longest length",
       "1\n2\n3\n" + QByteArray(1000, '9') + "\n5\n6\n7\n1\na\nb\nc\nd\n",
       {"1", "2", "3", QString(1000, '9'), "5", "6", "7", "1"},
       {"a", "b", "c", "d"},
       {"a", "b", "c", "d"}},
      {"UTF-8 byte-order mark",
       "\xEF\xBB\xBF" + SampleFile(),
       sampleFields,
       {"85", "32", "30", "51,04"},
       {"112", "41", "30", "59,57"}},
      {"UTF-8 text",
       privetUtf8 + "\n2\n3\n4\n5\n6\n7\n1\n" + privetUtf8 + "\nb\nc\nd\n",
       {"Привет", "2", "3", "4", "5", "6", "7", "1"},
       {"Привет", "b", "c", "d"},
       {"Привет", "b", "c", "d"}},
      {"UTF-8 text after a mark",
       "\xEF\xBB\xBF" + privetUtf8 + "\n2\n3\n4\n5\n6\n7\n1\na\nb\nc\nd\n",
       {"Привет", "2", "3", "4", "5", "6", "7", "1"},
       {"a", "b", "c", "d"},
       {"a", "b", "c", "d"}},
      {"Cyrillic 1000 characters in UTF-8",
       "1\n2\n3\n" + QString(1000, QChar(u'ж')).toUtf8() + "\n5\n6\n7\n1\na\nb\nc\nd\n",
       {"1", "2", "3", QString(1000, QChar(u'ж')), "5", "6", "7", "1"},
       {"a", "b", "c", "d"},
       {"a", "b", "c", "d"}},
      // Each character beyond the Basic Multilingual Plane counts two, as a field counts.
      {"500 characters beyond the plane in UTF-8",
       "1\n2\n3\n" + kBeyondPlane.repeated(500) + "\n5\n6\n7\n1\na\nb\nc\nd\n",
       {"1", "2", "3", QString::fromUtf8(kBeyondPlane.repeated(500)), "5", "6", "7", "1"},
       {"a", "b", "c", "d"},
       {"a", "b", "c", "d"}},
      {"Windows-1251 text",
       privet1251 + "\n2\n3\n4\n5\n6\n7\n1\na\nb\nc\nd\n",
       {"Привет", "2", "3", "4", "5", "6", "7", "1"},
       {"a", "b", "c", "d"},
       {"a", "b", "c", "d"}},
      // One line that is no UTF-8 makes the whole file Windows-1251, where the UTF-8
      // bytes of "Привет" read as these letters.
      {"Windows-1251 with a line that looks like UTF-8",
       privetUtf8 + "\n2\n3\n4\n5\n6\n7\n1\n" + privet1251 + "\nb\nc\nd\n",
       {"РџСЂРёРІРµС‚", "2", "3", "4", "5", "6", "7", "1"},
       {"Привет", "b", "c", "d"},
       {"Привет", "b", "c", "d"}},
  };
  for (const Case& c : cases) {
    Messages().Clear();
    FillRows(1, 6);
    WriteBytes(Path("lenient.thv"), c.bytes);
    Load(Path("lenient.thv"));
    EXPECT_EQ(Messages().Texts(),
              c.message ? QStringList({QString::fromUtf8(c.message)}) : QStringList())
        << c.name;
    const QStringList fields = {
        Windows().dataEntry->tieDegreesEdit->Text(), Windows().dataEntry->tieMinutesEdit->Text(),
        Windows().dataEntry->tieSecondsEdit->Text(), Windows().dataEntry->pointAXEdit->Text(),
        Windows().dataEntry->pointAYEdit->Text(),    Windows().dataEntry->pointBXEdit->Text(),
        Windows().dataEntry->pointBYEdit->Text(),    Windows().dataEntry->vertexCountEdit->Text()};
    // Compared as a whole: the long line would flood the failure message.
    EXPECT_TRUE(fields == c.fields) << c.name;
    const int last = Grid()->RowCount() - 1;
    EXPECT_EQ(last, c.fields[7].toInt()) << c.name;
    EXPECT_EQ(Grid()->Cell(0, last), "B") << c.name;
    QStringList rowOne, rowB;
    for (int column = 1; column <= 4; ++column) {
      rowOne << Grid()->Cell(column, 1);
      rowB << Grid()->Cell(column, last);
    }
    EXPECT_EQ(rowOne, c.rowOne) << c.name;
    EXPECT_EQ(rowB, c.rowB) << c.name;
  }
}

TEST_F(SourceDataFileTest, HugeFilesAreRefusedAtTheirFirstLongLine) {
  // 50 MB files, sparse on the disk: one huge line of NUL bytes, and a huge tail of
  // them after a whole data set. Each is refused as soon as its line is surely too long.
  constexpr qint64 kHuge = 50LL << 20;
  {
    QFile file(Path("line.thv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(kHuge));
    QFile tail(Path("tail.thv"));
    ASSERT_TRUE(tail.open(QIODevice::WriteOnly));
    tail.write(SampleFile());
    ASSERT_TRUE(tail.resize(kHuge));
  }
  Load(Path("line.thv"));
  EXPECT_EQ(Messages().Texts(),
            QStringList({"Строка 1 файла длиннее 1000 знаков: это не файл исходных данных."}));
  EXPECT_EQ(Windows().dataEntry->vertexCountEdit->Text(), "5");  // the window as it was
  Messages().Clear();
  Load(Path("tail.thv"));
  EXPECT_EQ(Messages().Texts(),
            QStringList({"Строка 29 файла длиннее 1000 знаков: это не файл исходных данных."}));

  // The reader holds no more of a line than the bound allows: the first piece of
  // 64 KiB of a single line is already refused.
  SourceData data;
  SourceDataReader reader(data);
  const QByteArray piece(64 * 1024, '7');
  EXPECT_THROW(reader.Feed(piece.constData(), static_cast<std::size_t>(piece.size())), Error);
}

TEST_F(SourceDataFileTest, ThreeRowsIntoFiveKeepTheHiddenRows) {
  FillRows(1, 5);
  WriteBytes(Path("three.thv"),
             "0\n0\n0\n1\n2\n3\n4\n3\n"
             "a1\nb1\nc1\nd1\na2\nb2\nc2\nd2\na3\nb3\nc3\nd3\n");
  Windows().dataEntry->converterDegreesEdit->SetText("30,7");
  Load(Path("three.thv"));
  EXPECT_EQ(RowLabels(), QStringList({"1", "2", "B"}));
  EXPECT_EQ(Grid()->Cell(4, 3), "d3");
  EXPECT_EQ(Windows().dataEntry->converterDegreesEdit->Text(),
            "30,7");  // the converter is not part of the file
  EnterCount("5");
  EXPECT_EQ(Grid()->Cell(1, 4), "r4c1");
  EXPECT_EQ(Grid()->Cell(4, 5), "r5c4");
  EXPECT_EQ(Grid()->Cell(4, 3), "d3");
}

TEST_F(SourceDataFileTest, BadFilesLeaveTheWindowUnchanged) {
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* message;
  };
  const QByteArray head = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n";
  const Case cases[] = {
      {"count 0", head + "0\r\n",
       "Количество вершин хода должно быть целым числом от 1 до 24, введено «0»."},
      {"count 25", head + "25\r\n",
       "Количество вершин хода должно быть целым числом от 1 до 24, введено «25»."},
      {"count x", head + "x\r\n",
       "Количество вершин хода должно быть целым числом от 1 до 24, введено «x»."},
      {"fewer than 8 lines", "1\r\n2\r\n",
       "Файл короче, чем нужно: он кончается на строке 2, а данные занимают не меньше 8 строк "
       "(количество вершин — в строке 8). Файл не прочитан."},
      {"empty file", "", "Файл пуст: это не файл исходных данных."},
      {"a byte-order mark alone", "\xEF\xBB\xBF", "Файл пуст: это не файл исходных данных."},
      {"short file", head + "2\r\n10\r\n",
       "Файл короче, чем нужно: он кончается на строке 9, а при количестве вершин 2 данные "
       "занимают 16 строк. Файл не прочитан."},
      // The program ends every line it writes: without its line end the last number may
      // have lost digits (59,57 -> 59,5).
      {"no line end at the end", SampleFile().chopped(2),
       "Файл обрывается на строке 28: у последней строки нет конца строки, файл, возможно, "
       "обрезан. Файл не прочитан."},
      {"cut inside the last number", SampleFile().chopped(3),
       "Файл обрывается на строке 28: у последней строки нет конца строки, файл, возможно, "
       "обрезан. Файл не прочитан."},
      {"cut inside the count", head + "1",
       "Файл обрывается на строке 8: у последней строки нет конца строки, файл, возможно, "
       "обрезан. Файл не прочитан."},
      // The sample cut in the middle of row 3's distance, "36,6".
      {"cut in the middle of a line", SampleFile().left(SampleFile().indexOf("36,6") + 3),
       "Файл обрывается на строке 20: у последней строки нет конца строки, файл, возможно, "
       "обрезан. Файл не прочитан."},
      {"a line after the data", head + "1\r\na\r\nb\r\nc\r\nd\r\n\r\nпримечание\r\n",
       "Строка 14 файла: после данных (строк 1–12) допускаются только пустые строки и раздел "
       "[Mirvel]. Файл не прочитан."},
      {"a long line after the data", head + "1\na\nb\nc\nd\n" + QByteArray(100000, '9'),
       "Строка 13 файла длиннее 1000 знаков: это не файл исходных данных."},
      {"control character", head + "1\r\n1\r\n2\x07\r\n3\r\n4\r\n",
       "Строка 10 файла содержит управляющий знак (код 7): это не файл исходных данных."},
      {"carriage return inside a line", head + "1\r\n1\r\n2\r3\r\n",
       "Строка 10 файла содержит управляющий знак (код 13): это не файл исходных данных."},
      {"NUL", head + QByteArray("1\r\n\0\r\n", 6),
       "Строка 9 файла содержит управляющий знак (код 0): это не файл исходных данных."},
      {"unassigned byte", "\x98\r\n",
       "Строка 1 файла содержит управляющий знак (код 152): это не файл исходных данных."},
      {"a line of 1001 characters", head + "1\r\n" + QByteArray(1001, '1') + "\r\n",
       "Строка 9 файла длиннее 1000 знаков: это не файл исходных данных."},
      {"1001 Cyrillic characters in UTF-8", QString(1001, QChar(u'ж')).toUtf8() + "\r\n",
       "Строка 1 файла длиннее 1000 знаков: это не файл исходных данных."},
      {"501 characters beyond the plane in UTF-8", kBeyondPlane.repeated(501) + "\r\n",
       "Строка 1 файла длиннее 1000 знаков: это не файл исходных данных."},
      {"a control character of UTF-8", head + "1\r\n\xC2\x85\r\n",
       "Строка 9 файла содержит управляющий знак (код 133): это не файл исходных данных."},
      {"a long line after a bad one", "1\r\n\x01\r\n" + QByteArray(5000, '1') + "\r\n",
       "Строка 2 файла содержит управляющий знак (код 1): это не файл исходных данных."},
      {"a mark of UTF-8 before other bytes",
       "\xEF\xBB\xBF"
       "1\r\n\xCF\xF0\r\n",
       "Файл помечен как записанный в кодировке UTF-8, но строка 2 записана не в ней: это не "
       "файл исходных данных."},
  };
  Click(Windows().dataEntry->sampleButton);
  const QStringList before = WindowTexts();
  for (const Case& c : cases) {
    Messages().Clear();
    WriteBytes(Path("bad.thv"), c.bytes);
    Load(Path("bad.thv"));
    EXPECT_EQ(Messages().Texts(), QStringList({QString::fromUtf8(c.message)})) << c.name;
    EXPECT_EQ(WindowTexts(), before) << c.name;
  }
}

TEST_F(SourceDataFileTest, NoFileToReadLeavesTheWindowUnchanged) {
  Click(Windows().dataEntry->sampleButton);
  const QStringList before = WindowTexts();
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.thv"));
  struct Case {
    const char* name;
    std::optional<QString> answer;
    const char* message;
  };
  const Case cases[] = {
      {"cancelled", std::nullopt, kChooseValidPath},
      {"empty name", QString(), kChooseValidPath},
      {"no such file", Path("missing.thv"), kChooseValidPath},
      {"a folder", Path("folder.thv"), kChooseValidPath},
      // Opens, then fails while read: the system's error number 5 (EIO).
      {"read error", QString("/proc/self/mem"),
       "Файл не удалось прочитать (ошибка ввода-вывода 5). Проверьте диск и повторите."},
  };
  for (const Case& c : cases) {
    Messages().Clear();
    Load(c.answer);
    EXPECT_EQ(Messages().Texts(), QStringList({QString::fromUtf8(c.message)})) << c.name;
    EXPECT_EQ(Messages().Messages().front().kind,
              c.message == kChooseValidPath ? MessageKind::Plain : MessageKind::Error)
        << c.name;
    EXPECT_EQ(WindowTexts(), before) << c.name;
  }
}

TEST_F(SourceDataFileTest, UnreadableFile) {
  WriteBytes(Path("locked.thv"), SampleFile());
  ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ExeOwner | QFile::ReadOther |
                                                    QFile::ExeOther));
  ASSERT_TRUE(QFile::setPermissions(Path("locked.thv"), {}));
  const QStringList before = WindowTexts();
  {
    AsOrdinaryUser user;
    if (!user.Effective()) GTEST_SKIP() << "file permissions cannot be applied here";
    Load(Path("locked.thv"));
  }
  EXPECT_EQ(Messages().Texts(),
            QStringList({"Нет прав на чтение файла. Выберите другой файл или попросите доступ к "
                         "нему."}));
  EXPECT_EQ(WindowTexts(), before);
}

TEST_F(SourceDataFileTest, CancelledOpenDialogNeverLoadsAnEarlierFile) {
  Click(Windows().dataEntry->sampleButton);
  Save(Path("earlier"));
  Load(Path("earlier.thv"));
  Windows().dataEntry->pointAXEdit->SetText("typed since");
  Load(std::nullopt);
  EXPECT_EQ(Messages().Texts(), QStringList({kChooseValidPath}));
  EXPECT_EQ(Windows().dataEntry->pointAXEdit->Text(), "typed since");
}

TEST_F(SourceDataFileTest, FailedSaveWritesNothingAndKeepsTheOldFile) {
  Click(Windows().dataEntry->sampleButton);
  Save(Path("kept"));
  const QByteArray old = SampleFile();
  struct Case {
    const char* name;
    void (*change)();
    const char* message;
    // Where the focus goes: the field holding the refused text, or else the cell.
    ChangeEdit* DataEntryWindow::*field;
    QPoint cell;
  };
  const Case cases[] = {
      {"count 0",
       [] { Windows().dataEntry->vertexCountEdit->SetText("0"); },
       "Количество вершин хода должно быть целым числом от 1 до 24, введено «0».",
       &DataEntryWindow::vertexCountEdit,
       {}},
      {"count x",
       [] { Windows().dataEntry->vertexCountEdit->SetText("x"); },
       "Количество вершин хода должно быть целым числом от 1 до 24, введено «x».",
       &DataEntryWindow::vertexCountEdit,
       {}},
      {"count 25",
       [] { Windows().dataEntry->vertexCountEdit->SetText("25"); },
       "Количество вершин хода должно быть целым числом от 1 до 24, введено «25».",
       &DataEntryWindow::vertexCountEdit,
       {}},
      {"no such character in the file's code page",
       [] { Windows().dataEntry->pointAXEdit->SetText("9593,15✓"); },
       "Поле «Xa» содержит знак «✓», которого нет в кодировке Windows-1251 файла. Файл не "
       "записан.",
       &DataEntryWindow::pointAXEdit,
       {}},
      {"a cell's character",
       [] { Grid()->SetCell(3, 5, "30中"); },
       "Поле «строка B, секунды» содержит знак «中», которого нет в кодировке Windows-1251 "
       "файла. Файл не записан.",
       nullptr,
       {3, 5}},
      {"a line break in a text",
       [] { Windows().dataEntry->tieDegreesEdit->SetText("1\n2"); },
       "Поле «Привязочный угол, градусы» содержит управляющий знак (код 10), который нельзя "
       "сохранить в файле. Файл не записан.",
       &DataEntryWindow::tieDegreesEdit,
       {}},
  };
  for (const Case& c : cases) {
    if (Windows().dataEntry->DataChanged()) PrimeNextAnswer(Answer::No);
    Click(Windows().dataEntry->sampleButton);
    Messages().Clear();
    c.change();
    Save(Path("kept"));
    EXPECT_EQ(Messages().Texts(), QStringList({QString::fromUtf8(c.message)})) << c.name;
    // The refused text is shown selected, ready to be typed again.
    auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(focused, nullptr) << c.name;
    if (c.field) {
      EXPECT_EQ(focused, Windows().dataEntry->*c.field) << c.name;
    } else {
      EXPECT_TRUE(Grid()->isAncestorOf(focused)) << c.name;
      EXPECT_EQ(Grid()->currentIndex().column() + 1, c.cell.x()) << c.name;
      EXPECT_EQ(Grid()->currentIndex().row() + 1, c.cell.y()) << c.name;
    }
    EXPECT_EQ(focused->selectedText(), focused->text()) << c.name;
    EXPECT_FALSE(focused->text().isEmpty()) << c.name;
    EXPECT_EQ(Bytes(Path("kept.thv")), old) << c.name;
    Messages().Clear();
    Save(Path("new"));
    if (c.field == &DataEntryWindow::vertexCountEdit) {
      // Leaving the field refuses the count again, and the refused count is no edit of the
      // data set: the field shows its count again, and the save writes the data set as it
      // is.
      EXPECT_EQ(Messages().Texts(), QStringList({QString::fromUtf8(c.message)})) << c.name;
      EXPECT_EQ(Windows().dataEntry->vertexCountEdit->Text(), "5") << c.name;
      EXPECT_EQ(Bytes(Path("new.thv")), old) << c.name;
      QFile::remove(Path("new.thv"));
    } else {
      EXPECT_FALSE(QFile::exists(Path("new.thv"))) << c.name;
    }
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList({"kept.thv"}));
}

// A disk that fills up after 16 bytes of a file: the save fails with the message naming
// the file, the old file stays byte for byte, no part of the new one is left, and the
// data set still counts as unsaved.
TEST_F(SourceDataFileTest, AFullDiskIsShownAndLeavesTheOldFile) {
  Click(Windows().dataEntry->sampleButton);
  Windows().dataEntry->pointAXEdit->SetText("9593,16");
  WriteBytes(Path("kept.thv"), "old");
  WithFullDisk(16, [this] { Save(Path("kept")); });
  EXPECT_EQ(Messages().Texts(), QStringList({"Не удалось записать «" + Path("kept.thv") +
                                             "»: Недостаточно места на диске."}));
  EXPECT_EQ(Bytes(Path("kept.thv")), "old");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({"kept.thv"}));
  EXPECT_TRUE(Windows().dataEntry->DataChanged());
}

// No tail the reader takes grows beyond its bound when written with CR LF (the grammar
// bounds its lines, and their sizes are checked at compile time); the writer still
// refuses a tail the reader would refuse, rather than write a file that cannot be
// opened again.
TEST(SourceDataWriting, ATailTheReaderWouldRefuseIsNotWritten) {
  std::vector<SourceLine> lines = {{"[Mirvel]", "[Mirvel]"}};
  const QString line = "point=" + QString(90, 'x') + ";1;2";
  // The lines after the opening one, line ends included, one byte beyond the bound.
  while ((lines.size() - 1) * static_cast<std::size_t>(line.size() + 2) <= kMaxSettingsTailBytes) {
    lines.push_back({line, "точка"});
  }
  try {
    EncodeSourceLines(lines, 0);
    ADD_FAILURE() << "encoded";
  } catch (const SourceTextError& error) {
    EXPECT_STREQ(error.what(),
                 "Раздел [Mirvel] длиннее 262144 байт: такой файл нельзя будет открыть. Файл не "
                 "записан.");
    EXPECT_EQ(error.Index(), 0);
  }
}

TEST_F(SourceDataFileTest, FolderWithoutWriteAccess) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("readonly"));
  const QString folder = Path("readonly");
  WriteBytes(folder + "/data.thv", "old");
  const auto readAndEnter = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
  ASSERT_TRUE(QFile::setPermissions(dir.path(), readAndEnter | QFile::WriteOwner));
  ASSERT_TRUE(QFile::setPermissions(folder, readAndEnter));
  ASSERT_TRUE(QFile::setPermissions(folder + "/data.thv",
                                    readAndEnter | QFile::WriteOther | QFile::WriteOwner));
  Click(Windows().dataEntry->sampleButton);
  {
    AsOrdinaryUser user;
    if (!user.Effective()) GTEST_SKIP() << "file permissions cannot be applied here";
    Save(folder + "/data");
    Save(folder + "/fresh");
  }
  ASSERT_TRUE(QFile::setPermissions(folder, readAndEnter | QFile::WriteOwner));
  // The message names the file and the cause.
  EXPECT_EQ(Messages().Texts(),
            QStringList({"Не удалось записать «" + folder + "/data.thv»: Нет прав на запись.",
                         "Не удалось записать «" + folder + "/fresh.thv»: Нет прав на запись."}));
  EXPECT_EQ(Bytes(folder + "/data.thv"), "old");
  EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList({"data.thv"}));
}

TEST_F(SourceDataFileTest, DialogsOfferTheirFilterFolderAndLastName) {
  Save(std::nullopt);
  EXPECT_EQ(Messages().Texts(), QStringList({kChooseValidPath}));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
  FileDialogRequest request = LastFileDialogRequest();
  EXPECT_EQ(request.filter, "Файлы исходных данных (*.thv)");
  // Never the program's own folder, even where it is writable.
  EXPECT_NE(request.directory, QCoreApplication::applicationDirPath());
  EXPECT_EQ(request.initialName, "");
  EXPECT_EQ(request.requiredSuffix, ".thv");

  Click(Windows().dataEntry->sampleButton);
  Save(Path("first"));
  Save(std::nullopt);  // a cancelled run does not count
  EXPECT_EQ(LastFileDialogRequest().initialName, Path("first"));
  Load(Path("first.thv"));
  Load(std::nullopt);
  EXPECT_EQ(LastFileDialogRequest().initialName, Path("first.thv"));
  EXPECT_EQ(LastFileDialogRequest().requiredSuffix, "");
  EXPECT_EQ(LastFileDialogRequest().filter, "Файлы исходных данных (*.thv)");
}

// A user of their own: HOME and the XDG folders in a temporary folder, restored after.
class OwnHome {
 public:
  OwnHome() {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) saved_.push_back({name, qgetenv(name)});
    qputenv("HOME", home_.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home_.path() + "/.config").toLocal8Bit());
  }
  ~OwnHome() {
    for (const auto& [name, value] : saved_) qputenv(name, value);
  }
  OwnHome(const OwnHome&) = delete;
  OwnHome& operator=(const OwnHome&) = delete;
  QString Path(const QString& name) const { return home_.filePath(name); }

 private:
  QTemporaryDir home_;
  std::vector<std::pair<const char*, QByteArray>> saved_;
};

TEST_F(SourceDataFileTest, FirstSaveOfABareNameLandsInTheDocumentsFolder) {
  OwnHome user;
  ASSERT_TRUE(QDir().mkpath(user.Path("Documents")));
  Click(Windows().dataEntry->sampleButton);
  // As typed into the dialog's name field: no folder.
  PrimeNextFileAnswer(QStringLiteral("участок 7"));
  Click(Windows().dataEntry->saveButton);
  EXPECT_TRUE(QFileInfo::exists(user.Path("Documents/участок 7.thv")));
  EXPECT_EQ(QDir(LastFileDialogRequest().directory), QDir(user.Path("Documents")));
}

TEST_F(SourceDataFileTest, DialogsGoBackToTheFolderLastUsedForDataSets) {
  OwnHome user;
  // No documents folder: the home folder.
  Save(std::nullopt);
  EXPECT_EQ(QDir(LastFileDialogRequest().directory), QDir(user.Path("")));
  Messages().Clear();
  Click(Windows().dataEntry->sampleButton);
  Save(Path("saved"));
  // The next run of either dialog, and the one after a restart (the folder is kept in
  // the user's settings), start where the data set went.
  Load(std::nullopt);
  EXPECT_EQ(QDir(LastFileDialogRequest().directory), QDir(dir.path()));
  EXPECT_EQ(QDir(DialogFolder(FileKind::DataSet)), QDir(dir.path()));
  // A folder that has gone is not offered.
  QTemporaryDir gone;
  RememberDialogFolder(FileKind::DataSet, gone.filePath("x.thv"));
  const QString goneFolder = gone.path();
  gone.remove();
  EXPECT_NE(DialogFolder(FileKind::DataSet), goneFolder);
  // Each kind of file keeps its own folder.
  EXPECT_EQ(RememberedDialogFolder(FileKind::PointList), std::nullopt);
}

}  // namespace
}  // namespace mirvel

namespace mirvel {
namespace {

// Two UTF-8 files joined into one: the marks that open a line are no part of its text,
// for the report (which reads the file's texts) as for the window (whose QString would
// drop one more on its own).
TEST(SourceDataReading, MarksOpeningALineAreNoPartOfItsText) {
  const QByteArray mark = "\xEF\xBB\xBF";
  const QByteArray rest = "5\n6\n7\n1\n\xD0\xB0\nb\nc\nd\n";
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"one on a later line", mark + "1\n2\n3\n" + mark + "4\n" + rest},
      {"two on a later line", mark + "1\n2\n3\n" + mark + mark + "4\n" + rest},
      {"two opening the file", mark + mark + "1\n2\n3\n4\n" + rest},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SourceData data = ParseSourceData(c.bytes);
    ASSERT_EQ(data.header.size(), 8u);
    EXPECT_EQ(data.header[0], "1");
    EXPECT_EQ(data.header[3], "4");
    EXPECT_EQ(data.rows.at(0)[0], "а");
  }
}

}  // namespace
}  // namespace mirvel
