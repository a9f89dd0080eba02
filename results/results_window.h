#pragma once
// The results window: the coordinate sheet picture on the left, which the user drags
// about with any mouse button, the text summary of each computation pass on the right,
// and the ways back to the data entry and on to the plan. Under the buttons the
// verdicts on the two misclosures, and beside them the rule that shares out the
// linear misclosure (the data set's) and the tolerance class it is judged by (the
// user's, remembered between runs).

#include <functional>

#include <QWidget>

#include "core/adjustment.h"
#include "platform/canvas.h"
#include "platform/image_view.h"
#include "platform/picture_drag.h"
#include "results/misclosure_verdicts.h"  // kToleranceClassPreference

class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace mirvel {

class LeastSquaresWindow;

class TForm3 : public QWidget {
  Q_OBJECT

 public:
  TForm3();

  // The sheet picture shown by Image1.
  Canvas SheetPicture;

  QGroupBox* GroupBox1;
  QGroupBox* GroupBox2;
  ImageView* Image1;
  QPlainTextEdit* Memo1;
  QPushButton* Button1;  // "<<<ВЕРНУТЬСЯ<<<"
  QPushButton* Button2;  // ">>>ДАЛЕЕ>>>"
  // The sheet leaving the program, in the free space right of the two buttons.
  QPushButton* PrintButton;  // "Печать..." (Ctrl+P)
  QPushButton* SaveButton;   // "Сохранить как..." (Ctrl+S): PDF, PNG or CSV
  QPushButton* CopyButton;   // "Копировать" (Ctrl+C on the picture)
  // The menu of a right click on the picture.
  QMenu* SheetMenu;
  // The least-squares adjustment of the same data set, made when first asked for.
  LeastSquaresWindow* LeastSquares = nullptr;
  QLabel* Label1;        // the verdict on the angular misclosure
  QLabel* Label2;        // the verdict on the relative linear misclosure
  QLabel* Label3;        // "Поправки:", caption of ComboBox2
  QComboBox* ComboBox2;  // "поровну" / "пропорционально длинам сторон"
  QLabel* Label4;        // "Допуск:", caption of ComboBox1
  QComboBox* ComboBox1;  // the tolerance class: 1/1000, 1/2000, 1/3000

  void FormCreate();
  void Image1MouseDown(const ImageView::MouseEvent& event);
  void Image1MouseMove(const ImageView::MouseEvent& event);
  void Image1MouseUp(const ImageView::MouseEvent& event);
  void Button1Click();
  void Button2Click();
  void ComboBox1Change();
  void ComboBox2Change();
  void PrintButtonClick();
  void SaveButtonClick();
  void CopyButtonClick();
  // The menu's own commands: one kind of file each.
  void SavePdfClick();
  void SavePngClick();
  void SaveCsvClick();
  // "Уравнивание по МНК...": the least-squares window shown and filled.
  void LeastSquaresClick();
  void Image1ContextClick(QPoint screenPosition);

  // The window is maximized whenever it is shown, whoever shows it.
  void setVisible(bool visible) override;

  // Where the two buttons lead, set by the application, which knows the other
  // windows: "<<<ВЕРНУТЬСЯ<<<" shows the data entry once this window is hidden,
  // ">>>ДАЛЕЕ>>>" shows and prepares the plan. Errors raised in them end the click.
  std::function<void()> ReturnToEntry;
  std::function<void()> GoToPlan;
  // Run when the user changes a setting of the data set here (the rule for the linear
  // misclosure), before the pass runs again: the data set now differs from its file.
  std::function<void()> DataSetChanged;
};

extern TForm3* Form3;

// The drag of the sheet picture within GroupBox2.
extern PictureDrag SheetPictureDrag;

// Sums and misclosures of the latest computation pass.
extern AdjustmentResults Results;
// The latest pass got as far as the sheet values and the summary.
extern bool SheetValuesWritten;

// The tolerance class of the relative misclosure chosen in ComboBox1, as the
// denominator M of 1/M.
int ChosenToleranceClass();

// The two verdicts of the latest pass under the buttons, green when permissible, red
// when not; both empty while a pass has not completed.
void ShowVerdicts();

// The results stage of a data set in the store, run by the data entry's hand-over
// inside its handler (errors end it there), and again when the rule for the linear
// misclosure changes: drag stopped, results, verdicts and summary cleared, the rule
// shown, sheet grid for the store's N, adjustment by the store's rule, then the sheet
// values, the summary and the verdicts.
void ComputationPass();
// The sheet values into the picture, then the summary as Memo1's whole text.
void FillSheetAndSummary();

}  // namespace mirvel
