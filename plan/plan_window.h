#pragma once
// Placeholder until this window is built.

#include <QWidget>

namespace mirvel {

class TForm4 : public QWidget {
  Q_OBJECT

 public:
  TForm4();
};

extern TForm4* Form4;

}  // namespace mirvel

namespace mirvel {
// The entry into the plan window after a computation: points emptied, view fitted.
void PreparePlanWindow();
}
