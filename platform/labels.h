#pragma once
// Labels as the windows lay them out: placed by their top-left corner and sized to
// their text.

#include <QLabel>
#include <QString>

namespace mirvel {

QLabel* AutoSizedLabel(const QString& text, int left, int top, QWidget* parent);

}  // namespace mirvel
