// Every window laid out in the designed face and in the outline face that stands in for
// it: every caption (labels, buttons, check boxes, radio buttons, group-box titles, the
// grid's headings, the coordinate sheet's headings and values) fits the room its control
// gives it, and no two controls side by side cover each other.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionToolButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "app/about_window.h"
#include "app/main_window.h"
#include "drawing/coordinate_sheet.h"
#include "entry/data_entry_window.h"
#include "plan/plan_window.h"
#include "plan/points_table_window.h"
#include "plan/stake_out_sheet_window.h"
#include "platform/fonts.h"
#include "platform/string_grid.h"
#include "results/results_window.h"
#include "tests/gui_test_support.h"

namespace mirvel {
namespace {

struct FaceCase {
  const char* name;
  WindowFace face;
};

const FaceCase kFaces[] = {
    {"Designed", WindowFace::Designed},
    {"Outline", WindowFace::Outline},
};

// Where a control's caption is drawn and what it covers, in its parent's coordinates.
struct Caption {
  QString text;
  QRect room;  // what the control gives the caption
  QRect ink;   // the caption's glyphs (text rect where glyphs cannot be told apart)
};

QString Name(const QWidget* widget) {
  QString name = QString::fromLatin1(widget->metaObject()->className());
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
    name += " \"" + button->text() + '"';
  if (const auto* label = qobject_cast<const QLabel*>(widget)) name += " \"" + label->text() + '"';
  if (const auto* box = qobject_cast<const QGroupBox*>(widget)) name += " \"" + box->title() + '"';
  return name + " in " + widget->window()->windowTitle();
}

// The glyphs of `text` drawn into `room` with `alignment`, in the room's coordinates.
QRect InkOf(const QWidget* widget, const QRect& room, int alignment, const QString& text) {
  const QFontMetrics metrics = widget->fontMetrics();
  const QRect drawn = widget->style()->itemTextRect(metrics, room, alignment, true, text);
  QRect ink = metrics.tightBoundingRect(text);
  ink.translate(drawn.left(), drawn.top() + metrics.ascent());
  return ink;
}

// The caption of a control, in the control's own coordinates, or nothing.
std::optional<Caption> CaptionOf(const QWidget* widget) {
  const QStyle* style = widget->style();
  if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    if (label->text().isEmpty() || label->wordWrap()) return std::nullopt;
    const QRect room = label->contentsRect();
    return Caption{label->text(), room, InkOf(label, room, label->alignment(), label->text())};
  }
  if (const auto* box = qobject_cast<const QCheckBox*>(widget)) {
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect room = style->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    return Caption{box->text(), room,
                   InkOf(box, room, Qt::AlignLeft | Qt::AlignVCenter, box->text())};
  }
  if (const auto* radio = qobject_cast<const QRadioButton*>(widget)) {
    QStyleOptionButton option;
    option.initFrom(radio);
    option.text = radio->text();
    const QRect room = style->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
    return Caption{radio->text(), room,
                   InkOf(radio, room, Qt::AlignLeft | Qt::AlignVCenter, radio->text())};
  }
  if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    return Caption{button->text(), room, InkOf(button, room, Qt::AlignCenter, button->text())};
  }
  if (const auto* tool = qobject_cast<const QToolButton*>(widget)) {
    // The style draws the caption inside the button's frame.
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tool);
    const QRect room = tool->rect().adjusted(frame, frame, -frame, -frame);
    return Caption{tool->text(), room, InkOf(tool, room, Qt::AlignCenter, tool->text())};
  }
  if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
    if (box->title().isEmpty()) return std::nullopt;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.textAlignment = box->alignment();
    option.lineWidth = 1;
    option.features = box->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    // The title may take the box's whole width, less the frame on either side.
    const QRect label =
        style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    const QRect room(label.left(), label.top(), box->width() - 2 * label.left(), label.height());
    return Caption{box->title(), room,
                   InkOf(box, label, Qt::AlignLeft | Qt::AlignVCenter, box->title())};
  }
  return std::nullopt;
}

// What a control covers among its neighbours, in its parent's coordinates: a label only
// its caption's glyphs, a check box or radio button its mark and its caption's glyphs
// (the design stacks them closer than their boxes), everything else its whole box.
std::vector<QRect> Covered(const QWidget* widget) {
  const std::optional<Caption> caption = CaptionOf(widget);
  std::vector<QRect> covered;
  if (qobject_cast<const QLabel*>(widget) != nullptr) {
    if (caption)
      covered.push_back(caption->ink.translated(widget->pos()));
    else if (!qobject_cast<const QLabel*>(widget)->text().isEmpty())
      covered.push_back(widget->geometry());
    return covered;
  }
  if (qobject_cast<const QCheckBox*>(widget) != nullptr ||
      qobject_cast<const QRadioButton*>(widget) != nullptr) {
    QStyleOptionButton option;
    option.initFrom(widget);
    const bool check = qobject_cast<const QCheckBox*>(widget) != nullptr;
    const QRect mark = widget->style()->subElementRect(
        check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, widget);
    covered.push_back(mark.translated(widget->pos()));
    if (caption) covered.push_back(caption->ink.translated(widget->pos()));
    return covered;
  }
  covered.push_back(widget->geometry());
  return covered;
}

bool Overlap(const std::vector<QRect>& a, const std::vector<QRect>& b) {
  for (const QRect& r : a) {
    for (const QRect& s : b) {
      if (r.intersects(s)) return true;
    }
  }
  return false;
}

// The controls placed on the design: everything visible inside the window, the group
// boxes and panels, but not the insides of composite controls (lists, grids, memos).
void CollectControls(QWidget* parent, std::vector<QWidget*>& controls) {
  for (QObject* child : parent->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget == nullptr || widget->isWindow() || !widget->isVisibleTo(parent)) continue;
    controls.push_back(widget);
    const bool container = qobject_cast<QGroupBox*>(widget) != nullptr ||
                           QString(widget->metaObject()->className()) == "QFrame";
    if (container) CollectControls(widget, controls);
  }
}

class WindowLayout : public WindowsTest, public ::testing::WithParamInterface<FaceCase> {
 protected:
  void SetUp() override {
    previous_ = CurrentWindowFace();
    ASSERT_TRUE(UseWindowFace(GetParam().face)) << "the designed face (fonts-wine) is missing";
    QApplication::setFont(DefaultFont());
    WindowsTest::SetUp();
    // The windows as a user sees them after the sample has been computed.
    ShowEveryWindowWithTheSample();
    // The pointer's ground coordinates at their longest: 15 digits each, and signs.
    Windows().plan->pointerLabel->setText(
        QStringLiteral("X: -999999,999999999, Y: -999999,999999999"));
    Windows().plan->pointerLabel->adjustSize();
    // The plan's two tool windows.
    QTest::mouseClick(Windows().plan->pointsTableButton, Qt::LeftButton);
    QTest::mouseClick(Windows().plan->stakeOutSheetButton, Qt::LeftButton);
    for (QWidget* window : AllWindows()) ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }

  void TearDown() override {
    WindowsTest::TearDown();
    UseWindowFace(previous_);
    QApplication::setFont(DefaultFont());
  }

  static std::vector<QWidget*> AllWindows() {
    return {Windows().main, Windows().dataEntry,           Windows().results,
            Windows().plan, Windows().plan->PointsTable(), Windows().plan->StakeOutSheet(),
            Windows().about};
  }

 private:
  WindowFace previous_ = WindowFace::Outline;
};

TEST_P(WindowLayout, EveryCaptionFitsItsControl) {
  for (QWidget* window : AllWindows()) {
    std::vector<QWidget*> controls;
    CollectControls(window, controls);
    for (const QWidget* control : controls) {
      const std::optional<Caption> caption = CaptionOf(control);
      if (!caption) continue;
      // Whole within the room the control gives it, and within the control's parent.
      EXPECT_TRUE(caption->room.contains(caption->ink))
          << Name(control).toStdString() << ": caption " << caption->ink.width() << " x "
          << caption->ink.height() << " at " << caption->ink.left() << ", " << caption->ink.top()
          << " in room " << caption->room.width() << " x " << caption->room.height() << " at "
          << caption->room.left() << ", " << caption->room.top();
      const QRect parent = control->parentWidget()->rect();
      EXPECT_TRUE(parent.contains(caption->ink.translated(control->pos())))
          << Name(control).toStdString() << " runs out of its parent";
    }
  }
}

TEST_P(WindowLayout, WrappedTextsShowAllTheirLines) {
  for (QLabel* label :
       {Windows().dataEntry->fractionWarningLabel, Windows().dataEntry->halfCellNoteLabel}) {
    EXPECT_GE(label->height(), label->heightForWidth(label->width())) << Name(label).toStdString();
  }
}

TEST_P(WindowLayout, NoControlCoversAnother) {
  // Placed over each other by the design: the converter's frame starts on the last row
  // of the grid's frame.
  const std::vector<std::pair<const QWidget*, const QWidget*>> designed = {
      {Windows().dataEntry->traverseBox, Windows().dataEntry->converterBox},
  };
  for (QWidget* window : AllWindows()) {
    std::vector<QWidget*> controls;
    CollectControls(window, controls);
    for (std::size_t i = 0; i < controls.size(); ++i) {
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        const QWidget* a = controls[i];
        const QWidget* b = controls[j];
        if (a->parentWidget() != b->parentWidget()) continue;
        if (std::find(designed.begin(), designed.end(), std::make_pair(a, b)) != designed.end())
          continue;
        EXPECT_FALSE(Overlap(Covered(a), Covered(b)))
            << Name(a).toStdString() << " and " << Name(b).toStdString();
      }
    }
  }
}

TEST_P(WindowLayout, GridHeadingsFitTheirCells) {
  const StringGrid* grid = Windows().dataEntry->traverseGrid;
  const QHeaderView* header = grid->horizontalHeader();
  const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  const QFontMetrics metrics = header->fontMetrics();
  for (int column = 1; column < grid->ColumnCount(); ++column) {
    const QString title = grid->Cell(column, 0);
    EXPECT_LE(metrics.horizontalAdvance(title) + 2 * margin, grid->ColumnWidth(column))
        << title.toStdString();
  }
  // The label column: "№" and the row labels up to two digits.
  for (const char* label : {"№", "24", "B"}) {
    EXPECT_LE(metrics.horizontalAdvance(QString::fromUtf8(label)) + 2 * margin,
              grid->ColumnWidth(0))
        << label;
  }
}

TEST_P(WindowLayout, SheetTextsKeepClearOfTheRulesAndOfEachOther) {
  // The sample's sheet, drawn again with every text recorded.
  Canvas sheet(kSheetWidth, kSheetHeight);
  sheet.SetFont(PictureFont());
  sheet.SetTextRecording(true);
  DrawSheetGrid(sheet, Data().Store().VertexCount);
  WriteSheetValues(sheet, Data().Store(), Data().Pass().Results);
  const QFontMetrics metrics(sheet.Font());
  std::vector<std::pair<QString, QRect>> texts;
  for (const Canvas::TextCall& call : sheet.RecordedTexts()) {
    const QRect ink =
        metrics.tightBoundingRect(call.text).translated(call.x, call.y + metrics.ascent());
    texts.emplace_back(call.text, ink);
    EXPECT_TRUE(QRect(0, 0, kSheetWidth, kSheetHeight).contains(ink)) << call.text.toStdString();
    for (const SheetRule& rule : SheetColumnRules()) {
      const QRect line = rule.x1 == rule.x2 ? QRect(rule.x1, rule.y1, 1, rule.y2 - rule.y1)
                                            : QRect(rule.x1, rule.y1, rule.x2 - rule.x1, 1);
      EXPECT_FALSE(ink.intersects(line))
          << call.text.toStdString() << " at " << call.x << ", " << call.y << " crosses the rule "
          << rule.x1 << ", " << rule.y1 << " - " << rule.x2 << ", " << rule.y2;
    }
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      EXPECT_FALSE(texts[i].second.intersects(texts[j].second))
          << texts[i].first.toStdString() << " and " << texts[j].first.toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Faces, WindowLayout, ::testing::ValuesIn(kFaces),
                         [](const ::testing::TestParamInfo<FaceCase>& face) {
                           return std::string(face.param.name);
                         });

}  // namespace
}  // namespace mirvel
