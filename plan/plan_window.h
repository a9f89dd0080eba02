#pragma once
// The plan window: the adjusted traverse drawn to scale on a 2000 x 2000 picture that
// the user zooms, drags and places points on, and the stake-out of the selected point
// from two adjacent vertices by one of four methods.

#include <QString>
#include <QWidget>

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

class TForm4 : public QWidget {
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

  // Controls, named as on the window's design.
  QGroupBox* GroupBox1 = nullptr;  // "Схема теодолитного хода и точек местности"
  QGroupBox* GroupBox2 = nullptr;  // black frame that clips the picture
  ImageView* Image1 = nullptr;
  QLabel* Label5 = nullptr;  // ground coordinates under the pointer
  QFrame* Panel1 = nullptr;
  QLabel* Label1 = nullptr;
  QScrollBar* ScrollBar1 = nullptr;  // zoom, 1 ... 100
  QCheckBox* CheckBox1 = nullptr;    // point A
  QCheckBox* CheckBox2 = nullptr;    // vertex labels
  QCheckBox* CheckBox3 = nullptr;    // point labels
  QCheckBox* CheckBox4 = nullptr;    // grid
  ChangeEdit* Edit3 = nullptr;       // grid step, whole metres
  QLabel* Label6 = nullptr;
  QCheckBox* CheckBox5 = nullptr;    // stake-out
  QFrame* Panel2 = nullptr;
  QToolButton* SpeedButton1 = nullptr;  // new-point mode
  QPushButton* Button2 = nullptr;       // delete the selected point
  QLabel* Label2 = nullptr;
  QComboBox* ComboBox1 = nullptr;  // the user points
  QLabel* Label3 = nullptr;
  ChangeEdit* Edit1 = nullptr;     // X of the selected point
  QLabel* Label4 = nullptr;
  ChangeEdit* Edit2 = nullptr;     // Y of the selected point
  QFrame* Panel3 = nullptr;
  RadioGroup* RadioGroup1 = nullptr;  // stake-out method
  QLabel* Label7 = nullptr;
  QComboBox* ComboBox2 = nullptr;  // first vertex of the stake-out
  QLabel* Label8 = nullptr;
  QComboBox* ComboBox3 = nullptr;  // second vertex
  QPlainTextEdit* Memo1 = nullptr;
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

  Canvas picture_;
};

extern TForm4* Form4;

// The entry into the plan window after a computation: the point list emptied, the view
// fitted to the computed vertices at zoom position 5, the vertex lists refilled.
void PreparePlanWindow();
// Fits the view to the vertices (and A while it is shown) at the zoom of ScrollBar1,
// writes the scale into Memo1 and redraws.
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

// The caption colours of the new-point button: red while the mode is on, the system's
// window text colour otherwise.
QColor SpeedButtonCaptionColor(const QToolButton* button);

}  // namespace mirvel
