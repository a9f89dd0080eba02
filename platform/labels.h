#pragma once
// Labels as the windows lay them out: placed by their top-left corner and sized to
// their text.

#include <QLabel>
#include <QPushButton>
#include <QString>

namespace mirvel {

QLabel* AutoSizedLabel(const QString& text, int left, int top, QWidget* parent);

// A button's text cut to `room` pixels as `mode` cuts it, the whole text in its tool tip
// when it is cut. Nothing is measured again while the text, the room and the font stay
// as they are: the history's buttons hear of every step, and a step typed key by key
// keeps its name.
void SetElidedButtonText(QPushButton* button, const QString& text, Qt::TextElideMode mode,
                         int room);

}  // namespace mirvel
