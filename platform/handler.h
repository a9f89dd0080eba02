#pragma once
// Event handlers and their errors. Qt calls into our code only through RunHandler:
// an error raised inside a handler ends that handler at that point and is shown in
// the error box; the program carries on and nothing is rolled back. A handler run
// from inside another one (an edit's change handler run because a handler set its
// text) is part of that handler: its error ends the outer one too and is shown once.
// No exception ever unwinds through Qt's own frames.

#include <QObject>
#include <QString>
#include <exception>
#include <utility>

namespace mirvel {

// How many handlers are running on the stack (0 in the event loop).
int HandlerDepth();

namespace detail {
class HandlerScope {
 public:
  HandlerScope();
  ~HandlerScope();
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;
};
// Stops every scroll bar or button that repeats its action while held (the repeat
// would run the failed handler again and again while the error box is open).
void StopAutoRepeat();
void ReportHandlerError(const QString& text);
QString ErrorText(const std::exception& error);
// An error of a handler that Qt ran inside another handler (a signal emitted by a Qt
// call the outer handler made): kept until the outer handler ends, then shown once.
void KeepNestedError(const QString& text);
bool TakeNestedError(QString& text);
}  // namespace detail

template <class Body>
void RunHandler(Body&& body) {
  if (HandlerDepth() > 0) {  // nested: an error belongs to the outer handler
    std::forward<Body>(body)();
    return;
  }
  QString failure;
  bool failed = false;
  {
    detail::HandlerScope scope;
    try {
      std::forward<Body>(body)();
    } catch (const std::exception& error) {
      failed = true;
      failure = detail::ErrorText(error);
    }
  }
  QString nested;
  const bool nested_failed = detail::TakeNestedError(nested);
  if (!failed && nested_failed) {
    failed = true;
    failure = nested;
  }
  // The box runs its own event loop: show it only once the handler has ended.
  if (failed) detail::ReportHandlerError(failure);
}

// For code that Qt calls (signals, events). In the event loop it is a handler of its
// own; inside another handler it is part of that one, but its error must not unwind
// through the Qt call in between, so it is kept and shown when the outer one ends.
template <class Body>
void RunHandlerFromQt(Body&& body) {
  if (HandlerDepth() == 0) {
    RunHandler(std::forward<Body>(body));
    return;
  }
  try {
    std::forward<Body>(body)();
  } catch (const std::exception& error) {
    detail::KeepNestedError(detail::ErrorText(error));
  }
}

// Connects a signal to a handler run through RunHandlerFromQt; the signal's arguments are
// passed on.
template <class Sender, class Signal, class Context, class Body>
void ConnectHandler(Sender* sender, Signal signal, Context* context, Body body) {
  QObject::connect(sender, signal, context, [body](auto&&... args) {
    RunHandlerFromQt([&] { body(std::forward<decltype(args)>(args)...); });
  });
}

}  // namespace mirvel
