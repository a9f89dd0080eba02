#include "results/least_squares_window.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/least_squares.h"
#include "core/least_squares_text.h"
#include "platform/fonts.h"
#include "platform/window_placement.h"

namespace mirvel {
namespace {

// The room between a table's columns, in pixels: the widest cell of each column and
// this gap decide where the next column starts. Where the desktop is too narrow for the
// tables, the columns close up to the least gap before the view scrolls sideways.
constexpr int kColumnGap = 16;
constexpr int kLeastColumnGap = 6;
constexpr int kWidth = 1000;
constexpr int kHeight = 560;

constexpr char kNoPassText[] =
    "Уравнивание по МНК\nРасчёт хода не выполнен: сначала рассчитайте ход.";

// The widest cell of each column of the tables (the lines with tabs), and the widest
// line without tabs, in pixels of the view's font.
struct CellWidths {
  std::vector<int> columns;
  int plain = 0;
};

CellWidths MeasureCells(const QStringList& lines, const QFontMetrics& metrics) {
  CellWidths widths;
  for (const QString& line : lines) {
    if (!line.contains(QLatin1Char('\t'))) {
      widths.plain = std::max(widths.plain, metrics.horizontalAdvance(line));
      continue;
    }
    const QStringList cells = line.split(QLatin1Char('\t'));
    if (widths.columns.size() < static_cast<std::size_t>(cells.size())) {
      widths.columns.resize(static_cast<std::size_t>(cells.size()));
    }
    for (qsizetype j = 0; j < cells.size(); ++j) {
      int& widest = widths.columns[static_cast<std::size_t>(j)];
      widest = std::max(widest, metrics.horizontalAdvance(cells[j]));
    }
  }
  return widths;
}

// Each column starts where the one before it ends, its widest cell and the gap; the
// width of the widest line so laid out.
int TableWidth(const CellWidths& widths, int gap, QList<QTextOption::Tab>* tabs) {
  int x = 0;
  for (std::size_t j = 0; j < widths.columns.size(); ++j) {
    if (j > 0) {
      x += gap;
      if (tabs != nullptr) tabs->append(QTextOption::Tab(x, QTextOption::LeftTab));
    }
    x += widths.columns[j];
  }
  return std::max(x, widths.plain);
}

}  // namespace

LeastSquaresWindow::LeastSquaresWindow(QWidget* owner)
    : QWidget(owner, Qt::Window), textView(new QPlainTextEdit(this)) {
  MakeToolWindowOf(this, owner);
  setWindowTitle(QString::fromUtf8(kLeastSquaresTitle.data(),
                                   static_cast<qsizetype>(kLeastSquaresTitle.size())));
  setFont(DefaultFont());
  textView->setReadOnly(true);
  textView->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(textView);
  const QSize desktop = PrimaryDesktopSize();
  resize(std::min(kWidth, desktop.width()), std::min(kHeight, desktop.height()));
}

void LeastSquaresWindow::ShowAdjustment(const TraverseStore& adjusted) {
  const LeastSquaresAdjustment lsq = AdjustTraverseByLeastSquares(adjusted);
  QStringList lines;
  for (const std::string& line :
       LeastSquaresLines(lsq.Network, lsq.Result, adjusted.Settings.Sigmas)) {
    lines.append(QString::fromStdString(line));
  }
  ShowLines(lines);
}

void LeastSquaresWindow::ShowLines(const QStringList& lines) {
  // The columns laid out for these cells; the window widened (never narrowed: the user
  // may have made it wider) so that the widest line shows whole, within the desktop.
  const CellWidths widths = MeasureCells(lines, textView->fontMetrics());
  const int around = 2 * static_cast<int>(std::ceil(textView->document()->documentMargin())) +
                     2 * textView->frameWidth() +
                     textView->verticalScrollBar()->sizeHint().width() +
                     layout()->contentsMargins().left() + layout()->contentsMargins().right() +
                     textView->cursorWidth();
  const int desktop = PrimaryDesktopSize().width();
  int gap = kColumnGap;
  while (gap > kLeastColumnGap && TableWidth(widths, gap, nullptr) + around > desktop) --gap;
  QList<QTextOption::Tab> tabs;
  const int needed = TableWidth(widths, gap, &tabs) + around;
  QTextOption option = textView->document()->defaultTextOption();
  option.setTabs(tabs);
  textView->document()->setDefaultTextOption(option);
  textView->setPlainText(lines.join(QLatin1Char('\n')));
  if (width() < needed) resize(std::min(needed, desktop), height());
}

void LeastSquaresWindow::ShowNoPass() {
  ShowLines(QString::fromUtf8(kNoPassText).split(QLatin1Char('\n')));
}

}  // namespace mirvel
