#pragma once
// The program's QApplication: the last safety net under the handlers. Every place
// where Qt calls our code already catches what it throws (RunHandler); should an
// exception still reach the event dispatch, it is shown in the error box like a
// handler's error instead of unwinding through Qt's frames or ending the program.

#include <QApplication>

namespace mirvel {

class GuardedApplication : public QApplication {
  Q_OBJECT

 public:
  GuardedApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace mirvel
