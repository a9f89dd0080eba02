/*
 * Builds labels at fixed positions and cuts button captions, keeping the inputs of the last cut as
 * dynamic properties on the button, so that a repeated call returns early.
 */
#include "platform/labels.h"

#include <QFont>
#include <QFontMetrics>
#include <QVariant>

namespace mirvel {

QLabel* AutoSizedLabel(const QString& text, int left, int top, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->move(left, top);
  label->adjustSize();
  return label;
}

void SetElidedButtonText(QPushButton* button, const QString& text, Qt::TextElideMode mode,
                         int room) {
  // What the button was last given, kept on it.
  static constexpr char kTextKey[] = "mirvelElidedText";
  static constexpr char kRoomKey[] = "mirvelElidedRoom";
  static constexpr char kFontKey[] = "mirvelElidedFont";
  // A button not yet set reads as empty text and room 0; isValid() tells it from one really given
  // those.
  if (button->property(kTextKey).toString() == text && button->property(kRoomKey).toInt() == room &&
      button->property(kFontKey).value<QFont>() == button->font() &&
      button->property(kTextKey).isValid()) {
    return;
  }
  const QString shown = button->fontMetrics().elidedText(text, mode, room);
  button->setText(shown);
  // An empty tip clears the one an earlier, cut text left.
  button->setToolTip(shown == text ? QString() : text);
  // The whole text is kept, as the button's own may be the cut one.
  button->setProperty(kTextKey, text);
  button->setProperty(kRoomKey, room);
  button->setProperty(kFontKey, button->font());
}

}  // namespace mirvel
