#pragma once
// Data files on disk and the program run as a user runs it from a shell: without a
// display, with a locale of the test's choice.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringEncoder>
#include <QStringList>
#include <QTemporaryDir>

namespace mirvel {

// Lines of a data file in Windows-1251, each ending in CR LF; "{sep}" stands for the
// decimal separator.
inline QByteArray DataFileBytes(const QStringList& lines, const QString& separator = ",") {
  QStringEncoder encoder("windows-1251");
  QByteArray bytes;
  for (QString line : lines) bytes += encoder.encode(line.replace("{sep}", separator)) + "\r\n";
  return bytes;
}

// The built-in sample, as "Сохранить в файле" writes it.
inline QStringList SampleLines() {
  return {"147",         "13",       "0",  "9593{sep}15", "8729{sep}04", "9619{sep}14",
          "9076{sep}78", "5",        "85", "32",          "30",          "51{sep}04",
          "105",         "25",       "0",  "41{sep}26",   "147",         "53",
          "0",           "36{sep}6", "88", "29",          "30",          "49{sep}34",
          "112",         "41",       "30", "59{sep}57"};
}

// A square of 10 m sides hung on A = (100, 50), B = (100, 100): it closes exactly, so
// the relative misclosure is practically absent. With one side 10.021 m long it is
// 1/1906: within 1/1000, beyond 1/2000.
inline constexpr int kSquareLongSideLine = 8 + 4 * 2 + 3;
inline QStringList SquareLines() {
  QStringList lines = {"90", "0", "0", "100", "50", "100", "100", "4"};
  for (int row = 0; row < 4; ++row)
    lines << "90"
          << "0"
          << "0"
          << "10";
  return lines;
}
inline QStringList LongSquareLines() {
  QStringList lines = SquareLines();
  lines[kSquareLongSideLine] = "10{sep}021";
  return lines;
}

class DataFiles {
 public:
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  QString Folder() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
};

struct ProgramRun {
  int status = -1;
  QString out;  // decoded: a byte-order mark in front is left out
  QString errors;
  QByteArray outBytes;  // the standard output as the program wrote it
};

// Runs the program in folder with no display and no platform named, and with a
// configuration folder of its own there (no class remembered from the results window:
// the default 1/2000).
inline ProgramRun RunMirvel(const QStringList& arguments, const QString& folder,
                            const QString& locale = "ru_RU.UTF-8") {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    environment.remove(name);
  environment.insert("LC_ALL", locale);
  environment.insert("LANG", locale);
  environment.insert("XDG_CONFIG_HOME", folder + "/.config");
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(folder);
  process.start(QStringLiteral(MIRVEL_PROGRAM), arguments);
  EXPECT_TRUE(process.waitForFinished(60000));
  ProgramRun run;
  run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.outBytes = process.readAllStandardOutput();
  run.out = QString::fromUtf8(run.outBytes);
  run.errors = QString::fromUtf8(process.readAllStandardError());
  return run;
}

// python3 running script with input on its standard input; its standard output.
inline QString RunPython(const QString& script, const QString& input) {
  QProcess process;
  process.start(QStringLiteral("python3"), {QStringLiteral("-c"), script});
  process.write(input.toUtf8());
  process.closeWriteChannel();
  EXPECT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace mirvel
