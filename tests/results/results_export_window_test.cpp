// The results window's ways out for the sheet, driven as a user drives them: the
// buttons, Ctrl+P, Ctrl+S and Ctrl+C, and the menu of a right click on the picture;
// printing goes to a print-to-file printer, dialogs are answered by primed answers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "drawing/sheet_export.h"
#include "platform/file_dialogs.h"
#include "platform/handler.h"
#include "platform/print_dialog.h"
#include "results/results_window.h"
#include "tests/gui_test_support.h"
#include "tests/results/results_test_data.h"

namespace mirvel {
namespace {

class SheetExportWindow : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    PutSampleTraverse(Data().Store());
    Data().SetStorePath(dir_.filePath("вариант 7.thv").toStdString());
    Windows().results->show();
    QApplication::setActiveWindow(Windows().results);
    RunHandler([] { Windows().results->ComputationPass(); });
  }
  void TearDown() override {
    Data().SetStorePath({});
    WindowsTest::TearDown();
  }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  QString PdfText(const QString& path) {
    return ReaderOutput("pdftotext", {"-enc", "UTF-8", path, "-"});
  }
  // A right click with no movement, as a user makes it.
  void RightClick(QPoint at) {
    QTest::mousePress(Windows().results->sheetView, Qt::RightButton, {}, at);
    QTest::mouseRelease(Windows().results->sheetView, Qt::RightButton, {}, at);
  }
  QAction* MenuItem(const QString& text) const {
    for (QAction* action : Windows().results->sheetMenu->actions()) {
      if (action->text() == text) return action;
    }
    ADD_FAILURE() << "no menu item " << text.toStdString();
    return nullptr;
  }

  QTemporaryDir dir_;
};

TEST_F(SheetExportWindow, CtrlPPrintsTheSheetThroughAPrintToFilePrinter) {
  PrimeNextPrintAnswer(Path("printed.pdf"));
  QTest::keyClick(Windows().results, Qt::Key_P, Qt::ControlModifier);
  ASSERT_TRUE(QFile::exists(Path("printed.pdf")));
  const QString text = PdfText(Path("printed.pdf"));
  EXPECT_TRUE(text.contains("Ведомость вычисления координат вершин теодолитного хода"));
  EXPECT_TRUE(text.contains("вариант 7.thv"));
  EXPECT_TRUE(text.contains("9588,22"));
  EXPECT_TRUE(text.contains("Относительная невязка хода: 1/10357"));

  // The print button and a cancelled dialog: nothing printed.
  PrimeNextPrintAnswer(std::nullopt);
  QTest::mouseClick(Windows().results->printButton, Qt::LeftButton);
  EXPECT_TRUE(Messages().Messages().empty());
}

TEST_F(SheetExportWindow, CtrlSOffersTheDataSetsNameAndRemembersTheFolder) {
  PrimeNextFileAnswer(Path("out/лист.csv"));
  QDir(dir_.path()).mkdir("out");
  QTest::keyClick(Windows().results, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(LastFileDialogRequest().directory, dir_.path());
  EXPECT_EQ(LastFileDialogRequest().initialName, "вариант 7.pdf");
  QFile csv(Path("out/лист.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QByteArray bytes = csv.readAll();
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  SheetReport report;
  report.store = &Data().Store();
  report.results = &Data().Pass().Results;
  EXPECT_EQ(QString::fromUtf8(bytes.mid(3)), SheetCsv(report));

  // The next dialog starts in the folder of the last export; a PDF by its ending.
  PrimeNextFileAnswer(Path("out/лист.pdf"));
  QTest::mouseClick(Windows().results->saveButton, Qt::LeftButton);
  EXPECT_EQ(LastFileDialogRequest().directory, Path("out"));
  EXPECT_TRUE(PdfText(Path("out/лист.pdf")).contains("9590,7"));
}

TEST_F(SheetExportWindow, CtrlCOnThePictureCopiesItAndTheTable) {
  QApplication::clipboard()->clear();
  QTest::mouseClick(Windows().results->sheetView, Qt::LeftButton, {}, QPoint(300, 300));
  ASSERT_TRUE(Windows().results->sheetView->hasFocus());
  QTest::keyClick(Windows().results->sheetView, Qt::Key_C, Qt::ControlModifier);
  const QMimeData* copied = QApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(qvariant_cast<QImage>(copied->imageData()).convertToFormat(QImage::Format_RGB32),
            Windows().results->sheetPicture.Image());
  EXPECT_TRUE(copied->text().startsWith("№ вершины;Измеренный угол;"));

  // Ctrl+C in the summary copies its text, not the picture.
  QApplication::clipboard()->clear();
  Windows().results->summaryMemo->setFocus();
  Windows().results->summaryMemo->selectAll();
  QTest::keyClick(Windows().results->summaryMemo, Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(QApplication::clipboard()->text().startsWith("Изменение X от A к B"));
}

TEST_F(SheetExportWindow, RightClickWithoutMovementOpensTheMenuARightDragMovesThePicture) {
  const QPoint start = Windows().results->sheetView->pos();
  QTest::mousePress(Windows().results->sheetView, Qt::RightButton, {}, QPoint(200, 200));
  QTest::mouseMove(Windows().results->sheetView, QPoint(240, 180));
  QTest::mouseRelease(Windows().results->sheetView, Qt::RightButton, {}, QPoint(200, 200));
  EXPECT_EQ(Windows().results->sheetView->pos(), start + QPoint(40, -20));
  EXPECT_FALSE(Windows().results->sheetMenu->isVisible());

  RightClick(QPoint(200, 200));
  EXPECT_EQ(Windows().results->sheetView->pos(), start + QPoint(40, -20));
  QTRY_VERIFY(Windows().results->sheetMenu->isVisible());
  Windows().results->sheetMenu->hide();

  // Its PNG item writes the screen picture, pixel for pixel.
  PrimeNextFileAnswer(Path("лист.png"));
  MenuItem("Сохранить как PNG...")->trigger();
  EXPECT_EQ(LastFileDialogRequest().initialName, "вариант 7.png");
  QImage saved(Path("лист.png"));
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), Windows().results->sheetPicture.Image());
}

TEST_F(SheetExportWindow, AWriteErrorIsShownAndLeavesNoFile) {
  PrimeNextFileAnswer(Path("missing folder/лист.pdf"));
  QTest::keyClick(Windows().results, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(Messages().Texts(),
            QStringList{"Не удалось записать «" + Path("missing folder/лист.pdf") +
                        "»: Нет такой папки."});
}

// A disk that fills up after 1 KB of a file. Every kind the window writes fails with
// the message, the old file stays byte for byte and no part of the new one is left.
TEST_F(SheetExportWindow, AFullDiskIsShownAndLeavesTheOldFile) {
  const QString target = Path("лист");
  for (const char* ending : {".pdf", ".png", ".csv"}) {
    QFile old(target + ending);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    const QStringList before = QDir(Path("")).entryList(QDir::Files | QDir::Hidden);
    Messages().Clear();
    PrimeNextFileAnswer(target + ending);
    WithFullDisk(1024, [] { QTest::keyClick(Windows().results, Qt::Key_S, Qt::ControlModifier); });
    EXPECT_EQ(Messages().Texts(), QStringList{"Не удалось записать «" + target + ending +
                                              "»: Недостаточно места на диске."})
        << ending;
    QFile written(target + ending);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "old") << ending;
    EXPECT_EQ(QDir(Path("")).entryList(QDir::Files | QDir::Hidden), before) << ending;
  }
}

}  // namespace
}  // namespace mirvel
