#include "platform/guarded_application.h"

#include <exception>

#include "platform/handler.h"

namespace mirvel {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  QString failure;
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    failure = detail::ErrorText(error);
  } catch (...) {
    failure = detail::UnknownErrorText();
  }
  // Inside a handler the error belongs to it and is shown when it ends; in the event
  // loop it is shown now, outside the catch, as the box runs an event loop of its own.
  if (HandlerDepth() > 0) {
    detail::KeepNestedError(failure);
  } else {
    detail::ReportHandlerError(failure);
  }
  return false;
}

}  // namespace mirvel
