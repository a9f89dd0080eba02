#pragma once
// Placeholder until this window is built.

#include <QWidget>

namespace mirvel {

class TForm3 : public QWidget {
  Q_OBJECT

 public:
  TForm3();
};

extern TForm3* Form3;

}  // namespace mirvel

namespace mirvel {
// Sheet grid, adjustment, sheet values and summary of the data set in the store.
void ComputationPass();
}
