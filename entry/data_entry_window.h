#pragma once
// Placeholder until this window is built.

#include <QWidget>

namespace mirvel {

class TForm2 : public QWidget {
  Q_OBJECT

 public:
  TForm2();
};

extern TForm2* Form2;

}  // namespace mirvel
