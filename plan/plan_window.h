#pragma once
// The plan window: the adjusted traverse drawn to scale on a 2000 x 2000 picture that
// the user zooms, drags and places points on, and the stake-out of the selected point
// from two adjacent vertices by one of four methods.

#include <functional>
#include <vector>

#include <QString>
#include <QWidget>

#include "core/design_points.h"
#include "plan/points_table_window.h"
#include "plan/stake_out_sheet.h"
#include "platform/canvas.h"
#include "platform/image_view.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace mirvel {

class ChangeEdit;
class RadioGroup;
class StakeOutSheetWindow;

class TForm4 : public QWidget, public PlanPointsHost {
  Q_OBJECT

 public:
  TForm4();
  ~TForm4() override;

  // The bitmap behind Image1: what the plan is drawn into and what the view shows.
  Canvas& Picture() { return picture_; }

  // Lays the window out for the size of the screen.
  void FormCreate();

  void ScrollBar1Change();
  void CheckBox1Click();
  void CheckBox2Click();
  void CheckBox3Click();
  void CheckBox4Click();
  void CheckBox5Click();
  void Edit3Change();
  void SpeedButton1Click();
  void Button2Click();
  void ComboBox1Change();
  void Edit1Change();
  void Edit2Change();
  void ComboBox2Change();
  void ComboBox3Change();
  void RadioGroup1Click();
  void Image1MouseDown(const ImageView::MouseEvent& event);
  void Image1MouseMove(const ImageView::MouseEvent& event);
  void Image1MouseUp(const ImageView::MouseEvent& event);
  void PointsTableButtonClick();
  void StakeOutSheetButtonClick();

  // The point list changed outside the window's own handlers (the table of points, an
  // import, a data set loaded): the list of points refilled, the selected point's
  // coordinates shown in the edits and the plan redrawn.
  void PointListChanged() override;
  // ComboBox1 refilled from the point list, the selected point's entry shown (none
  // when no point is selected). Runs no handler.
  void RefillPointList();
  // Selects point p (1 ... PointCount) as picking it from the list does.
  void SelectPoint(int p) override;
  // "Удалить все точки": asks first; on "Да" empties the list and the edits (which then
  // show "0"), as deleting the last point does.
  void DeleteAllPoints() override;
  // The points of a data set just loaded replace the list, without a question and
  // without counting as an edit: no point selected, the edits emptied (they then show
  // "0"), the plan and the windows of points redrawn once the plan has a view.
  void LoadPoints(const std::vector<DesignPoint>& points);
  // The user changed the point list (placed, moved, renamed, deleted, reordered or read
  // points): the data set they belong to has changed.
  void MarkPointsEdited() override;
  // Set by the application, which knows the data entry that keeps the data set.
  std::function<void()> PointsEdited;
  // The last section of RedrawPlan: the construction and instructions of the chosen
  // method when the stake-out is on and a point and two vertices are chosen. Otherwise,
  // and when the stake-out fails, Memo1 is emptied: it never holds instructions for a
  // point that is no longer chosen, nor any other text.
  void RedrawStakeOut();
  // The scale of the fitted view as "1:N" beside the zoom bar.
  void ShowScale();
  // The windows that show the point list (the table, the stake-out sheet) brought in
  // step with it, when they are open.
  void RefreshPointWindows();

  // Opened by the buttons; made when first opened.
  PointsTableWindow* PointsTable() const { return points_table_; }
  StakeOutSheetWindow* StakeOutSheet() const { return stake_out_sheet_; }
  void Image1ContextClick(QPoint screenPosition);
  // The plan leaving the program.
  void PrintButtonClick();
  void SaveButtonClick();
  void CopyButtonClick();
  void SavePdfClick();
  void SaveVisiblePngClick();
  void SaveWholePngClick();
  void SaveCsvClick();
  void SaveDxfClick();
  void CopyStakeOutClick();
  void SaveStakeOutClick();

  // Closing the plan closes the windows it owns (the table of points, the stake-out
  // sheet); minimising it leaves them to the window manager, which minimises them with it.
  void hideEvent(QHideEvent* event) override;

  // Controls, named as on the window's design.
  QGroupBox* GroupBox1 = nullptr;  // "Схема теодолитного хода и точек местности"
  QGroupBox* GroupBox2 = nullptr;  // black frame that clips the picture
  ImageView* Image1 = nullptr;
  QLabel* Label5 = nullptr;  // ground coordinates under the pointer
  QFrame* Panel1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* ScaleLabel = nullptr;      // "1:N" after Label1, the scale the zoom bar sets
  QScrollBar* ScrollBar1 = nullptr;  // zoom, 1 ... 100
  QCheckBox* CheckBox1 = nullptr;    // point A
  QCheckBox* CheckBox2 = nullptr;    // vertex labels
  QCheckBox* CheckBox3 = nullptr;    // point labels
  QCheckBox* CheckBox4 = nullptr;    // grid
  ChangeEdit* Edit3 = nullptr;       // grid step, whole metres
  QLabel* Label6 = nullptr;
  QCheckBox* CheckBox5 = nullptr;  // stake-out
  QFrame* Panel2 = nullptr;
  QToolButton* SpeedButton1 = nullptr;  // new-point mode
  QPushButton* Button2 = nullptr;       // delete the selected point
  QLabel* Label2 = nullptr;
  QComboBox* ComboBox1 = nullptr;  // the user points
  QLabel* Label3 = nullptr;
  ChangeEdit* Edit1 = nullptr;  // X of the selected point
  QLabel* Label4 = nullptr;
  ChangeEdit* Edit2 = nullptr;  // Y of the selected point
  QFrame* Panel3 = nullptr;
  RadioGroup* RadioGroup1 = nullptr;  // stake-out method
  QLabel* Label7 = nullptr;
  QComboBox* ComboBox2 = nullptr;  // first vertex of the stake-out
  QLabel* Label8 = nullptr;
  QComboBox* ComboBox3 = nullptr;  // second vertex
  QPlainTextEdit* Memo1 = nullptr;
  // Below the memo: the table of points and the stake-out sheet.
  QPushButton* PointsTableButton = nullptr;
  QPushButton* StakeOutSheetButton = nullptr;
  // Under the plan's frame, right-aligned: print (Ctrl+P), save as PDF, PNG, CSV, DXF
  // or text (Ctrl+S), copy the visible part (Ctrl+C on the picture).
  QPushButton* PrintButton = nullptr;
  QPushButton* SaveButton = nullptr;
  QPushButton* CopyButton = nullptr;
  // Under Memo1: the stake-out instructions copied or saved as text.
  QPushButton* CopyStakeOutButton = nullptr;
  QPushButton* SaveStakeOutButton = nullptr;
  // The menu of a right click on the picture.
  QMenu* PlanMenu = nullptr;

 private:
  void CreateControls();
  void CreateExportControls();
  void ConnectHandlers();
  // The selected point's coordinates into Edit1 and Edit2 (their handlers store and
  // redraw); true when either text changed.
  bool ShowSelectedPoint();
  // The list replaced by these points, none selected, the edits emptied, all redrawn.
  void ReplacePoints(const std::vector<DesignPoint>& points);

  Canvas picture_;
  PointsTableWindow* points_table_ = nullptr;
  StakeOutSheetWindow* stake_out_sheet_ = nullptr;
};

extern TForm4* Form4;

// The entry into the plan window after a computation: the view fitted to the computed
// vertices at zoom position 5, the vertex lists refilled, and the user points, ground
// coordinates that do not depend on the adjustment, kept and drawn with the new
// traverse; only their selection is cleared.
void PreparePlanWindow();
// Fits the view to the vertices (and A while it is shown) at the zoom of ScrollBar1,
// shows its scale beside the zoom bar and redraws.
void FitPlanView();
// Draws the whole plan afresh, then the stake-out construction and its instructions.
void RedrawPlan();
// The plan as the window shows it, for printing and the exported files.
struct PlanReport;
PlanReport CurrentPlanReport();

// The item index of a list with an edit field: the entry whose text the field shows,
// or -1 when it shows text of no entry (typed by the user) or nothing.
int ComboItemIndex(const QComboBox* box);
// Selects an entry from the program (no change handler runs); an index beyond the
// entries leaves no entry selected and the field empty.
void SetComboItemIndex(QComboBox* box, int index);

// The entry of point p in the list of points: "Точка p", and its name in brackets when
// it has one.
QString PointEntryText(int p);

// The caption colours of the new-point button: red while the mode is on, the system's
// window text colour otherwise.
QColor SpeedButtonCaptionColor(const QToolButton* button);

// The stake-out sheet of the plan window's points, method and pair as they stand.
StakeOutSheet PlanStakeOutSheet(const TForm4& plan, bool nearestSide);

}  // namespace mirvel
