#pragma once
// The plan window driven as a user drives it: a traverse put into the store as the
// adjustment leaves it, the entry from the results window, clicks on the picture and
// keys typed into the edits and lists.

#include <string>
#include <vector>

#include <QRgb>
#include <QStringList>

#include "core/design_points.h"
#include "core/traverse_store.h"
#include "tests/gui_test_support.h"

class QAbstractButton;
class QComboBox;
class QPushButton;
class QWidget;

namespace mirvel {

inline const QRgb kWhitePixel = qRgb(255, 255, 255);
inline const QRgb kRedPixel = qRgb(255, 0, 0);
inline const QRgb kBluePixel = qRgb(0, 0, 255);
inline const QRgb kGreenPixel = qRgb(0, 128, 0);
inline const QRgb kLimePixel = qRgb(0, 255, 0);
inline const QRgb kBlackPixel = qRgb(0, 0, 0);
inline const QRgb kAquaPixel = qRgb(0, 255, 255);

// Names parameterised tests after their case's `name`.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& test) const {
    return test.param.name;
  }
};

// A linked traverse worked by hand so that every figure is exact, as the hand-over
// leaves it before the adjustment: A = (0, -100), B = (0, 0), the new points
// 1 = (100, 0) and 2 = (100, 100), C = (200, 100), D = (200, 200); right-hand angles
// 270° at B, 90° at 1, 270° at 2 and 90° at C, sides of 100 m, no misclosure. As a
// hanging traverse (the kind given) the same angles and sides end at 3 = (200, 100).
TraverseStore HandWorkedKindStore(TraverseKind kind);

// The texts of a list's entries, in order.
QStringList ComboEntries(const QComboBox* box);

class PlanWindowTest : public WindowsTest {
 protected:
  void SetUp() override;

  // The computed vertices, slot 0 first (the last slot is B), and point A.
  void SetTraverse(const std::vector<GroundPoint>& vertices, GroundPoint a = {});
  // As the results window's ">>>ДАЛЕЕ>>>" does: shows the plan window and prepares it.
  void EnterPlan();
  // The built-in sample computed and the plan entered, by the buttons a user clicks:
  // the sample, ">>>ДАЛЕЕ>>>" of the data entry, ">>>ДАЛЕЕ>>>" of the results.
  void EnterSample();
  // Points put in as a list read from a file would put them, the plan in step.
  void SetPoints(const std::vector<DesignPoint>& points);
  static void Click(QPushButton* button);

  QRgb Pixel(int column, int row) const;
  QRgb PixelAt(const GroundPoint& ground) const;
  QStringList MemoLines() const;

  // A left click on the picture at a pixel of the picture.
  void ClickPicture(int column, int row);
  // The pointer moved over the picture with no button held.
  void MovePointer(int column, int row);
  void ToggleNewPointMode();
  // A click on a check box or radio button, on its indicator.
  void ClickBox(QAbstractButton* box);
  // In new-point mode, a click on the pixel of the ground point; the point must then
  // hold exactly that position (a view whose pixels fall on whole metres).
  void PlacePoint(const GroundPoint& ground);
  // Ctrl+A, then the characters one key at a time.
  void TypeInto(QWidget* edit, const QString& text);
  // Selects everything and deletes it with Backspace.
  void ClearByKeys(QWidget* edit);
  // The user picks an entry of a list with the arrow keys.
  void ChooseEntry(QComboBox* box, int index);
};

}  // namespace mirvel
