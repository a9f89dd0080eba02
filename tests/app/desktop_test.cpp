// The program on the user's desktop: the face each screen gets, Qt's own texts in
// Russian, one icon and one task-bar entry for all windows, the desktop entry, windows
// brought to the front, and every window within the desktop at the usual scale factors.
#include "platform/desktop.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <memory>

#include "app/about_window.h"
#include "app/main_window.h"
#include "entry/data_entry_window.h"
#include "plan/plan_window.h"
#include "plan/points_table_window.h"
#include "plan/radio_group.h"
#include "plan/stake_out_sheet_window.h"
#include "platform/change_edit.h"
#include "platform/fonts.h"
#include "platform/handler.h"
#include "platform/message_box.h"
#include "platform/window_placement.h"
#include "results/results_window.h"
#include "tests/gui_test_support.h"

namespace mirvel {
namespace {

std::vector<QWidget*> AllWindows() {
  return {Windows().main, Windows().dataEntry, Windows().results, Windows().plan, Windows().about};
}
std::vector<QWidget*> SecondaryWindows() {
  return {Windows().dataEntry, Windows().results, Windows().plan, Windows().about};
}

TEST(WindowFace, DesignedFaceOnlyWhereTheScreenShowsItPixelForPixel) {
  struct Case {
    bool designedAvailable;
    double devicePixelRatio;
    WindowFace face;
  };
  const Case cases[] = {
      {true, 1.0, WindowFace::Designed}, {true, 1.25, WindowFace::Outline},
      {true, 1.5, WindowFace::Outline},  {true, 2.0, WindowFace::Outline},
      {false, 1.0, WindowFace::Outline}, {false, 2.0, WindowFace::Outline},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FaceForScreen(c.designedAvailable, c.devicePixelRatio), c.face)
        << c.designedAvailable << " " << c.devicePixelRatio;
  }
}

class WindowFaceFont : public ::testing::Test {
 protected:
  void TearDown() override { UseWindowFace(previous_); }
  WindowFace previous_ = CurrentWindowFace();
};

TEST_F(WindowFaceFont, DesignedStrikeHasTheWidthsTheLayoutWasDrawnFor) {
  ASSERT_TRUE(UseWindowFace(WindowFace::Designed)) << "the designed face (fonts-wine) is missing";
  const QFont font = DefaultFont();
  EXPECT_EQ(QFontInfo(font).family(), "MS Sans Serif");
  EXPECT_EQ(QFontInfo(font).pixelSize(), 13);
  // Measured on the designed face's 13-pixel strike.
  EXPECT_EQ(QFontMetrics(font).horizontalAdvance("Количество вершин хода (включая пункт B)"), 219);
  EXPECT_EQ(QFontMetrics(font).horizontalAdvance("Установить новую точку"), 124);
  // Bold captions come from the outline face: the strike has no bold.
  EXPECT_TRUE(QFontInfo(BoldDefaultFont()).bold());
  EXPECT_EQ(QFontInfo(BoldDefaultFont()).family(), "Liberation Sans");
}

TEST_F(WindowFaceFont, OutlineFaceIsLiberationSansAtElevenPixels) {
  ASSERT_TRUE(UseWindowFace(WindowFace::Outline));
  const QFont font = DefaultFont();
  EXPECT_EQ(QFontInfo(font).family(), "Liberation Sans");
  EXPECT_EQ(QFontInfo(font).pixelSize(), 11);
  // No wider than the designed strike, so that every caption keeps within its room.
  EXPECT_LE(QFontMetrics(font).horizontalAdvance("Количество вершин хода (включая пункт B)"), 219);
}

TEST(QtTexts, ContextMenuOfAnEditSpeaksRussian) {
  QLineEdit edit(QStringLiteral("123"));
  const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
  QStringList texts;
  for (const QAction* action : menu->actions()) {
    if (!action->isSeparator()) texts << action->text().remove('&');
  }
  ASSERT_FALSE(texts.isEmpty());
  for (const QString& text : texts) {
    EXPECT_TRUE(text.contains(QRegularExpression("[А-Яа-яЁё]"))) << text.toStdString();
  }
  EXPECT_FALSE(texts.contains("Undo"));
  EXPECT_FALSE(texts.contains("Copy"));
}

class DesktopIdentity : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    Windows().main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Windows().main));
  }
};

TEST_F(DesktopIdentity, EveryWindowCarriesTheProgramIcon) {
  for (QWidget* window : AllWindows()) {
    const QIcon icon = window->windowIcon();
    ASSERT_FALSE(icon.isNull()) << window->windowTitle().toStdString();
    for (int size : {16, 32, 48}) {
      EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
      const QImage image = icon.pixmap(size, size).toImage();
      // The sheet in the middle of the icon is drawn, not left transparent.
      EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << size;
    }
  }
}

TEST_F(DesktopIdentity, SecondaryWindowsBelongToTheMainWindow) {
  for (QWidget* window : SecondaryWindows()) {
    window->show();
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_EQ(window->windowHandle()->transientParent(), Windows().main->windowHandle())
        << window->windowTitle().toStdString();
    // Still an ordinary window to the user: caption, minimize, maximize and close.
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinMaxButtonsHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(window->isModal());
  }
  // Their places, sizes and states as designed: the results and the plan maximized.
  // The data entry grown to the right by the column of the kind of traverse, and
  // downwards by the row of the history's buttons.
  EXPECT_EQ(Windows().dataEntry->size(), ClientSizeOfOuter(QSize(740, 462)));
  EXPECT_EQ(Windows().about->size(), ClientSizeOfOuter(QSize(330, 303)));
  EXPECT_TRUE(Windows().results->isMaximized());
  EXPECT_TRUE(Windows().plan->isMaximized());
}

TEST_F(DesktopIdentity, DesktopEntryNamesTheProgramTheWindowsCarry) {
  EXPECT_EQ(QGuiApplication::desktopFileName(), kDesktopFileName);
  const QString path = QStringLiteral(MIRVEL_DESKTOP_FILE);
  EXPECT_EQ(QFileInfo(path).completeBaseName(), kDesktopFileName);
  // desktop-file-validate fails the test on any error in the entry.
  ReaderOutput(QStringLiteral("desktop-file-validate"), {path});
  QSettings entry(path, QSettings::IniFormat);
  entry.beginGroup("Desktop Entry");
  // The window class the task bar matches the windows to the entry by.
  EXPECT_EQ(entry.value("StartupWMClass").toString(), QApplication::applicationName());
  EXPECT_EQ(entry.value("Icon").toString(), "mirvel");
  EXPECT_TRUE(entry.value("Exec").toString().startsWith("mirvel"));
}

TEST_F(DesktopIdentity, ShowingAWindowBringsItToTheFront) {
  Windows().dataEntry->show();
  Windows().plan->show();
  QApplication::setActiveWindow(Windows().plan);
  ShowWindow(Windows().dataEntry);  // already visible, behind the plan
  QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(Windows().dataEntry));
  // The results window's way on to the plan while the plan is open behind it.
  Windows().results->show();
  QApplication::setActiveWindow(Windows().results);
  QTest::mouseClick(Windows().results->nextButton, Qt::LeftButton);
  QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(Windows().plan));
}

// Run on the offscreen platform's own screen and again, through CTest, on desktops of
// 1280 x 1024 and 1920 x 1080 at 100, 125, 150 and 200 per cent, whose configuration
// gives Qt their size in logical pixels; MIRVEL_TEST_SCREEN names the screen
// ("1280x1024_150"), so a configuration that did not take fails.
class DesktopFit : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    ShowEveryWindowWithTheSample();
    for (QWidget* window : AllWindows()) ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The plan's two tool windows, the table of points with a point of a long name.
    QTest::mouseClick(Windows().plan->pointsTableButton, Qt::LeftButton);
    ASSERT_NE(Windows().plan->PointsTable(), nullptr);
    RunHandler([] {
      Windows().plan->PointsTable()->ImportPoints(
          "Колышек у северного угла забора; 9590,70; 7660,15");
    });
    QTest::mouseClick(Windows().plan->stakeOutSheetButton, Qt::LeftButton);
    ASSERT_NE(Windows().plan->StakeOutSheet(), nullptr);
    for (QWidget* window : ToolWindows()) ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }

  static std::vector<QWidget*> ToolWindows() {
    return {Windows().plan->PointsTable(), Windows().plan->StakeOutSheet()};
  }
};

TEST_F(DesktopFit, EveryWindowFitsTheDesktop) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect desktop = screen->availableGeometry();
  const QString pinned = qEnvironmentVariable("MIRVEL_TEST_SCREEN");
  if (!pinned.isEmpty()) {
    const QRegularExpressionMatch m = QRegularExpression("^(\\d+)x(\\d+)_(\\d+)$").match(pinned);
    ASSERT_TRUE(m.hasMatch()) << pinned.toStdString();
    const int percent = m.captured(3).toInt();
    EXPECT_EQ(screen->devicePixelRatio(), percent / 100.0);
    EXPECT_EQ(screen->size(),
              QSize(m.captured(1).toInt() * 100 / percent, m.captured(2).toInt() * 100 / percent));
    // The designed strike where the screen shows it pixel for pixel.
    EXPECT_EQ(CurrentWindowFace(), percent == 100 ? WindowFace::Designed : WindowFace::Outline);
  }
  // Windows of a designed size, with the frame the window manager adds.
  for (QWidget* window :
       {static_cast<QWidget*>(Windows().main), static_cast<QWidget*>(Windows().dataEntry),
        static_cast<QWidget*>(Windows().about)}) {
    const QRect outer(window->pos(), window->size() + kNominalFrame);
    EXPECT_TRUE(desktop.contains(outer)) << window->windowTitle().toStdString();
  }
  // The plan's tool windows, sized by their contents: within the desktop with the frame,
  // and no control cut off at the window's edge (a table too wide scrolls inside).
  for (QWidget* window : ToolWindows()) {
    const QRect outer(window->pos(), window->size() + kNominalFrame);
    EXPECT_TRUE(desktop.contains(outer))
        << window->windowTitle().toStdString() << ": " << outer.width() << " x " << outer.height()
        << " at " << outer.left() << ", " << outer.top();
    EXPECT_TRUE(window->rect().contains(window->childrenRect()))
        << window->windowTitle().toStdString();
  }
  // Maximized windows: their controls within the desktop less the caption bar.
  for (QWidget* window :
       {static_cast<QWidget*>(Windows().results), static_cast<QWidget*>(Windows().plan)}) {
    EXPECT_TRUE(window->isMaximized());
    const QRect controls = window->childrenRect();
    EXPECT_LE(controls.right() + 1, desktop.width()) << window->windowTitle().toStdString();
    EXPECT_LE(controls.bottom() + 1, desktop.height() - kNominalFrame.height())
        << window->windowTitle().toStdString();
    EXPECT_GE(controls.left(), 0);
    EXPECT_GE(controls.top(), 0);
  }
}

// Every heading of the stake-out sheet, for each of the four methods, and of the table
// of points is whole in its column: the section is at least as wide as the heading's
// text in the header's font with the style's margin on either side.
TEST_F(DesktopFit, TableHeadingsAreNotClipped) {
  const auto expectWholeHeadings = [](const QTableView* view, const QString& where) {
    const QHeaderView* header = view->horizontalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    QFont bold = header->font();
    bold.setBold(true);  // the section of the current cell's column is drawn bold
    for (int column = 0; column < view->model()->columnCount(); ++column) {
      const QString heading = view->model()->headerData(column, Qt::Horizontal).toString();
      const int text = std::max(header->fontMetrics().horizontalAdvance(heading),
                                QFontMetrics(bold).horizontalAdvance(heading));
      EXPECT_GE(header->sectionSize(column), text + 2 * margin)
          << where.toStdString() << ": " << heading.toStdString();
    }
  };
  expectWholeHeadings(Windows().plan->PointsTable()->pointsView, QStringLiteral("точки"));
  StakeOutSheetWindow* sheet = Windows().plan->StakeOutSheet();
  ASSERT_EQ(Windows().plan->stakeOutMethodGroup->ItemCount(), 4);
  // Rectangular coordinates straight to linear intersection: as many columns, other
  // headings.
  for (int method : {0, 1, 3, 2}) {
    QRadioButton* item = Windows().plan->stakeOutMethodGroup->Item(method);
    QTest::mouseClick(item, Qt::LeftButton, Qt::NoModifier, QPoint(6, item->height() / 2));
    ASSERT_EQ(sheet->Sheet().Method, item->text().remove('&'));
    ASSERT_EQ(sheet->Sheet().Rows.size(), 1u);
    expectWholeHeadings(sheet->sheetView, sheet->Sheet().Method);
  }
  // The polar method's two headings that were once cut short.
  QRadioButton* polar = Windows().plan->stakeOutMethodGroup->Item(0);
  QTest::mouseClick(polar, Qt::LeftButton, Qt::NoModifier, QPoint(6, polar->height() / 2));
  EXPECT_TRUE(sheet->Sheet().Headings.contains(QStringLiteral("Угол по часовой стрелке")));
  EXPECT_TRUE(sheet->Sheet().Headings.contains(QStringLiteral("Расстояние, м")));
}

// One-line edits that paint their own background and their panel from a picture, so
// that a keystroke does not repaint the window and the panel under them nor stroke the
// panel afresh: every window looks as it does when they are painted over by their
// parents, panel and all, at every scale.
TEST_F(DesktopFit, EditsLookTheSameOverTheirOwnBackground) {
  for (QWidget* window : AllWindows()) {
    QList<ChangeEdit*> edits = window->findChildren<ChangeEdit*>();
    edits.removeIf(
        [](const ChangeEdit* edit) { return !edit->testAttribute(Qt::WA_OpaquePaintEvent); });
    if (edits.isEmpty()) continue;
    // One of them with the focus, whose panel the style draws otherwise.
    QApplication::setActiveWindow(window);
    edits.front()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edits.front()->hasFocus(); }));
    const QImage own = window->grab().toImage();
    for (ChangeEdit* edit : edits) {
      edit->setAttribute(Qt::WA_OpaquePaintEvent, false);
      edit->setStyle(nullptr);  // the application's style, as every other edit
    }
    const QImage overParents = window->grab().toImage();
    for (ChangeEdit* edit : edits) edit->PaintOwnBackground();
    EXPECT_TRUE(own == overParents) << window->windowTitle().toStdString();
  }
}

}  // namespace
}  // namespace mirvel
