// The data set's settings in the tail of its source-data file: read after the data,
// kept when unknown, written back on saving, and absent for a data set at its defaults.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "dataset/source_data_file.h"
#include "platform/file_dialogs.h"
#include "tests/entry/entry_test_support.h"

namespace mirvel {
namespace {

// The data lines of a one-vertex data set, then whatever follows.
const QByteArray kData = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n1\r\na\r\nb\r\nc\r\nd\r\n";

using Lines = std::vector<std::string>;

struct ReadCase {
  const char* name;
  QByteArray bytes;
  LinearMisclosureRule rule;
  Lines kept;
};

const ReadCase kReadCases[] = {
    {"no tail", kData, LinearMisclosureRule::Equal, {}},
    {"CR LF",
     kData + "[Mirvel]\r\ndistribution=proportional\r\n",
     LinearMisclosureRule::Proportional,
     {}},
    {"LF only, no line end at the end",
     kData + "[Mirvel]\ndistribution=proportional",
     LinearMisclosureRule::Proportional,
     {}},
    {"read in Windows-1251",
     kData + "[Mirvel]\r\nnote=\xCF\xF0\xE8\xE2\xE5\xF2\r\n",
     LinearMisclosureRule::Equal,
     {"note=Привет"}},
    // The tail's encoding is the file's: UTF-8 after a byte-order mark.
    {"read in UTF-8",
     "\xEF\xBB\xBF" + kData + "[Mirvel]\r\nnote=" + QByteArray("Привет") + "\r\n",
     LinearMisclosureRule::Equal,
     {"note=Привет"}},
    // Only the line right after the data opens the tail, exactly as written.
    {"a line between",
     kData + "x\r\n[Mirvel]\r\ndistribution=proportional\r\n",
     LinearMisclosureRule::Equal,
     {}},
    {"blank after the section name",
     kData + "[Mirvel] \r\ndistribution=proportional\r\n",
     LinearMisclosureRule::Equal,
     {}},
    {"another case",
     kData + "[mirvel]\r\ndistribution=proportional\r\n",
     LinearMisclosureRule::Equal,
     {}},
    // Missing data lines are data: "[Mirvel]" there is a cell's text.
    {"inside the data",
     "1\n2\n3\n4\n5\n6\n7\n1\n[Mirvel]\ndistribution=proportional\n",
     LinearMisclosureRule::Equal,
     {}},
    // What is not a tail after the data is ignored unread, control characters included.
    {"junk after the data", kData + "\x01\x02\r\n[Mirvel]\r\n", LinearMisclosureRule::Equal, {}},
};

TEST(SettingsTail, Reading) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.name);
    const SourceData data = ParseSourceData(c.bytes);
    EXPECT_EQ(data.settings.Distribution, c.rule);
    EXPECT_EQ(data.settings.KeptLines, c.kept);
    EXPECT_EQ(data.vertexCount, 1);
  }
  const SourceData inside =
      ParseSourceData("1\n2\n3\n4\n5\n6\n7\n1\n[Mirvel]\ndistribution=proportional\n");
  EXPECT_EQ(inside.rows[0][0], "[Mirvel]");
}

TEST(SettingsTail, RefusedTails) {
  const auto errorOf = [](const QByteArray& bytes) -> std::string {
    try {
      ParseSourceData(bytes);
    } catch (const Error& error) {
      return error.what();
    }
    return "(no error)";
  };
  // Lines count on from the data: the tail opens on line 13.
  EXPECT_EQ(errorOf(kData + "[Mirvel]\r\ndistribution=proportional\r\nx\x07y\r\n"),
            "Строка 15 файла содержит управляющий знак (код 7): это не файл исходных данных.");
  // A line of the tail is bounded as every line is, and the tail as a whole.
  EXPECT_EQ(errorOf(kData + "[Mirvel]\r\nnote=" + QByteArray(kMaxFieldTextLength, 'x') + "\r\n"),
            "Строка 14 файла длиннее 1000 знаков: это не файл исходных данных.");
  QByteArray manyLines;
  while (static_cast<std::size_t>(manyLines.size()) <= kMaxSettingsTailBytes) {
    manyLines += "point=" + QByteArray(90, '7') + "\r\n";
  }
  EXPECT_EQ(errorOf(kData + "[Mirvel]\r\n" + manyLines),
            "Раздел [Mirvel] файла длиннее 262144 байт: это не файл исходных данных.");
}

// A point's name may hold what Windows-1251 cannot: the save is refused naming the point.
TEST(SettingsTail, APointNameTheFileCannotHold) {
  DataSetSettings settings;
  settings.Points = {{"Угол", 1, 2}, {"Колышек ✓", 3, 4}};
  settings.KeptLines = {"point=✓"};
  const std::vector<SourceLine> lines = SettingsSourceLines(settings);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1].fieldName, "Точка 1, имя");
  EXPECT_EQ(lines[3].fieldName, "[Mirvel], строка 3");
  try {
    EncodeSourceLines(lines, 0);
    ADD_FAILURE() << "encoded";
  } catch (const SourceTextError& error) {
    EXPECT_STREQ(error.what(),
                 "Поле «Точка 2, имя» содержит знак «✓», которого нет в кодировке "
                 "Windows-1251 файла. Файл не записан.");
    EXPECT_EQ(error.Index(), 2);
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
  const std::string name = QString(kMaxPointNameLength, QChar(u'Ж')).toStdString();
  for (int p = 0; p < kMaxDesignPoints; ++p) {
    // Fifteen significant digits, as the file writes them: read back to the same double.
    settings.Points.push_back({name, -1.23456789012345e-300, -9.87654321098765e+300});
  }
  ASSERT_GE(PointFileValue(settings.Points[0]).size() - name.size(), 2u + 2 * 20)
      << "coordinate texts of 15 digits and an exponent";
  const std::size_t tailStart = lines.size();
  for (SourceLine& line : SettingsSourceLines(settings)) lines.push_back(std::move(line));

  QTemporaryDir dir;
  const QString path = dir.filePath("largest.thv");
  WriteSourceDataFile(path, EncodeSourceLines(lines, tailStart));
  const std::optional<SourceData> data = ReadChosenSourceFile(path);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->vertexCount, kMaxVertexCount);
  EXPECT_EQ(data->missingLines, 0);
  EXPECT_EQ(QString::fromStdString(data->header[0]), field);
  EXPECT_EQ(QString::fromStdString(data->rows.back().back()), field);
  EXPECT_EQ(data->settings, settings);
  EXPECT_EQ(UnreadPointsMessage(*data), "");
}

// A file from elsewhere with more points than the plan holds, or point lines that do
// not read: the user is told how many were not read; they are kept for saving.
TEST(SettingsTail, PointsNotReadAreCounted) {
  QByteArray bytes = kData +
                     "[Mirvel]\r\npoint=bad\r\npoint=" + QByteArray(kMaxPointNameLength + 1, 'x') +
                     ";1;2\r\n";
  for (int p = 0; p <= kMaxDesignPoints; ++p) bytes += "point=;1;2\r\n";
  const SourceData data = ParseSourceData(bytes);
  EXPECT_EQ(data.settings.Points.size(), static_cast<std::size_t>(kMaxDesignPoints));
  EXPECT_EQ(data.settings.KeptLines.size(), 3u);
  EXPECT_EQ(UnreadPointsMessage(data),
            "Точек в файле, которые не прочитаны: 3 (больше 300 или строка с ошибкой). Они "
            "останутся в файле при сохранении.");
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

TEST_F(SettingsTailFile, UnknownKeysSurviveLoadAndSave) {
  const QByteArray file = kData +
                          "[Mirvel]\r\ndistribution=proportional\r\npoint=1;100,5;200\r\n"
                          "note=\xCF\xF0\xE8\xE2\xE5\xF2\r\n";
  WriteBytes(Path("tail.thv"), file);
  Load(Path("tail.thv"));
  ASSERT_TRUE(Messages().Messages().empty()) << Messages().Texts().join("; ").toStdString();
  EXPECT_EQ(Data().Store().Settings.Distribution, LinearMisclosureRule::Proportional);
  Save(Path("again.thv"));
  EXPECT_EQ(Bytes(Path("again.thv")), file);
}

TEST_F(SettingsTailFile, MeasurementSigmasSurviveLoadAndSave) {
  const QByteArray file = kData +
                          "[Mirvel]\r\nsigma_angle=5\r\nsigma_distance=2;2\r\n"
                          "sigma_side=3;0,004\r\n";
  WriteBytes(Path("sigmas.thv"), file);
  Load(Path("sigmas.thv"));
  ASSERT_TRUE(Messages().Messages().empty()) << Messages().Texts().join("; ").toStdString();
  EXPECT_EQ(Data().Store().Settings.Sigmas, (MeasurementSigmas{5, 2, 2, {{3, 0.004}}}));
  Save(Path("again.thv"));
  EXPECT_EQ(Bytes(Path("again.thv")), file);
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

// A tail that does not read refuses the file, naming the line, and the data set in the
// window stays as it was.
TEST_F(SettingsTailFile, ABadKindChangesNothing) {
  struct Case {
    const char* name;
    QByteArray tail;
    const char* message;
  };
  // The data lines are 1 ... 12, "[Mirvel]" line 13.
  const Case cases[] = {
      {"unknown kind", "kind=ring\r\n",
       "Строка 14 файла: вид хода «ring» неизвестен: ожидается closed, linked или hanging. "
       "Файл не прочитан."},
      {"C does not read", "kind=linked\r\nend=1;2,5x\r\nend_orientation=3;4\r\n",
       "Строка 15 файла: координаты «end=1;2,5x» не читаются: ожидаются два числа X;Y. Файл "
       "не прочитан."},
      {"no D", "note=1\r\nkind=linked\r\nend=1;2\r\n",
       "Строка 15 файла: разомкнутый ход без координат ориентирного пункта D (строка "
       "«end_orientation=X;Y»). Файл не прочитан."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Click(Windows().dataEntry->sampleButton);
    const DataSetSettings before = Data().Store().Settings;
    const QString count = Windows().dataEntry->vertexCountEdit->text();
    WriteBytes(Path("bad.thv"), kData + "[Mirvel]\r\n" + c.tail);
    Messages().Clear();
    Load(Path("bad.thv"));
    EXPECT_EQ(Messages().Texts(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(Data().Store().Settings, before);
    EXPECT_EQ(Windows().dataEntry->vertexCountEdit->text(), count);
  }
}

}  // namespace
}  // namespace mirvel
