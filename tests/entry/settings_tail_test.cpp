// The data set's settings in the tail of its source-data file: read after the data by
// one strict grammar, refused naming the line for anything it cannot use, written back
// on saving with the same keys and values, and absent for a data set at its defaults.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "dataset/source_data_file.h"
#include "platform/file_dialogs.h"
#include "platform/handler.h"
#include "tests/entry/entry_test_support.h"

namespace mirvel {
namespace {

// The data lines of a one-vertex data set, then whatever follows.
const QByteArray kData = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n1\r\na\r\nb\r\nc\r\nd\r\n";

using Lines = std::vector<std::string>;

const DataSetSettings& Proportional() {
  static const DataSetSettings settings = [] {
    DataSetSettings rule;
    rule.Distribution = LinearMisclosureRule::Proportional;
    return rule;
  }();
  return settings;
}

std::string ErrorOf(const QByteArray& bytes) {
  try {
    ParseSourceData(bytes);
  } catch (const Error& error) {
    return error.what();
  }
  return "(no error)";
}

// The tail's opening line in the spellings a text editor or another program gives it.
TEST(SettingsTail, SectionLineSpellings) {
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"as written", kData + "[Mirvel]\r\ndistribution=proportional\r\n"},
      {"LF only", kData + "[Mirvel]\ndistribution=proportional\n"},
      {"a blank after the section name", kData + "[Mirvel] \r\ndistribution=proportional\r\n"},
      {"blanks around", kData + " \t[Mirvel]\t \r\ndistribution=proportional\r\n"},
      {"lower case", kData + "[mirvel]\r\ndistribution=proportional\r\n"},
      {"upper case", kData + "[MIRVEL]\r\ndistribution=proportional\r\n"},
      {"blank lines before it", kData + "\r\n \r\n\n[Mirvel]\r\ndistribution=proportional\r\n"},
      {"blank lines in and after it",
       kData + "[Mirvel]\r\n\r\ndistribution=proportional\r\n\t\r\n"},
      {"after a byte-order mark",
       "\xEF\xBB\xBF" + kData + "[Mirvel]\r\ndistribution=proportional\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SourceData data;
    ASSERT_NO_THROW(data = ParseSourceData(c.bytes)) << ErrorOf(c.bytes);
    EXPECT_EQ(data.settings, Proportional());
    EXPECT_EQ(data.vertexCount, 1);
  }
  // Blank lines alone after the data: no settings.
  EXPECT_EQ(ParseSourceData(kData + "\r\n\r\n").settings, DataSetSettings{});
}

// The tail's lines are read in the file's encoding, as every line.
TEST(SettingsTail, TheFilesEncoding) {
  const SourceData cp1251 =
      ParseSourceData(kData + "[Mirvel]\r\npoint=\xCF\xF0\xE8\xE2\xE5\xF2;1;2\r\n");
  ASSERT_EQ(cp1251.settings.Points.size(), 1u);
  EXPECT_EQ(cp1251.settings.Points[0].Name, "Привет");
  const SourceData utf8 = ParseSourceData("\xEF\xBB\xBF" + kData +
                                          "[Mirvel]\r\npoint=" + QByteArray("Привет") + ";1;2\r\n");
  EXPECT_EQ(utf8.settings.Points, cp1251.settings.Points);
}

// Everything a file may hold after its data that the program cannot use refuses it,
// naming the file's line (the data is lines 1 ... 12 here): never a silent default,
// never the tail ignored. The keys' own values are tested line by line with the
// grammar (tests/core/data_set_settings_test.cpp); here the lines are the file's.
TEST(SettingsTail, RefusedTails) {
  struct Case {
    const char* name;
    QByteArray after;  // what follows the data
    const char* error;
  };
  const QByteArray longTail = [] {
    QByteArray lines;
    while (static_cast<std::size_t>(lines.size()) <= kMaxSettingsTailBytes) {
      lines += "point=" + QByteArray(90, '7') + ";1;2\r\n";
    }
    return lines;
  }();
  const Case cases[] = {
      {"no section line", "kind=linked\r\nend=1;2\r\nend_orientation=3;4\r\n",
       "Строка 13 файла: после данных (строк 1–12) допускаются только пустые строки и раздел "
       "[Mirvel]. Файл не прочитан."},
      {"a misspelt section line", "\r\n[Mirvel\r\nkind=linked\r\n",
       "Строка 14 файла: после данных (строк 1–12) допускаются только пустые строки и раздел "
       "[Mirvel]. Файл не прочитан."},
      {"a line before the section", "x\r\n[Mirvel]\r\ndistribution=proportional\r\n",
       "Строка 13 файла: после данных (строк 1–12) допускаются только пустые строки и раздел "
       "[Mirvel]. Файл не прочитан."},
      {"junk with control characters", "\x01\x02\r\n",
       "Строка 13 файла: после данных (строк 1–12) допускаются только пустые строки и раздел "
       "[Mirvel]. Файл не прочитан."},
      {"a second section line", "[Mirvel]\r\n[Mirvel]\r\n",
       "Строка 14 файла: строка «[Mirvel]» не вида «ключ=значение», как пишет программа в "
       "разделе [Mirvel]. Файл не прочитан."},
      {"a key of a newer program",
       "[Mirvel]\r\ndistribution=proportional\r\ncorrections=rounded\r\n",
       "Строка 15 файла: ключ «corrections» неизвестен этой версии программы (файл записан более "
       "новой версией или с ошибкой); допустимы ключи distribution, class, kind, angles, end, "
       "end_orientation, sigma_angle, sigma_distance, sigma_side, point. Файл не прочитан."},
      {"a rule in another case", "[Mirvel]\r\ndistribution=Proportional\r\n",
       "Строка 14 файла: правило распределения «Proportional» неизвестно: ожидается equal или "
       "proportional. Файл не прочитан."},
      {"a key twice", "[Mirvel]\r\nsigma_angle=5\r\n\r\nsigma_angle=10\r\n",
       "Строка 16 файла: ключ «sigma_angle» задан второй раз: каждый ключ, кроме point и "
       "sigma_side, задаётся один раз. Файл не прочитан."},
      {"a side that is not there", "[Mirvel]\r\nsigma_side=2;0,05\r\n",
       "Строка 14 файла: СКО стороны «2;0,05» не годится: стороны 2 в ходе нет; ожидаются "
       "номер стороны от 1 до 1 и число метров больше 0. Файл не прочитан."},
      {"C out of range", "[Mirvel]\r\nkind=linked\r\nend=1e308;1e308\r\nend_orientation=1;2\r\n",
       "Строка 15 файла: координаты «end=1e308;1e308» вне пределов: допустимы числа от "
       "−100000000 до 100000000 м. Файл не прочитан."},
      {"no D", "[Mirvel]\r\nkind=linked\r\nend=1;2\r\n",
       "Строка 14 файла: разомкнутый ход без координат ориентирного пункта D (строка "
       "«end_orientation=X;Y»). Файл не прочитан."},
      {"a point name over the limit",
       "[Mirvel]\r\npoint=1;2;3\r\npoint=" + QByteArray(kMaxPointNameLength + 1, 'x') + ";1;2\r\n",
       "Строка 15 файла: имя точки длиннее 200 знаков (в нём 201). Файл не прочитан."},
      {"a control character in the tail", "[Mirvel]\r\ndistribution=proportional\r\nx\x07y\r\n",
       "Строка 15 файла содержит управляющий знак (код 7): это не файл исходных данных."},
      {"a long line in the tail",
       "[Mirvel]\r\npoint=" + QByteArray(kMaxFieldTextLength, 'x') + "\r\n",
       "Строка 14 файла длиннее 1000 знаков: это не файл исходных данных."},
      {"a long tail", "[Mirvel]\r\n" + longTail,
       "Раздел [Mirvel] файла длиннее 262144 байт: это не файл исходных данных."},
      {"many blank lines", QByteArray(kMaxSettingsTailBytes + 1, '\n'),
       "Раздел [Mirvel] файла длиннее 262144 байт: это не файл исходных данных."},
      // Cut files: the last line has no line end, whatever it holds.
      {"cut inside C's orientation",
       "[Mirvel]\r\nkind=linked\r\nend=1;2\r\nend_orientation=6298,7;1727,8",
       "Файл обрывается на строке 16: у последней строки нет конца строки, файл, возможно, "
       "обрезан. Файл не прочитан."},
      {"cut inside a deviation", "[Mirvel]\r\nsigma_angle=3",
       "Файл обрывается на строке 14: у последней строки нет конца строки, файл, возможно, "
       "обрезан. Файл не прочитан."},
      {"cut between CR and LF", "[Mirvel]\r\nsigma_angle=30\r",
       "Файл обрывается на строке 14: у последней строки нет конца строки, файл, возможно, "
       "обрезан. Файл не прочитан."},
      {"cut inside the section line", "[Mir",
       "Файл обрывается на строке 13: у последней строки нет конца строки, файл, возможно, "
       "обрезан. Файл не прочитан."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf(kData + c.after), c.error) << c.name;
  }
}

// A point's name may hold what Windows-1251 cannot: the save is refused naming the point.
TEST(SettingsTail, APointNameTheFileCannotHold) {
  DataSetSettings settings;
  settings.Points = {{"Угол", 1, 2}, {"Колышек ✓", 3, 4}};
  settings.SetDistribution(LinearMisclosureRule::Proportional);
  const std::vector<SourceLine> lines = SettingsSourceLines(settings, 1);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1].fieldName, "[Mirvel], строка 1");
  EXPECT_EQ(lines[2].fieldName, "Точка 1, имя");
  try {
    EncodeSourceLines(lines, 0);
    ADD_FAILURE() << "encoded";
  } catch (const SourceTextError& error) {
    EXPECT_STREQ(error.what(),
                 "Поле «Точка 2, имя» содержит знак «✓», которого нет в кодировке "
                 "Windows-1251 файла. Файл не записан.");
    EXPECT_EQ(error.Index(), 3);
  }
}

// The largest data set the program lets a user make: 24 vertices, every field as long
// as its edit takes, every setting of the tail, 300 points with the longest names and
// the longest coordinate texts. Written as "Сохранить в файле" writes it, it reads back
// equal: nothing saved is beyond what the reader takes.
TEST(SettingsTail, TheLargestDataSetIsReadBackEqual) {
  const QString field(kMaxFieldTextLength, QChar(u'щ'));
  std::vector<SourceLine> lines;
  for (int line = 0; line < kSourceHeaderLines; ++line) {
    lines.push_back({line == kSourceCountLine ? QStringLiteral("24") : field, "поле"});
  }
  for (int cell = 0; cell < kSourceLinesPerRow * kMaxVertexCount; ++cell) {
    lines.push_back({field, "ячейка"});
  }
  DataSetSettings settings;
  settings.SetDistribution(LinearMisclosureRule::Proportional);
  settings.Kind = TraverseKind::Linked;
  settings.Angles = AngleSide::Left;
  settings.End = GroundPoint{-99999999.9999999, 99999999.9999999};
  settings.EndOrientation = GroundPoint{-1.23456789012345e-300, 1.23456789012345e-300};
  settings.Sigmas = {1.23456789012345e-300, 9.87654321098765e+300, 1.23456789012345e-300, {}};
  for (std::int32_t side = kMaxVertexCount; side >= 1; --side) {
    settings.Sigmas.Sides.push_back({side, 9.87654321098765e+300});
  }
  const std::string name = QString(kMaxPointNameLength, QChar(u'Ж')).toStdString();
  for (int p = 0; p < kMaxDesignPoints; ++p) {
    // Fifteen significant digits, as the file writes them: read back to the same double.
    settings.Points.push_back({name, -1.23456789012345e-300, -9.87654321098765e+300});
  }
  ASSERT_GE(PointFileValue(settings.Points[0]).size() - name.size(), 2u + 2 * 20)
      << "coordinate texts of 15 digits and an exponent";
  const std::size_t tailStart = lines.size();
  for (SourceLine& line : SettingsSourceLines(settings, kMaxVertexCount))
    lines.push_back(std::move(line));

  QTemporaryDir dir;
  const QString path = dir.filePath("largest.thv");
  WriteSourceDataFile(path, EncodeSourceLines(lines, tailStart));
  const std::optional<SourceData> data = ReadChosenSourceFile(path);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->vertexCount, kMaxVertexCount);
  EXPECT_EQ(QString::fromStdString(data->header[0]), field);
  EXPECT_EQ(QString::fromStdString(data->rows.back().back()), field);
  EXPECT_EQ(data->settings, settings);
}

class SettingsTailFile : public EntryTest {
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
  static void Save(const QString& path) {
    PrimeNextFileAnswer(path);
    Click(Windows().dataEntry->saveButton);
  }
  static void Load(const QString& path) {
    PrimeNextFileAnswer(path);
    Click(Windows().dataEntry->loadButton);
  }
  QTemporaryDir dir;
};

TEST_F(SettingsTailFile, MeasurementSigmasSurviveLoadAndSave) {
  const QByteArray file = kData +
                          "[Mirvel]\r\nsigma_angle=5\r\nsigma_distance=2;2\r\n"
                          "sigma_side=1;0,004\r\n";
  WriteBytes(Path("sigmas.thv"), file);
  Load(Path("sigmas.thv"));
  ASSERT_TRUE(Messages().Messages().empty()) << Messages().Texts().join("; ").toStdString();
  EXPECT_EQ(Data().Store().Settings.Sigmas, (MeasurementSigmas{5, 2, 2, {{1, 0.004}}}));
  Save(Path("again.thv"));
  EXPECT_EQ(Bytes(Path("again.thv")), file);
}

// A side's own deviation for a side the count has since cut off is not written, as the
// rows beyond the count are not: the saved file reads back; the count raised again before
// saving brings it back.
TEST_F(SettingsTailFile, ASideCutOffByTheCountIsNotWritten) {
  Click(Windows().dataEntry->sampleButton);
  Save(Path("five.thv"));
  WriteBytes(Path("five.thv"),
             Bytes(Path("five.thv")) + "[Mirvel]\r\nsigma_side=5;0,004\r\nsigma_side=2;0,5\r\n");
  Load(Path("five.thv"));
  ASSERT_TRUE(Messages().Messages().empty()) << Messages().Texts().join("; ").toStdString();
  EnterCount("3");
  Save(Path("three.thv"));
  ASSERT_TRUE(Messages().Messages().empty()) << Messages().Texts().join("; ").toStdString();
  EXPECT_TRUE(Bytes(Path("three.thv")).endsWith("[Mirvel]\r\nsigma_side=2;0,5\r\n"));
  EXPECT_EQ(ParseSourceData(Bytes(Path("three.thv"))).settings.Sigmas.Sides,
            (std::vector<SideSigma>{{2, 0.5}}));
  EnterCount("5");
  Save(Path("again.thv"));
  EXPECT_EQ(Bytes(Path("again.thv")), Bytes(Path("five.thv")));
}

TEST_F(SettingsTailFile, DefaultsWriteTheFileAsBefore) {
  // An explicit default is no setting: the file saves without a tail.
  WriteBytes(Path("equal.thv"), kData + "[Mirvel]\r\ndistribution=equal\r\n");
  Load(Path("equal.thv"));
  Save(Path("saved.thv"));
  EXPECT_EQ(Bytes(Path("saved.thv")), kData);

  // The sample is a data set of its own, with default settings, whatever came before.
  WriteBytes(Path("proportional.thv"), kData + "[Mirvel]\r\ndistribution=proportional\r\n");
  Load(Path("proportional.thv"));
  ASSERT_EQ(Data().Store().Settings.Distribution, LinearMisclosureRule::Proportional);
  Click(Windows().dataEntry->sampleButton);
  EXPECT_EQ(Data().Store().Settings, DataSetSettings{});
  Save(Path("sample.thv"));
  EXPECT_FALSE(Bytes(Path("sample.thv")).contains("[Mirvel]"));
}

TEST_F(SettingsTailFile, ARuleChosenIsSavedWithTheData) {
  Click(Windows().dataEntry->sampleButton);
  Data().Store().Settings.SetDistribution(LinearMisclosureRule::Proportional);
  Save(Path("rule.thv"));
  EXPECT_TRUE(
      Bytes(Path("rule.thv")).endsWith("\r\n59,57\r\n[Mirvel]\r\ndistribution=proportional\r\n"));
  // A file without a tail brings the default back.
  WriteBytes(Path("plain.thv"), kData);
  Load(Path("plain.thv"));
  EXPECT_EQ(Data().Store().Settings.Distribution, LinearMisclosureRule::Equal);
}

// The three kinds through the file and back, byte for byte; their settings reach the
// store. A linked data set: two new points and C (N = 3); a hanging one: three points,
// the last row's angle empty.
TEST_F(SettingsTailFile, EveryKindRoundTrips) {
  struct Case {
    const char* name;
    QByteArray file;
    TraverseKind kind;
    AngleSide side;
  };
  const QByteArray header = "255\r\n49\r\n24\r\n6215,47\r\n4612,83\r\n5873,26\r\n4905,18\r\n";
  const Case cases[] = {
      {"linked",
       header + "3\r\n136\r\n7\r\n54\r\n194,71\r\n240\r\n16\r\n2\r\n198,33\r\n"
                "237\r\n3\r\n36\r\n220,49\r\n[Mirvel]\r\nkind=linked\r\n"
                "end=6010,58;5627,39\r\nend_orientation=6298,7;5901,64\r\n",
       TraverseKind::Linked, AngleSide::Right},
      {"hanging, left",
       header + "3\r\n223\r\n52\r\n6\r\n194,71\r\n119\r\n43\r\n58\r\n198,33\r\n"
                "\r\n\r\n\r\n220,49\r\n[Mirvel]\r\nkind=hanging\r\nangles=left\r\n",
       TraverseKind::Hanging, AngleSide::Left},
      {"closed, left, proportional",
       kData + "[Mirvel]\r\ndistribution=proportional\r\nangles=left\r\n", TraverseKind::Closed,
       AngleSide::Left},
      // Every key the program writes, in the order it writes them.
      {"every key",
       header + "3\r\n136\r\n7\r\n54\r\n194,71\r\n240\r\n16\r\n2\r\n198,33\r\n"
                "237\r\n3\r\n36\r\n220,49\r\n[Mirvel]\r\ndistribution=proportional\r\n"
                "kind=linked\r\nangles=left\r\nend=6010,58;5627,39\r\n"
                "end_orientation=6298,7;5901,64\r\nsigma_angle=5\r\nsigma_distance=2;3\r\n"
                "sigma_side=3;0,004\r\nsigma_side=1;0,5\r\npoint=\xD3\xE3\xEE\xEB;6100;4700\r\n"
                "point=;6000,5;4800,25\r\n",
       TraverseKind::Linked, AngleSide::Left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(Path("kind.thv"), c.file);
    Load(Path("kind.thv"));
    ASSERT_TRUE(Messages().Messages().empty()) << Messages().Texts().join("; ").toStdString();
    EXPECT_EQ(Data().Store().Settings.Kind, c.kind);
    EXPECT_EQ(Data().Store().Settings.Angles, c.side);
    Save(Path("again.thv"));
    EXPECT_EQ(Bytes(Path("again.thv")), c.file);
  }
}

// A file that does not read is refused, naming the line, and the data set in the window
// stays as it was: texts, settings and points.
TEST_F(SettingsTailFile, ARefusedFileChangesNothing) {
  struct Case {
    const char* name;
    QByteArray after;
    const char* message;
  };
  // The data lines are 1 ... 12, "[Mirvel]" line 13.
  const Case cases[] = {
      {"unknown kind", "[Mirvel]\r\nkind=ring\r\n",
       "Строка 14 файла: вид хода «ring» неизвестен: ожидается closed, linked или hanging. "
       "Файл не прочитан."},
      {"C does not read", "[Mirvel]\r\nkind=linked\r\nend=1;2,5x\r\nend_orientation=3;4\r\n",
       "Строка 15 файла: координаты «end=1;2,5x» не читаются: ожидаются два числа X;Y. Файл "
       "не прочитан."},
      {"no D", "[Mirvel]\r\npoint=1;2;3\r\nkind=linked\r\nend=1;2\r\n",
       "Строка 15 файла: разомкнутый ход без координат ориентирного пункта D (строка "
       "«end_orientation=X;Y»). Файл не прочитан."},
      {"a newer key", "[Mirvel]\r\ncorrections=rounded\r\n",
       "Строка 14 файла: ключ «corrections» неизвестен этой версии программы (файл записан более "
       "новой версией или с ошибкой); допустимы ключи distribution, class, kind, angles, end, "
       "end_orientation, sigma_angle, sigma_distance, sigma_side, point. Файл не прочитан."},
      {"a deviation that is no number", "[Mirvel]\r\nsigma_angle=тридцать\r\n",
       "Строка 14 файла: СКО угла «тридцать» не годится: ожидается число секунд больше 0. Файл "
       "не прочитан."},
      {"a tail without its section line", "\r\nkind=linked\r\n",
       "Строка 14 файла: после данных (строк 1–12) допускаются только пустые строки и раздел "
       "[Mirvel]. Файл не прочитан."},
      {"cut", "[Mirvel]\r\npoint=1;2;3",
       "Файл обрывается на строке 14: у последней строки нет конца строки, файл, возможно, "
       "обрезан. Файл не прочитан."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Click(Windows().dataEntry->sampleButton);
    RunHandler([] { Data().ReplacePoints({{"Колышек", 1, 2}}); });
    const DataSetSettings before = Data().Store().Settings;
    const SourceTexts texts = Data().Texts();
    WriteBytes(Path("bad.thv"), kData + c.after);
    Messages().Clear();
    Load(Path("bad.thv"));
    EXPECT_EQ(Messages().Texts(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(Data().Store().Settings, before);
    EXPECT_TRUE(Data().Texts() == texts);
    EXPECT_EQ(Data().DesignPoints(), (std::vector<DesignPoint>{{"Колышек", 1, 2}}));
  }
}

// A file another program or a text editor wrote: whatever it said, saving says again,
// with the same keys and values as the program writes them.
TEST_F(SettingsTailFile, WhateverAFileSaidSavingSaysAgain) {
  const QByteArray file = kData +
                          "\n[mirvel] \n\n angles = left\ndistribution=equal\n"
                          "sigma_distance=2.5;0\npoint = x ; 1.5 ; 2\nkind=hanging\n";
  WriteBytes(Path("elsewhere.thv"), file);
  Load(Path("elsewhere.thv"));
  ASSERT_TRUE(Messages().Messages().empty()) << Messages().Texts().join("; ").toStdString();
  Save(Path("saved.thv"));
  EXPECT_EQ(Bytes(Path("saved.thv")),
            kData +
                "[Mirvel]\r\nkind=hanging\r\nangles=left\r\nsigma_distance=2,5;0\r\n"
                "point= x ;1,5;2\r\n");
  EXPECT_EQ(ParseSourceData(Bytes(Path("saved.thv"))).settings, ParseSourceData(file).settings);
}

}  // namespace
}  // namespace mirvel
