#include "results/least_squares_window.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "core/least_squares.h"
#include "core/least_squares_text.h"
#include "platform/fonts.h"
#include "platform/window_placement.h"

namespace mirvel {
namespace {

// Room of a table's column between tab stops, in pixels of the default font: the
// longest cells ("Угол при 12 (от 13 до 11)", coordinates of 7 digits and 3 decimals).
constexpr int kTabStop = 96;
constexpr int kWidth = 1000;
constexpr int kHeight = 560;

constexpr char kNoPassText[] =
    "Уравнивание по МНК\nРасчёт хода не выполнен: сначала рассчитайте ход.";

}  // namespace

LeastSquaresWindow::LeastSquaresWindow(QWidget* owner)
    : QWidget(owner, Qt::Window), textView(new QPlainTextEdit(this)) {
  MakeToolWindowOf(this, owner);
  setWindowTitle(QString::fromUtf8(kLeastSquaresTitle.data(),
                                   static_cast<qsizetype>(kLeastSquaresTitle.size())));
  setFont(DefaultFont());
  textView->setReadOnly(true);
  textView->setLineWrapMode(QPlainTextEdit::NoWrap);
  textView->setTabStopDistance(kTabStop);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(textView);
  resize(kWidth, kHeight);
}

void LeastSquaresWindow::ShowAdjustment(const TraverseStore& adjusted) {
  const LeastSquaresAdjustment lsq = AdjustTraverseByLeastSquares(adjusted);
  std::string text;
  for (const std::string& line :
       LeastSquaresLines(lsq.Network, lsq.Result, adjusted.Settings.Sigmas)) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  textView->setPlainText(QString::fromStdString(text));
}

void LeastSquaresWindow::ShowNoPass() { textView->setPlainText(QString::fromUtf8(kNoPassText)); }

}  // namespace mirvel
