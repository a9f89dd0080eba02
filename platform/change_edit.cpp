#include "platform/change_edit.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStyleOptionFrame>
#include <cmath>

#include "platform/cell_mark.h"
#include "platform/handler.h"
#include "platform/history_keys.h"
#include "platform/style.h"

namespace mirvel {

namespace {

// What the window shows behind a widget: the background of the nearest ancestor that
// fills its own (the window itself at the latest).
QBrush BackgroundBehind(const QWidget& widget) {
  const QWidget* ancestor = widget.parentWidget();
  while (ancestor != nullptr && !ancestor->isWindow() && !ancestor->autoFillBackground()) {
    ancestor = ancestor->parentWidget();
  }
  if (ancestor == nullptr) return widget.palette().brush(QPalette::Window);
  return ancestor->palette().brush(ancestor->backgroundRole());
}

// The edit's panel (its frame and base) as painted over a plain background, kept as a
// picture: Qt's style strokes the rounded outline afresh at every paint, which is most
// of a keystroke's repaint of the edit, and a keystroke repaints it twice (the text,
// then the cursor). Only for an edit that paints its own background, whose pixels under
// the panel are then known, and where the picture lands on whole device pixels (else
// the picture would be resampled): elsewhere the style paints the panel as always.
class PanelPictureStyle : public QProxyStyle {
 public:
  // Over the program's own style (a proxy left without one would take the desktop's).
  PanelPictureStyle() : QProxyStyle(MakeWindowStyle()) {}

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element != PE_PanelLineEdit || frame == nullptr || widget == nullptr ||
        !widget->testAttribute(Qt::WA_OpaquePaintEvent) || !OnWholePixels(*painter)) {
      QProxyStyle::drawPrimitive(element, option, painter, widget);
      return;
    }
    const QBrush background = BackgroundBehind(*widget);
    if (background.style() != Qt::SolidPattern) {
      QProxyStyle::drawPrimitive(element, option, painter, widget);
      return;
    }
    const auto ratio = static_cast<int>(painter->device()->devicePixelRatio());
    const QString key = QStringLiteral("mirvel-edit-panel/%1x%2@%3/%4/%5/%6/%7/%8/%9")
                            .arg(frame->rect.width())
                            .arg(frame->rect.height())
                            .arg(ratio)
                            .arg(static_cast<int>(frame->state))
                            .arg(frame->palette.cacheKey())
                            .arg(background.color().rgba())
                            .arg(frame->lineWidth)
                            .arg(frame->midLineWidth)
                            .arg(static_cast<int>(frame->features));
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
      QImage image(frame->rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
      image.setDevicePixelRatio(ratio);
      {
        QPainter onImage(&image);
        onImage.fillRect(QRect(QPoint(0, 0), frame->rect.size()), background.color());
        QStyleOptionFrame atOrigin(*frame);
        atOrigin.rect.moveTo(0, 0);
        QProxyStyle::drawPrimitive(element, &atOrigin, &onImage, widget);
      }
      picture = QPixmap::fromImage(std::move(image));
      QPixmapCache::insert(key, picture);
    }
    painter->drawPixmap(frame->rect.topLeft(), picture);
  }

 private:
  // Whether the painter maps the widget's pixels onto whole device pixels: a whole
  // device pixel ratio and a shift by whole device pixels, nothing else.
  static bool OnWholePixels(const QPainter& painter) {
    const qreal ratio = painter.device()->devicePixelRatio();
    const QTransform transform = painter.deviceTransform();
    return ratio == std::round(ratio) && transform.type() <= QTransform::TxScale &&
           transform.m11() == ratio && transform.m22() == ratio &&
           transform.dx() == std::round(transform.dx()) &&
           transform.dy() == std::round(transform.dy());
  }
};

// One for every such edit, deleted with the application.
QStyle* PanelPictures() {
  static QPointer<PanelPictureStyle> style;
  if (style.isNull()) {
    style = new PanelPictureStyle;
    style->setParent(QCoreApplication::instance());
  }
  return style;
}

}  // namespace

ChangeEdit::ChangeEdit(QWidget* parent) : QLineEdit(parent) {
  // Everything that changes the text other than SetText: typing, pasting, undo, and
  // Qt's own edits. SetText blocks this signal and calls the handler itself.
  connect(this, &QLineEdit::textChanged, this, [this] {
    RunHandlerFromQt([this] {
      ++typing_;
      try {
        RunChangeHandler();
      } catch (...) {
        --typing_;
        throw;
      }
      --typing_;
    });
  });
}

void ChangeEdit::SetOnChange(std::function<void()> handler) { on_change_ = std::move(handler); }

void ChangeEdit::SetOnExit(std::function<void()> handler) { on_exit_ = std::move(handler); }

void ChangeEdit::SetOnKeyPress(std::function<void(QChar&)> handler) {
  on_key_press_ = std::move(handler);
}

void ChangeEdit::SetText(const QString& new_text) {
  if (new_text == text()) return;
  {
    const QSignalBlocker blocker(this);
    setText(new_text);
  }
  // A direct call: inside a handler an error here ends the outer handler as well.
  RunHandler([this] { RunChangeHandler(); });
}

void ChangeEdit::RunChangeHandler() {
  if (on_change_) on_change_();
}

void ChangeEdit::PaintOwnBackground() {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setStyle(PanelPictures());
}

void ChangeEdit::paintEvent(QPaintEvent* event) {
  if (testAttribute(Qt::WA_OpaquePaintEvent)) {
    QPainter painter(this);
    painter.fillRect(event->rect(), BackgroundBehind(*this));
  }
  QLineEdit::paintEvent(event);
  if (marked_) {
    QPainter painter(this);
    PaintCellMark(&painter, rect());
  }
}

void ChangeEdit::SetMarked(bool marked) {
  if (marked == marked_) return;
  marked_ = marked;
  update();
}

void ChangeEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Leaving the edit means moving on within its window; switching to another window
  // (a message box, say) or opening a menu does not.
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
  if (on_exit_) RunHandlerFromQt([this] { on_exit_(); });
}

bool ChangeEdit::event(QEvent* event) {
  // Refused before the edit claims the key for its own undo: the window's shortcut runs.
  if (pass_history_keys_ && event->type() == QEvent::ShortcutOverride &&
      IsHistoryKey(*static_cast<QKeyEvent*>(event))) {
    event->ignore();
    return true;
  }
  return QLineEdit::event(event);
}

void ChangeEdit::keyPressEvent(QKeyEvent* event) {
  if (pass_history_keys_ && IsHistoryKey(*event)) {
    event->ignore();  // no shortcut took it: the edit's own undo does not run either
    return;
  }
  if (!on_key_press_) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  QChar key;
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    key = QChar(13);
  } else if (!event->text().isEmpty()) {
    key = event->text().at(0);
  }
  if (key.isNull()) {  // not a character key: arrows, Home, ...
    QLineEdit::keyPressEvent(event);
    return;
  }
  const QChar typed = key;
  RunHandlerFromQt([&] { on_key_press_(key); });
  if (key.isNull()) return;  // swallowed by the handler
  if (key == typed) {
    QLineEdit::keyPressEvent(event);
  } else {
    QKeyEvent replaced(event->type(), event->key(), event->modifiers(), QString(key));
    QLineEdit::keyPressEvent(&replaced);
  }
}

}  // namespace mirvel
