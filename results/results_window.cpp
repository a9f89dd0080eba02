#include "results/results_window.h"

#include <algorithm>

#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QShortcut>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "core/traverse_data.h"
#include "platform/file_dialogs.h"
#include "platform/file_output.h"
#include "platform/fonts.h"
#include "platform/handler.h"
#include "platform/print_dialog.h"
#include "results/computation_summary.h"
#include "results/coordinate_sheet.h"
#include "results/sheet_export.h"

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
bool SheetValuesWritten = false;

namespace {

// Screens up to this height get a window cut to fit; taller ones the full sheet frame.
constexpr int kShortScreenHeight = 600;

// The export buttons right of ">>>ДАЛЕЕ>>>", in the bottom band under the sheet.
constexpr int kExportButtonsLeft = 490;
constexpr int kExportButtonWidth = 100;
constexpr int kExportButtonGap = 6;

const char kPdfFilter[] = "Документ PDF (*.pdf)";
const char kPngFilter[] = "Рисунок PNG (*.png)";
const char kCsvFilter[] = "Таблица CSV (*.csv)";

// The sheet of the latest pass as the exports take it.
SheetReport CurrentSheetReport() {
  SheetReport report;
  report.store = &Store;
  report.results = &Results;
  report.valuesWritten = SheetValuesWritten;
  report.sourceName = QFileInfo(QString::fromStdString(StoreSourcePath)).fileName();
  return report;
}

enum class SheetFile { Pdf, Png, Csv };

// Asks where to save the sheet with the given filters (the kinds in the same order)
// and writes it.
void SaveSheet(QWidget* parent, const QStringList& filters, const std::vector<SheetFile>& kinds) {
  const std::optional<ExportChoice> choice =
      AskExportFileName(parent, QStringLiteral("Сохранить ведомость"),
                        QString::fromStdString(StoreSourcePath), QString(), filters);
  if (!choice) return;
  const SheetReport report = CurrentSheetReport();
  switch (kinds.at(static_cast<std::size_t>(choice->filter))) {
    case SheetFile::Pdf:
      WriteFileAtomically(choice->path, SheetPdf(report));
      return;
    case SheetFile::Png: {
      // The picture on the screen, pixel for pixel.
      QByteArray bytes;
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      Form3->SheetPicture.Image().save(&buffer, "PNG");
      WriteFileAtomically(choice->path, bytes);
      return;
    }
    case SheetFile::Csv:
      WriteFileAtomically(choice->path, SheetCsvFile(report));
      return;
  }
}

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
      Button2(new QPushButton(QStringLiteral(">>>ДАЛЕЕ>>>"), this)),
      PrintButton(new QPushButton(QStringLiteral("Печать..."), this)),
      SaveButton(new QPushButton(QStringLiteral("Сохранить как..."), this)),
      CopyButton(new QPushButton(QStringLiteral("Копировать"), this)),
      SheetMenu(new QMenu(this)) {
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

  // The picture takes the focus when clicked, so that Ctrl+C copies it.
  Image1->setFocusPolicy(Qt::ClickFocus);
  Image1->SetOnContextClick([this](QPoint at) { Image1ContextClick(at); });
  for (QPushButton* button : {PrintButton, SaveButton, CopyButton}) button->setAutoDefault(false);
  ConnectHandler(PrintButton, &QPushButton::clicked, this, [this](bool) { PrintButtonClick(); });
  ConnectHandler(SaveButton, &QPushButton::clicked, this, [this](bool) { SaveButtonClick(); });
  ConnectHandler(CopyButton, &QPushButton::clicked, this, [this](bool) { CopyButtonClick(); });
  const auto shortcut = [this](QKeySequence keys, QWidget* scope, Qt::ShortcutContext context,
                               void (TForm3::*handler)()) {
    auto* made = new QShortcut(keys, scope);
    made->setContext(context);
    ConnectHandler(made, &QShortcut::activated, this, [this, handler] { (this->*handler)(); });
  };
  shortcut(QKeySequence::Print, this, Qt::WindowShortcut, &TForm3::PrintButtonClick);
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this, Qt::WindowShortcut, &TForm3::SaveButtonClick);
  shortcut(QKeySequence::Copy, Image1, Qt::WidgetShortcut, &TForm3::CopyButtonClick);
  const auto menuItem = [this](const QString& text, QKeySequence keys, void (TForm3::*handler)()) {
    QAction* action = SheetMenu->addAction(text);
    action->setShortcut(keys);  // shown beside the item; the window's shortcuts act
    action->setShortcutContext(Qt::WidgetShortcut);
    ConnectHandler(action, &QAction::triggered, this, [this, handler](bool) { (this->*handler)(); });
  };
  menuItem(QStringLiteral("Печать..."), QKeySequence::Print, &TForm3::PrintButtonClick);
  menuItem(QStringLiteral("Сохранить как PDF..."), {}, &TForm3::SavePdfClick);
  menuItem(QStringLiteral("Сохранить как PNG..."), {}, &TForm3::SavePngClick);
  menuItem(QStringLiteral("Экспорт в CSV..."), {}, &TForm3::SaveCsvClick);
  SheetMenu->addSeparator();
  menuItem(QStringLiteral("Копировать"), QKeySequence::Copy, &TForm3::CopyButtonClick);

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
  int left = kExportButtonsLeft;
  for (QPushButton* button : {PrintButton, SaveButton, CopyButton}) {
    button->setGeometry(left, groupHeight + 15, kExportButtonWidth, 33);
    left += kExportButtonWidth + kExportButtonGap;
  }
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

void TForm3::PrintButtonClick() {
  PrintWithPreview(this, SheetDocument(CurrentSheetReport()));
}

void TForm3::SaveButtonClick() {
  SaveSheet(this,
            {QString::fromUtf8(kPdfFilter), QString::fromUtf8(kPngFilter),
             QString::fromUtf8(kCsvFilter)},
            {SheetFile::Pdf, SheetFile::Png, SheetFile::Csv});
}

void TForm3::SavePdfClick() { SaveSheet(this, {QString::fromUtf8(kPdfFilter)}, {SheetFile::Pdf}); }
void TForm3::SavePngClick() { SaveSheet(this, {QString::fromUtf8(kPngFilter)}, {SheetFile::Png}); }
void TForm3::SaveCsvClick() { SaveSheet(this, {QString::fromUtf8(kCsvFilter)}, {SheetFile::Csv}); }

void TForm3::CopyButtonClick() {
  // The picture for drawing programs, the table as text for spreadsheets and editors.
  auto* mime = new QMimeData;
  mime->setImageData(SheetPicture.Image());
  mime->setText(SheetCsv(CurrentSheetReport()));
  QGuiApplication::clipboard()->setMimeData(mime);
}

void TForm3::Image1ContextClick(QPoint screenPosition) { SheetMenu->popup(screenPosition); }

void ComputationPass() {
  SheetPanActive = false;
  SheetValuesWritten = false;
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
  SheetValuesWritten = true;
}

}  // namespace mirvel
