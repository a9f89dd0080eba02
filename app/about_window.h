#pragma once
// The about window: who made the program, what it is for, the terms of distribution.
// It has no handlers of its own; its close box hides it.

#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace mirvel {

class TForm5 : public QWidget {
  Q_OBJECT

 public:
  TForm5();

  QLabel* Label1;  // credit: programming
  QLabel* Label2;  // credit: methodological supervision
  QLabel* Label3;  // place and year
  QPlainTextEdit* Memo1;
};

extern TForm5* Form5;

}  // namespace mirvel
