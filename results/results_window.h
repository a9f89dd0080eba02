#pragma once
// The results window: the coordinate sheet picture on the left, which the user drags
// about with any mouse button, the text summary of each computation pass on the right,
// and the ways back to the data entry and on to the plan.

#include <cstdint>
#include <functional>

#include <QWidget>

#include "core/adjustment.h"
#include "platform/canvas.h"
#include "platform/image_view.h"

class QGroupBox;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace mirvel {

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

  void FormCreate();
  void Image1MouseDown(const ImageView::MouseEvent& event);
  void Image1MouseMove(const ImageView::MouseEvent& event);
  void Image1MouseUp(const ImageView::MouseEvent& event);
  void Button1Click();
  void Button2Click();
  void PrintButtonClick();
  void SaveButtonClick();
  void CopyButtonClick();
  // The menu's own commands: one kind of file each.
  void SavePdfClick();
  void SavePngClick();
  void SaveCsvClick();
  void Image1ContextClick(QPoint screenPosition);

  // The window is maximized whenever it is shown, whoever shows it.
  void setVisible(bool visible) override;

  // Where the two buttons lead, set by the application, which knows the other
  // windows: "<<<ВЕРНУТЬСЯ<<<" shows the data entry once this window is hidden,
  // ">>>ДАЛЕЕ>>>" shows and prepares the plan. Errors raised in them end the click.
  std::function<void()> ReturnToEntry;
  std::function<void()> GoToPlan;
};

extern TForm3* Form3;

// Drag of the sheet picture: screen positions of the pointer and the picture's place
// in GroupBox2 when the drag began.
extern bool SheetPanActive;
extern std::int32_t SheetPanStartX;
extern std::int32_t SheetPanStartY;
extern std::int32_t SheetPanImageLeft;
extern std::int32_t SheetPanImageTop;
extern std::int32_t SheetPanCursorX;
extern std::int32_t SheetPanCursorY;

// Sums and misclosures of the latest computation pass.
extern AdjustmentResults Results;
// The latest pass got as far as the sheet values and the summary.
extern bool SheetValuesWritten;

// The results stage of a data set in the store, run by the data entry's hand-over
// inside its handler (errors end it there): drag stopped, results zeroed, sheet grid
// for the store's N, adjustment, then the sheet values and the summary.
void ComputationPass();
// The sheet values into the picture, then the summary appended to Memo1.
void FillSheetAndSummary();

}  // namespace mirvel
