#pragma once
// Placeholder until this window is built.

#include <QWidget>

namespace mirvel {

class TForm5 : public QWidget {
  Q_OBJECT

 public:
  TForm5();
};

extern TForm5* Form5;

}  // namespace mirvel
