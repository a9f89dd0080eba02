#include "platform/handler.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <new>

#include "core/errors.h"
#include "platform/message_box.h"

namespace mirvel {
namespace {
// Only the user-interface thread runs handlers.
int handler_depth = 0;
bool nested_failed = false;
QString nested_error;
}  // namespace

int HandlerDepth() { return handler_depth; }

namespace detail {

HandlerScope::HandlerScope() { ++handler_depth; }
HandlerScope::~HandlerScope() { --handler_depth; }

void StopAutoRepeat() {
  for (QWidget* widget : QApplication::allWidgets()) {
    if (auto* slider = qobject_cast<QAbstractSlider*>(widget)) {
      // The button's real release will reach the box, not the bar: release a held arrow
      // or page area now, which ends its repeat. A bar that is not held ignores it.
      const QPointF outside(-1, -1);
      QMouseEvent release(QEvent::MouseButtonRelease, outside, slider->mapToGlobal(outside),
                          Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(slider, &release);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      if (button->autoRepeat() && button->isDown()) button->setDown(false);
    }
  }
}

void ReportHandlerError(const QString& text) {
  // The action that failed ends with its handler: a held arrow, page area or button
  // repeats no more.
  StopAutoRepeat();
  ShowErrorBox(text);
}

void KeepNestedError(const QString& text) {
  if (nested_failed) return;  // the first error ended the work; later ones follow from it
  nested_failed = true;
  nested_error = text;
}

bool TakeNestedError(QString& text) {
  if (!nested_failed) return false;
  nested_failed = false;
  text = nested_error;
  nested_error.clear();
  return true;
}

QString ErrorText(const std::exception& error) {
  return QString::fromStdString(ErrorMessage(error));
}

QString UnknownErrorText() {
  return QString::fromUtf8(kUnknownErrorText.data(),
                           static_cast<qsizetype>(kUnknownErrorText.size()));
}

}  // namespace detail
}  // namespace mirvel
