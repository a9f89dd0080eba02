#pragma once
// A captioned group of radio buttons, one chosen at a time, with an item index: 0 for
// the first item, -1 when none is chosen. Its click handler runs when the user chooses
// another item; setting the index from the program runs no handler.

#include <functional>
#include <vector>

#include <QGroupBox>
#include <QStringList>

class QRadioButton;

namespace mirvel {

class RadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

  int ItemIndex() const;
  // -1 (or any index beyond the items) leaves no item chosen.
  void SetItemIndex(int index);
  QRadioButton* Item(int index) const { return buttons_[index]; }
  int ItemCount() const { return static_cast<int>(buttons_.size()); }

  void SetOnClick(std::function<void()> handler) { on_click_ = std::move(handler); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceItems();

  std::vector<QRadioButton*> buttons_;
  std::function<void()> on_click_;
};

}  // namespace mirvel
