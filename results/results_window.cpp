#include "results/results_window.h"

#include <algorithm>

#include <QGroupBox>
#include <QGuiApplication>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "core/traverse_data.h"
#include "platform/fonts.h"
#include "platform/handler.h"
#include "results/computation_summary.h"
#include "results/coordinate_sheet.h"

namespace mirvel {

TForm3* Form3 = nullptr;

bool SheetPanActive = false;
std::int32_t SheetPanStartX = 0;
std::int32_t SheetPanStartY = 0;
std::int32_t SheetPanImageLeft = 0;
std::int32_t SheetPanImageTop = 0;
std::int32_t SheetPanCursorX = 0;
std::int32_t SheetPanCursorY = 0;

AdjustmentResults Results;

namespace {

// Screens up to this height get a window cut to fit; taller ones the full sheet frame.
constexpr int kShortScreenHeight = 600;

// A widget's own background in one colour.
void SetBackground(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, color);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

}  // namespace

TForm3::TForm3()
    : SheetPicture(kSheetWidth, kSheetHeight),
      GroupBox1(new QGroupBox(QStringLiteral("Ведомость вычисления координат вершин "
                                             "теодолитного хода"),
                              this)),
      GroupBox2(new QGroupBox(GroupBox1)),
      Image1(new ImageView(&SheetPicture, GroupBox2)),
      Memo1(new QPlainTextEdit(this)),
      Button1(new QPushButton(QStringLiteral("<<<ВЕРНУТЬСЯ<<<"), this)),
      Button2(new QPushButton(QStringLiteral(">>>ДАЛЕЕ>>>"), this)) {
  Form3 = this;
  setWindowTitle(QStringLiteral("Расчет параметров теодолитного хода..."));
  setFont(DefaultFont());

  SetBackground(GroupBox2, Qt::black);
  SheetPicture.SetFont(PictureFont());
  Image1->setGeometry(15, 8, kSheetWidth, kSheetHeight);
  Image1->setCursor(Qt::DragMoveCursor);
  Image1->SetOnMouseDown([this](const ImageView::MouseEvent& e) { Image1MouseDown(e); });
  Image1->SetOnMouseMove([this](const ImageView::MouseEvent& e) { Image1MouseMove(e); });
  Image1->SetOnMouseUp([this](const ImageView::MouseEvent& e) { Image1MouseUp(e); });

  QPalette memoPalette = Memo1->palette();
  memoPalette.setColor(QPalette::Base, Qt::black);
  memoPalette.setColor(QPalette::Text, Qt::yellow);
  Memo1->setPalette(memoPalette);
  Memo1->setFont(BoldDefaultFont());
  Memo1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  for (QPushButton* button : {Button1, Button2}) {
    button->setFont(BoldDefaultFont());
    button->setAutoDefault(false);
  }
  ConnectHandler(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
  ConnectHandler(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });

  RunHandler([this] { FormCreate(); });
}

void TForm3::FormCreate() {
  SheetPanActive = false;
  // Read once: the layout does not follow later changes of the screen.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize screenSize = screen ? screen->size() : QSize(1024, 768);
  const int w = screenSize.width();
  const int h = screenSize.height();

  const int groupWidth = w - 280;
  const int groupHeight = h > kShortScreenHeight ? 639 : h - 100;
  GroupBox1->setGeometry(0, 0, groupWidth, groupHeight);
  GroupBox2->setGeometry(8, 16, groupWidth - 18, groupHeight - 23);
  Button1->setGeometry(10, groupHeight + 15, 220, 33);
  Button2->setGeometry(250, groupHeight + 15, 220, 33);
  const int memoHeight = h > kShortScreenHeight ? 630 : h - 101;
  Memo1->setGeometry(w - 270, 8, 257, memoHeight);

  // The window's own size, when not maximized, is just what its controls cover.
  resize(Memo1->geometry().right() + 1,
         std::max(Button1->geometry().bottom(), Memo1->geometry().bottom()) + 1);
}

void TForm3::setVisible(bool visible) {
  if (visible)
    setWindowState((windowState() & ~(Qt::WindowMinimized | Qt::WindowFullScreen)) |
                   Qt::WindowMaximized);
  QWidget::setVisible(visible);
}

void TForm3::Image1MouseDown(const ImageView::MouseEvent& event) {
  SheetPanActive = true;
  SheetPanStartX = event.screenPosition.x();
  SheetPanStartY = event.screenPosition.y();
  SheetPanImageLeft = Image1->x();
  SheetPanImageTop = Image1->y();
}

void TForm3::Image1MouseMove(const ImageView::MouseEvent& event) {
  if (!SheetPanActive) return;
  SheetPanCursorX = event.screenPosition.x();
  SheetPanCursorY = event.screenPosition.y();
  // No limits: the picture may leave GroupBox2 entirely.
  Image1->move(SheetPanCursorX - SheetPanStartX + SheetPanImageLeft,
               SheetPanCursorY - SheetPanStartY + SheetPanImageTop);
}

void TForm3::Image1MouseUp(const ImageView::MouseEvent&) { SheetPanActive = false; }

void TForm3::Button1Click() {
  hide();
  if (ReturnToEntry) ReturnToEntry();
}

void TForm3::Button2Click() {
  if (GoToPlan) GoToPlan();
}

void ComputationPass() {
  SheetPanActive = false;
  ResetResults(Results);
  DrawSheetGrid(Form3->SheetPicture, Store.VertexCount);
  // Shown at once: an error in the adjustment leaves the blank grid in view.
  Form3->Image1->PictureChanged();
  AdjustTraverse(Store, Results);
  FillSheetAndSummary();
}

void FillSheetAndSummary() {
  WriteSheetValues(Form3->SheetPicture, Store, Results);
  Form3->Image1->PictureChanged();
  for (const QString& line : SummaryLines(Results)) Form3->Memo1->appendPlainText(line);
}

}  // namespace mirvel
