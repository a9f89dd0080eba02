#pragma once
// Placeholder until this window is built.

#include <QWidget>

namespace mirvel {

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  TForm1();
};

extern TForm1* Form1;

}  // namespace mirvel
