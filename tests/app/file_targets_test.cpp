// What the command line writes, and where: a full disk is a failure that leaves the
// old file as it was and no part of the new one; the data file is never overwritten
// by what is computed from it; "-", FIFOs, devices and links are written, not
// replaced.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <csignal>
#include <cstring>
#include <thread>

#include "command_line/report.h"
#include "tests/app/command_test_support.h"

namespace mirvel {
namespace {

// Bytes a child may write to any one file: a disk that fills up after the first
// kilobyte. Every file the export writes for the sample is larger.
constexpr rlim_t kFileSizeLimit = 1024;

struct ChildRun {
  int status = -1;
  QByteArray out;
  QString errors;
};

// The program as RunMirvel starts it; with full set, every file it writes may grow to
// kFileSizeLimit bytes only, and a write beyond is refused (EFBIG) instead of killing
// it. stdoutFile, when given, receives its standard output.
ChildRun RunProgram(const QStringList& arguments, const QString& folder, bool full = false,
                    const QString& stdoutFile = {}) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    environment.remove(name);
  environment.insert("LC_ALL", "ru_RU.UTF-8");
  environment.insert("LANG", "ru_RU.UTF-8");
  environment.insert("XDG_CONFIG_HOME", folder + "/.config");
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(folder);
  if (!stdoutFile.isEmpty()) process.setStandardOutputFile(stdoutFile);
  if (full) {
    process.setChildProcessModifier([] {
      std::signal(SIGXFSZ, SIG_IGN);  // kept across exec
      const rlimit limit{kFileSizeLimit, kFileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
    });
  }
  process.start(QStringLiteral(MIRVEL_PROGRAM), arguments);
  EXPECT_TRUE(process.waitForFinished(60000));
  ChildRun run;
  run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = process.readAllStandardOutput();
  run.errors = QString::fromUtf8(process.readAllStandardError());
  return run;
}

QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(
      QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden, QDir::Name);
}

class FileTargets : public ::testing::Test {
 protected:
  void SetUp() override {
    files_.Write("sample.thv", DataFileBytes(SampleLines()));
    QDir(files_.Folder()).mkdir(".config");
  }
  QString Path(const QString& name) const { return files_.Path(name); }
  DataFiles files_;
};

TEST_F(FileTargets, AFullDiskFailsEveryWriterAndLeavesTheOldFile) {
  for (const char* option : {"--pdf", "--png", "--csv", "--dxf"}) {
    const QString target = Path("old.out");
    files_.Write("old.out", "old bytes");
    const QStringList before = Entries(files_.Folder());
    const ChildRun run =
        RunProgram({"export", "sample.thv", option, "old.out"}, files_.Folder(), true);
    EXPECT_EQ(run.status, kExitFailure) << option;
    EXPECT_EQ(run.errors, "mirvel: old.out: Недостаточно места на диске\n") << option;
    EXPECT_EQ(Bytes(target), "old bytes") << option;
    EXPECT_EQ(Entries(files_.Folder()), before) << option << ": no partial file left";
  }
  // The same writer, with enough room: the file is whole (the limit was what failed).
  const ChildRun roomy = RunProgram({"export", "sample.thv", "--csv", "old.out"}, files_.Folder());
  EXPECT_EQ(roomy.status, kExitSuccess) << roomy.errors.toStdString();
  EXPECT_GT(Bytes(Path("old.out")).size(), static_cast<qsizetype>(kFileSizeLimit));
}

TEST_F(FileTargets, StandardOutputOnAFullDiskFails) {
  const struct {
    const char* name;
    QStringList arguments;
  } cases[] = {
      {"report", {"report", "--sheet", "sample.thv"}},
      {"export", {"export", "sample.thv", "--pdf", "-"}},
  };
  for (const auto& c : cases) {
    const ChildRun run = RunProgram(c.arguments, files_.Folder(), true, Path("out.txt"));
    EXPECT_EQ(run.status, kExitFailure) << c.name;
    EXPECT_EQ(run.errors, "mirvel: стандартный вывод: Недостаточно места на диске\n") << c.name;
  }
}

TEST_F(FileTargets, TheDataFileIsNeverATarget) {
  const QByteArray data = Bytes(Path("sample.thv"));
  ASSERT_EQ(::link(QFile::encodeName(Path("sample.thv")), QFile::encodeName(Path("hard.thv"))), 0);
  ASSERT_TRUE(QFile::link(Path("sample.thv"), Path("soft.csv")));
  for (const char* target : {"sample.thv", "./sample.thv", "hard.thv", "soft.csv"}) {
    const ChildRun run =
        RunProgram({"export", "sample.thv", "--csv", target, "--dxf", "s.dxf"}, files_.Folder());
    EXPECT_EQ(run.status, kExitFailure) << target;
    EXPECT_EQ(run.errors,
              QString("mirvel: %1: это файл исходных данных; он не перезаписывается\n").arg(target))
        << target;
    EXPECT_EQ(Bytes(Path("sample.thv")), data) << target;
    EXPECT_TRUE(QFileInfo(Path("s.dxf")).size() > 0) << target << ": the other target is written";
  }
}

TEST_F(FileTargets, DashIsTheStandardOutputForEveryKind) {
  for (const char* option : {"--pdf", "--png", "--csv", "--dxf"}) {
    const ChildRun file = RunProgram({"export", "sample.thv", option, "f.out"}, files_.Folder());
    const ChildRun piped = RunProgram({"export", "sample.thv", option, "-"}, files_.Folder());
    EXPECT_EQ(piped.status, kExitSuccess) << option << piped.errors.toStdString();
    EXPECT_FALSE(piped.out.isEmpty()) << option;
    if (QByteArray(option) != "--pdf") {  // a PDF carries the time it was made
      EXPECT_EQ(piped.out, Bytes(Path("f.out"))) << option;
    }
    EXPECT_FALSE(QFile::exists(Path("-"))) << option;
  }
}

TEST_F(FileTargets, AFifoIsWrittenForItsReader) {
  const QByteArray fifo = QFile::encodeName(Path("pipe"));
  ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
  QByteArray received;
  std::thread reader([&] {
    QFile file(QString::fromUtf8(fifo));
    if (file.open(QIODevice::ReadOnly)) received = file.readAll();
  });
  const ChildRun run = RunProgram({"export", "sample.thv", "--csv", "pipe"}, files_.Folder());
  reader.join();
  EXPECT_EQ(run.status, kExitSuccess) << run.errors.toStdString();
  EXPECT_TRUE(received.contains("№ вершины")) << received.left(200).toStdString();
  struct stat info {};
  ASSERT_EQ(::stat(fifo.constData(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(FileTargets, AFullDeviceStaysADevice) {
  // The kernel's "full" device (character 1, 7), made in the test's own folder.
  const QByteArray device = QFile::encodeName(Path("full"));
  if (::mknod(device.constData(), S_IFCHR | 0600, makedev(1, 7)) != 0) {
    GTEST_SKIP() << "devices cannot be made here";
  }
  const ChildRun run = RunProgram({"export", "sample.thv", "--dxf", "full"}, files_.Folder());
  EXPECT_EQ(run.status, kExitFailure);
  EXPECT_EQ(run.errors, "mirvel: full: Недостаточно места на диске\n");
  struct stat info {};
  ASSERT_EQ(::stat(device.constData(), &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
  EXPECT_EQ(info.st_rdev, makedev(1, 7));
}

TEST_F(FileTargets, ASocketIsWrittenForItsListener) {
  const QByteArray name = QFile::encodeName(Path("s.sock"));
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(static_cast<std::size_t>(name.size()), sizeof address.sun_path);
  std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  QByteArray received;
  std::thread reader([&] {
    const int connection = ::accept(listener, nullptr, nullptr);
    char chunk[4096];
    for (ssize_t got; (got = ::read(connection, chunk, sizeof chunk)) > 0;)
      received.append(chunk, got);
    ::close(connection);
  });
  const ChildRun run = RunProgram({"export", "sample.thv", "--csv", "s.sock"}, files_.Folder());
  reader.join();
  ::close(listener);
  EXPECT_EQ(run.status, kExitSuccess) << run.errors.toStdString();
  EXPECT_TRUE(received.contains("№ вершины"));
}

TEST_F(FileTargets, ALinkStaysAndItsFileIsReplaced) {
  QDir(files_.Folder()).mkdir("real");
  files_.Write("real/s.csv", "old");
  ASSERT_TRUE(QFile::link("real/s.csv", Path("link.csv")));
  const ChildRun run = RunProgram({"export", "sample.thv", "--csv", "link.csv"}, files_.Folder());
  EXPECT_EQ(run.status, kExitSuccess) << run.errors.toStdString();
  EXPECT_TRUE(QFileInfo(Path("link.csv")).isSymLink());
  EXPECT_TRUE(Bytes(Path("real/s.csv")).contains("№ вершины"));
  EXPECT_EQ(Entries(Path("real")), QStringList{"s.csv"});
}

}  // namespace
}  // namespace mirvel

namespace mirvel {
namespace {

// The command line is read whole before Qt starts: what is no command of this program
// is a usage error, and a window command where there is no display one line, never
// Qt's abort.
TEST_F(FileTargets, WithoutADisplayEveryMistakeIsOneLineAndStatusTwo) {
  const struct {
    const char* name;
    QStringList arguments;
    const char* errors;
  } cases[] = {
      {"single dash", {"-v"}, "mirvel: неизвестный параметр «-v»\nПодробнее: mirvel --help\n"},
      {"an option of Qt's",
       {"-platform", "xcb"},
       "mirvel: неизвестный параметр «-platform»\nПодробнее: mirvel --help\n"},
      {"unknown long option",
       {"--verbose", "sample.thv"},
       "mirvel: неизвестный параметр «--verbose»\nПодробнее: mirvel --help\n"},
      {"misspelt command",
       {"reprot", "sample.thv"},
       "mirvel: окно ввода данных открывает один файл, указано больше\nПодробнее: mirvel --help\n"},
      {"misspelt command alone",
       {"reprot"},
       "mirvel: нет дисплея для окон; расчёт без окон: mirvel report ФАЙЛ.thv\n"},
      {"a data file",
       {"sample.thv"},
       "mirvel: нет дисплея для окон; расчёт без окон: mirvel report ФАЙЛ.thv\n"},
      {"no argument",
       {},
       "mirvel: нет дисплея для окон; расчёт без окон: mirvel report ФАЙЛ.thv\n"},
  };
  for (const auto& c : cases) {
    const ChildRun run = RunProgram(c.arguments, files_.Folder());
    EXPECT_EQ(run.status, kExitFailure) << c.name;
    EXPECT_EQ(run.errors, QString::fromUtf8(c.errors)) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
  }
}

// A display that is named but not there: the same line, not an abort.
TEST_F(FileTargets, AnUnreachableDisplayIsOneLineAndStatusTwo) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("QT_QPA_PLATFORM");
  environment.remove("WAYLAND_DISPLAY");
  environment.insert("DISPLAY", ":97");
  environment.insert("XDG_CONFIG_HOME", files_.Folder() + "/.config");
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(MIRVEL_PROGRAM), {"sample.thv"});
  ASSERT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), kExitFailure);
  EXPECT_TRUE(process.readAllStandardError().endsWith(
      "mirvel: нет дисплея для окон; расчёт без окон: mirvel report ФАЙЛ.thv\n"));
}

}  // namespace
}  // namespace mirvel

namespace mirvel {
namespace {

// A data file cut short or with a tail that does not read: the window's message and
// status 2, never figures computed from the zeros of the missing texts.
TEST_F(FileTargets, AShortOrDamagedFileIsAnError) {
  QStringList twenty = SampleLines().mid(0, 20);
  files_.Write("short.thv", DataFileBytes(twenty));
  QStringList badPoint = SampleLines();
  badPoint << "[Mirvel]"
           << "point=Угол;1;2"
           << "point=no coordinates";
  files_.Write("bad point.thv", DataFileBytes(badPoint));
  const struct {
    const char* name;
    QStringList arguments;
    QString errors;
  } cases[] = {
      {"report of 20 of 28 lines",
       {"report", "short.thv"},
       "mirvel: short.thv: Файл короче, чем нужно: он кончается на строке 20, а при количестве "
       "вершин 5 данные занимают 28 строк. Файл не прочитан.\n"},
      {"export of 20 of 28 lines",
       {"export", "short.thv", "--csv", "s.csv"},
       "mirvel: short.thv: Файл короче, чем нужно: он кончается на строке 20, а при количестве "
       "вершин 5 данные занимают 28 строк. Файл не прочитан.\n"},
      {"a point line that does not read",
       {"report", "bad point.thv"},
       "mirvel: bad point.thv: Строка 31 файла: Точка «no coordinates» в файле не прочитана: "
       "ожидается «имя;X;Y». Файл не прочитан.\n"},
  };
  for (const auto& c : cases) {
    const ChildRun run = RunProgram(c.arguments, files_.Folder());
    EXPECT_EQ(run.status, kExitFailure) << c.name;
    EXPECT_EQ(run.errors, c.errors) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
  }
  EXPECT_FALSE(QFile::exists(Path("s.csv")));
}

}  // namespace
}  // namespace mirvel
