// The exported DXF opened in a CAD program of its own: LibreCAD prints it to PDF
// without a display, and the page shows the Russian point names in letters of their
// own. LibreCAD draws a text as strokes of its stroke fonts, so the PDF holds lines, not
// text that pdftotext could read back: the pages are compared as pictures instead. A
// letter the font lacks is drawn as the same mark whatever the letter, so names that
// differ in one Cyrillic letter give the same page unless the letters are drawn.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include "tests/app/command_test_support.h"

namespace mirvel {
namespace {

// Runs a tool in folder under the C locale, headless, with a home of its own there
// (LibreCAD keeps its settings in the home); the test fails when it does not succeed.
void RunTool(const QString& program, const QStringList& arguments, const QString& folder) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) environment.remove(name);
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("LC_ALL", "C");
  environment.insert("LANG", "C");
  environment.insert("HOME", folder);
  environment.insert("XDG_CONFIG_HOME", folder + "/.config");
  environment.insert("XDG_RUNTIME_DIR", folder);
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(folder);
  process.start(program, arguments);
  ASSERT_TRUE(process.waitForFinished(120000)) << program.toStdString();
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << program.toStdString();
  EXPECT_EQ(process.exitCode(), 0)
      << program.toStdString() << ": " << process.readAllStandardError().toStdString();
}

TEST(CadProgram, LibreCadDrawsTheRussianPointNames) {
  if (QStandardPaths::findExecutable("librecad").isEmpty()) {
    GTEST_SKIP() << "LibreCAD (Debian's librecad) is not installed: the DXF is not tried "
                    "in a CAD program";
  }
  DataFiles files;
  // The same data set twice, its point's name differing in one Cyrillic letter.
  struct Case {
    const char* stem;
    const char* name;
  };
  const Case cases[] = {{"zhuk", "Колышек Жук"}, {"shchuk", "Колышек Щук"}};
  QImage pages[2];
  for (int i = 0; i < 2; ++i) {
    const QString stem = cases[i].stem;
    QStringList lines = SampleLines();
    lines << "[Mirvel]" << QString("point=%1;9600{sep}5;8750{sep}25").arg(cases[i].name);
    files.Write(stem + ".thv", DataFileBytes(lines));
    const ProgramRun run =
        RunMirvel({"export", stem + ".thv", "--dxf", stem + ".dxf"}, files.Folder());
    ASSERT_EQ(run.status, 0) << run.errors.toStdString();
    // Fitted to the page; the PDF takes the DXF's name.
    RunTool("librecad", {"dxf2pdf", "--fit", stem + ".dxf"}, files.Folder());
    ASSERT_TRUE(QFile::exists(files.Path(stem + ".pdf"))) << cases[i].stem;
    RunTool("pdftoppm", {"-r", "100", "-png", "-singlefile", stem + ".pdf", stem}, files.Folder());
    pages[i] = QImage(files.Path(stem + ".png"));
    ASSERT_FALSE(pages[i].isNull()) << cases[i].stem;
  }
  EXPECT_NE(pages[0], pages[1]) << "the names' Cyrillic letters are not drawn in LibreCAD";
}

}  // namespace
}  // namespace mirvel
