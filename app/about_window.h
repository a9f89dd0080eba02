#pragma once
// The about window: who made the program, what it is for, the terms of distribution.
// It has no handlers of its own; its close box hides it.

#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace mirvel {

class AboutWindow : public QWidget {
  Q_OBJECT

 public:
  AboutWindow();

  QLabel* programmingCreditLabel;  // credit: programming
  QLabel* supervisionCreditLabel;  // credit: methodological supervision
  QLabel* placeAndYearLabel;       // place and year
  QPlainTextEdit* descriptionMemo;
};

}  // namespace mirvel
