#include "platform/labels.h"

namespace mirvel {

QLabel* AutoSizedLabel(const QString& text, int left, int top, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->move(left, top);
  label->adjustSize();
  return label;
}

}  // namespace mirvel
