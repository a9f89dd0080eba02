#include "plan/radio_group.h"

#include <QRadioButton>
#include <QSignalBlocker>

#include "platform/handler.h"

namespace mirvel {
namespace {
// Room for the caption above the items and the margins around them, pixels.
constexpr int kCaptionHeight = 15;
constexpr int kMargin = 8;
}  // namespace

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent) {
  for (const QString& text : items) {
    auto* button = new QRadioButton(text, this);
    buttons_.push_back(button);
    // Only a change of the chosen item counts, and only the button that became chosen
    // reports it; the program's own changes are made with the signals blocked.
    ConnectHandler(button, &QRadioButton::toggled, this, [this](bool checked) {
      if (checked && on_click_) on_click_();
    });
  }
  PlaceItems();
}

int RadioGroup::ItemIndex() const {
  for (int i = 0; i < ItemCount(); ++i) {
    if (buttons_[i]->isChecked()) return i;
  }
  return -1;
}

void RadioGroup::SetItemIndex(int index) {
  for (int i = 0; i < ItemCount(); ++i) {
    const QSignalBlocker blocker(buttons_[i]);
    // Auto-exclusive buttons refuse to be unchecked one by one: lift that for a moment.
    buttons_[i]->setAutoExclusive(false);
    buttons_[i]->setChecked(i == index);
    buttons_[i]->setAutoExclusive(true);
  }
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  PlaceItems();
}

void RadioGroup::PlaceItems() {
  // The items share the height below the caption in equal rows, as a radio group lays
  // them out.
  const int count = ItemCount();
  if (count == 0) return;
  const int rowHeight = (height() - kCaptionHeight - kMargin / 2) / count;
  for (int i = 0; i < count; ++i) {
    buttons_[i]->setGeometry(kMargin, kCaptionHeight + i * rowHeight, width() - 2 * kMargin,
                             rowHeight);
  }
}

}  // namespace mirvel
