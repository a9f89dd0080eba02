#pragma once
// The least-squares adjustment of the data set the results window shows, in a window of
// its own ("Уравнивание по МНК"), opened from the sheet's menu: the same lines as
// "mirvel report --lsq" writes, each column of the tables at a tab stop as far on as
// its widest cell needs, the window as wide as the widest line (within the desktop).
// It follows every computation pass while it is open, and closes when the results
// window closes.

#include <QStringList>
#include <QWidget>

#include "core/traverse_store.h"

class QPlainTextEdit;

namespace mirvel {

class LeastSquaresWindow : public QWidget {
  Q_OBJECT

 public:
  // A window of its own, closed with its owner.
  explicit LeastSquaresWindow(QWidget* owner);

  QPlainTextEdit* textView;

  // The least squares of the store, whose classical adjustment has run.
  void ShowAdjustment(const TraverseStore& adjusted);
  // Why there is nothing to show: the pass has not completed.
  void ShowNoPass();

 private:
  void ShowLines(const QStringList& lines);
};

}  // namespace mirvel
