#pragma once
// The plan window: the adjusted traverse drawn to scale on a 2000 x 2000 picture that
// the user zooms, drags and places points on, and the stake-out of the selected point
// from two adjacent vertices by one of four methods.

#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QWidget>

#include "core/design_points.h"
#include "dataset/data_set.h"
#include "drawing/plan_drawing.h"
#include "drawing/plan_mapping.h"
#include "drawing/stake_out_sheet.h"
#include "plan/points_table_window.h"
#include "platform/canvas.h"
#include "platform/image_view.h"
#include "platform/picture_drag.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QAction;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace mirvel {

class ChangeEdit;
class FieldMessages;
struct PlanReport;
class RadioGroup;
class StakeOutSheetWindow;

class PlanWindow : public QWidget, public PlanPointsHost {
  Q_OBJECT

 public:
  // Shows the data set's computed traverse and its design points; the data set
  // outlives the window.
  explicit PlanWindow(DataSet& data);
  ~PlanWindow() override;

  DataSet& Data() const { return data_; }
  // The fitted view: smallest and largest ground X and Y of the fitted set (the
  // computed vertices, and A while it is shown), metres; the scale in picture pixels
  // per metre. Zero until the plan is first entered.
  const PlanExtents& View() const override { return view_; }
  // 1 ... the data set's PointCount(), or 0 when no point is selected.
  int SelectedPointNumber() const override { return selected_point_; }
  void SetSelectedPointNumber(int p) override { selected_point_ = p; }
  // While true a press on the picture places a new point instead of dragging it.
  bool InNewPointMode() const { return new_point_mode_; }
  // The drag of the picture within its frame.
  const PictureDrag& Drag() const { return drag_; }

  // The mapping of the current view (see plan_mapping.h).
  std::int32_t ImageColumnOf(double y) const { return mirvel::ImageColumnOf(view_, y); }
  std::int32_t ImageRowOf(double x) const { return mirvel::ImageRowOf(view_, x); }
  double GroundXOfRow(std::int32_t row) const { return mirvel::GroundXOfRow(view_, row); }
  double GroundYOfColumn(std::int32_t column) const {
    return mirvel::GroundYOfColumn(view_, column);
  }

  // The bitmap behind planView: what the plan is drawn into and what the view shows.
  Canvas& Picture() { return picture_; }

  // Lays the window out for the size of the screen.
  void onCreate();

  // The zoom bar moved by the user: zooms about the ground point at the frame's middle.
  void onZoomChanged();
  void onShowPointAClicked();
  void onShowVertexLabelsClicked();
  void onShowPointLabelsClicked();
  void onShowGridClicked();
  void onShowEllipsesClicked();
  // "Вписать": the largest zoom at which the traverse (A while shown), every point and
  // the error ellipses while shown lie within the frame, the picture's centre brought to
  // the frame's.
  void onFitClicked();
  void onShowStakeOutClicked();
  void onGridStepChanged();
  void onNewPointClicked();
  void onDeletePointClicked();
  void onPointChosen();
  void onPointXChanged();
  void onPointYChanged();
  void onFirstVertexChanged();
  void onSecondVertexChanged();
  void onStakeOutMethodChanged();
  void onPlanMouseDown(const ImageView::MouseEvent& event);
  void onPlanMouseMove(const ImageView::MouseEvent& event);
  void onPlanMouseUp(const ImageView::MouseEvent& event);
  void onPointsTableClicked();
  void onStakeOutSheetClicked();
  // The data set's history: the last step taken back, or done again. Ends the typing
  // in X or Y first, so that the keys take back all of it.
  void onUndoClicked();
  void onRedoClicked();
  // "Отменить: <step>" and "Повторить: <step>" in step with the history: named after
  // the step, off when there is none.
  void ShowHistory();
  // Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y in a window of the plan (itself or one it owns):
  // the data set's history, also while the focus is in a one-line edit of it, whose own
  // undo of its typing the window's takes the place of.
  void AddHistoryKeys(QWidget* window);
  // The point whose box is drawn at a picture pixel (the selected one first, then the
  // one drawn last), or 0.
  int PointAtPixel(QPoint pixel) const;
  // The point being dragged with the mouse, or 0.
  int DraggedPoint() const { return dragged_point_; }

  // The point list changed outside the window's own handlers (the table of points, an
  // import, a data set loaded): the list of points refilled, the selected point's
  // coordinates shown in the edits and the plan redrawn.
  void PointListChanged() override;
  // pointCombo refilled from the point list, the selected point's entry shown (none
  // when no point is selected). Runs no handler.
  void RefillPointList();
  // Selects point p (1 ... PointCount) as picking it from the list does.
  void SelectPoint(int p) override;
  // "Удалить все точки": asks first; on "Да" empties the list and the edits (which then
  // show "0"), as deleting the last point does.
  void DeleteAllPoints() override;
  // The user changed the point list (placed, moved, renamed, deleted, reordered or read
  // points): the data set they belong to has changed.
  void MarkPointsEdited() override;
  // The last section of RedrawPlan: the construction and instructions of the chosen
  // method when the stake-out is on and a point and two vertices are chosen. Otherwise,
  // and when the stake-out fails, instructionsMemo is emptied: it never holds instructions for a
  // point that is no longer chosen, nor any other text.
  void RedrawStakeOut();
  // The scale of the fitted view as "1:N" beside the zoom bar.
  void ShowScale();
  // The windows that show the point list (the table, the stake-out sheet) brought in
  // step with it, when they are open.
  void RefreshPointWindows();

  // The entry into the plan window after a computation: the kind of traverse taken,
  // the view set (EnterView), the vertex lists refilled (for
  // a closed traverse its vertices, for the others the known points too), and the user
  // points, ground coordinates that do not depend on the adjustment, kept and drawn
  // with the new traverse; only their selection is cleared.
  void PreparePlanWindow();
  // The view an entry shows. While the user has zoomed or dragged this data set's plan,
  // their view (the same ground at the same pixels of the frame), as long as a station
  // of the traverse as it now is stays in sight in it. After "Вписать", fitted again as it does.
  // Otherwise (the first entry, another data set) 1 pixel a metre with the picture where it is,
  // when everything "Вписать" fits lies within the frame so (if only just); else fitted as
  // "Вписать" does.
  void EnterView();
  // Everything "Вписать" fits brought into the frame: its zoom, the picture centred.
  void FitWholePlan();
  // Fits the view to the stations (and a closed traverse's A while it is shown) at the
  // zoom of zoomBar, shows its scale beside the zoom bar and redraws.
  // With a centre, the view is moved to have that ground point on the picture's centre
  // pixel instead of the fitted set's centre.
  void FitPlanView(std::optional<GroundPoint> centre = std::nullopt);
  // Refits at the zoom bar's scale so that the ground point shown at a pixel of the frame
  // stays there, the picture covering the frame. When no station would be in sight, the
  // traverse is brought back: centred as fitted, or else its station nearest to that
  // ground point in the frame's middle.
  void ZoomAbout(QPoint framePixel);
  // The wheel over the picture: one zoom step a notch (away from the user zooms in),
  // about the pointer.
  void onPlanWheel(int notches, QPoint position);
  // The picture's centre pixel in the frame's middle.
  void CentrePicture();
  // Draws the whole plan afresh, then the stake-out construction and its instructions.
  void RedrawPlan();
  // The plan as the window shows it, for printing and the exported files.
  PlanReport CurrentPlanReport();
  // The entry of point p in the list of points: "Точка p", and its name in brackets
  // when it has one.
  QString PointEntryText(int p) const;
  // The kind of traverse the plan was last entered with (the data entry may change
  // the data set's kind before it is computed again); its stations as they stand.
  TraverseKind Kind() const { return kind_; }
  // Takes the kind. Showing A is a closed traverse's choice: the other kinds always
  // show A (and D), the known directions their angles are taken from, so the check box
  // is off limits for them and keeps its state for the next closed traverse.
  void SetKind(TraverseKind kind);
  std::vector<GroundPoint> Stations() const;

  // Opened by the buttons; made when first opened.
  PointsTableWindow* PointsTable() const { return points_table_; }
  StakeOutSheetWindow* StakeOutSheet() const { return stake_out_sheet_; }
  void onPlanContextMenu(QPoint screenPosition);
  // The plan leaving the program.
  void onPrintClicked();
  void onSaveClicked();
  void onCopyClicked();
  void onSavePdfClicked();
  void onSaveVisiblePngClicked();
  void onSaveWholePngClicked();
  void onSaveCsvClicked();
  void onSaveDxfClicked();
  void onCopyStakeOutClicked();
  void onSaveStakeOutClicked();

  // Closing the plan closes the windows it owns (the table of points, the stake-out
  // sheet); minimising it leaves them to the window manager, which minimises them with it.
  void hideEvent(QHideEvent* event) override;

  // Controls, named as on the window's design.
  QGroupBox* planBox = nullptr;  // "Схема теодолитного хода и точек местности"
  QGroupBox* planFrame = nullptr;  // black frame that clips the picture
  ImageView* planView = nullptr;
  QLabel* pointerLabel = nullptr;  // ground coordinates under the pointer
  QFrame* viewPanel = nullptr;
  QLabel* scaleCaptionLabel = nullptr;
  QLabel* scaleLabel = nullptr;      // "1:N" after scaleCaptionLabel, the scale the zoom bar sets
  QScrollBar* zoomBar = nullptr;     // zoom, 1 ... 100
  QPushButton* fitButton = nullptr;  // "Вписать", above the zoom bar's right end
  QCheckBox* showPointACheck = nullptr;        // point A
  QCheckBox* showVertexLabelsCheck = nullptr;  // vertex labels
  QCheckBox* showPointLabelsCheck = nullptr;   // point labels
  QCheckBox* showGridCheck = nullptr;          // grid
  // The new points' mean error ellipses of the least-squares adjustment, magnified.
  QCheckBox* showEllipsesCheck = nullptr;
  ChangeEdit* gridStepEdit = nullptr;  // grid step, whole metres
  QLabel* gridStepUnitLabel = nullptr;
  QCheckBox* showStakeOutCheck = nullptr;  // stake-out
  QFrame* pointsPanel = nullptr;
  QToolButton* newPointButton = nullptr;     // new-point mode
  QPushButton* deletePointButton = nullptr;  // delete the selected point
  QLabel* selectedPointLabel = nullptr;
  QComboBox* pointCombo = nullptr;  // the user points
  QLabel* pointXLabel = nullptr;
  ChangeEdit* pointXEdit = nullptr;  // X of the selected point
  QLabel* pointYLabel = nullptr;
  ChangeEdit* pointYEdit = nullptr;  // Y of the selected point
  QFrame* stakeOutPanel = nullptr;
  RadioGroup* stakeOutMethodGroup = nullptr;  // stake-out method
  QLabel* firstVertexLabel = nullptr;
  QComboBox* firstVertexCombo = nullptr;  // first vertex of the stake-out
  QLabel* secondVertexLabel = nullptr;
  QComboBox* secondVertexCombo = nullptr;  // second vertex
  QPlainTextEdit* instructionsMemo = nullptr;
  // Below the memo: the table of points and the stake-out sheet.
  QPushButton* pointsTableButton = nullptr;
  QPushButton* stakeOutSheetButton = nullptr;
  // Under the plan's frame, right-aligned: print (Ctrl+P), save as PDF, PNG, CSV, DXF
  // or text (Ctrl+S), copy the visible part (Ctrl+C on the picture).
  QPushButton* printButton = nullptr;
  QPushButton* saveButton = nullptr;
  QPushButton* copyButton = nullptr;
  // Under instructionsMemo: the stake-out instructions copied or saved as text.
  QPushButton* copyStakeOutButton = nullptr;
  QPushButton* saveStakeOutButton = nullptr;
  // The menu of a right click on the picture; the history's two items lead it.
  QMenu* planMenu = nullptr;
  QAction* undoAction = nullptr;
  QAction* redoAction = nullptr;
  // A bad text in X, Y or the grid step: the field framed in red, the message in a line
  // under the plan's frame.
  FieldMessages* fieldMessages = nullptr;

  // The grid step the plan is drawn with: the last text of gridStepEdit that was a step.
  // The edit's text while it is a step (set by the program too), else the last one
  // that was.
  QString GridStepInEffect() const;

 private:
  // The controls made in groups, in the order the keyboard walks them; the export
  // commands after them.
  void CreateControls();
  void BuildPlanBox();
  void BuildViewPanel();
  void BuildPointsPanel();
  void BuildStakeOutPanel();
  void BuildInstructions();
  void CreateExportControls();
  // The handlers of each group, the window's keys and the picture's menu.
  void ConnectHandlers();
  void ConnectViewPanel();
  void ConnectPointControls();
  void ConnectPicture();
  void ConnectExportCommands();
  void BuildPlanMenu();
  // The groups placed on the desktop: the plan's box and the column right of it, the
  // row under the frame (the export buttons and the message line), the buttons under
  // the memo.
  void PlacePlanAndColumn(QSize desktop);
  void PlaceStatusRow();
  void PlaceMemoButtons();
  // The selected point's coordinates into pointXEdit and pointYEdit (their handlers store and
  // redraw); true when either text changed.
  bool ShowSelectedPoint();
  // The data set's points replaced as a whole (a data set loaded, every point
  // deleted): none selected; once the plan has a view (or for "Удалить все точки"), the
  // edits emptied (they then show "0") and the plan and the windows of points redrawn.
  void FollowReplacedPoints();

  DataSet& data_;
  int follower_ = 0;
  PlanExtents view_;
  int selected_point_ = 0;
  bool new_point_mode_ = false;
  PictureDrag drag_;
  // Who chose the view an entry keeps: nobody yet for this data set, "Вписать", or the
  // user's zoom or drag.
  enum class ViewChoice { Automatic, Fitted, Chosen };
  ViewChoice view_choice_ = ViewChoice::Automatic;
  // Set while "Удалить все точки" replaces the list.
  bool showing_all_replaced_ = false;
  // Set from an undo or redo until the history's change ends it: what the plan shows is
  // brought in step with the data set, nothing is stored back into it.
  bool restoring_ = false;
  // The point dragged with the mouse (one step of the history from press to release),
  // and where the pointer holds it: the pointer's pixel less the point's.
  int dragged_point_ = 0;
  QPoint drag_hold_;
  // Ends a point's drag and its step.
  void EndPointDrag();
  // The data set's change after an undo or a redo.
  void FollowChange(DataSet::Change change);
  Canvas picture_;
  TraverseKind kind_ = TraverseKind::Closed;
  PointsTableWindow* points_table_ = nullptr;
  StakeOutSheetWindow* stake_out_sheet_ = nullptr;
  QString grid_step_in_effect_;
};

// The new points' mean error ellipses of the least-squares adjustment of the traverse
// the plan shows, while they are shown; none for a traverse with nothing to check it.
std::vector<PlanEllipse> ShownEllipses(const PlanWindow& plan);

// The item index of a list with an edit field: the entry whose text the field shows,
// or -1 when it shows text of no entry (typed by the user) or nothing.
int ComboItemIndex(const QComboBox* box);
// Selects an entry from the program (no change handler runs); an index beyond the
// entries leaves no entry selected and the field empty.
void SetComboItemIndex(QComboBox* box, int index);

// The caption colours of the new-point button: red while the mode is on, the system's
// window text colour otherwise.
QColor NewPointButtonCaptionColor(const QToolButton* button);

// The stake-out sheet of the plan window's points, method and pair as they stand.
StakeOutSheet PlanStakeOutSheet(const PlanWindow& plan, bool nearestSide);

}  // namespace mirvel
