#pragma once
// The results window: the coordinate sheet picture on the left, which the user drags
// about with any mouse button, the text summary of each computation pass on the right,
// and the ways back to the data entry and on to the plan. Under the buttons the
// verdicts on the two misclosures, and beside them the rule that shares out the
// linear misclosure (the data set's) and the tolerance class it is judged by (the
// user's, remembered between runs); under them the area of a closed traverse.

#include <functional>

#include <QWidget>

#include "core/adjustment.h"
#include "dataset/data_set.h"
#include "drawing/misclosure_verdicts.h"  // kToleranceClassPreference
#include "platform/canvas.h"
#include "platform/image_view.h"
#include "platform/picture_drag.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace mirvel {

class LeastSquaresWindow;
struct ResultsBands;

class ResultsWindow : public QWidget {
  Q_OBJECT

 public:
  // Shows the data set's computation pass; the data set outlives the window.
  explicit ResultsWindow(DataSet& data);
  ~ResultsWindow() override;

  DataSet& Data() const { return data_; }
  // The drag of the sheet picture within sheetFrame.
  const PictureDrag& SheetDrag() const { return sheet_drag_; }

  // The sheet picture shown by sheetView.
  Canvas sheetPicture;

  QGroupBox* sheetBox = nullptr;
  QGroupBox* sheetFrame = nullptr;
  ImageView* sheetView = nullptr;
  QPlainTextEdit* summaryMemo = nullptr;
  QPushButton* returnButton = nullptr;  // "<<<ВЕРНУТЬСЯ<<<"
  QPushButton* nextButton = nullptr;    // ">>>ДАЛЕЕ>>>"
  // The sheet leaving the program, in the free space right of the two buttons.
  QPushButton* printButton = nullptr;  // "Печать..." (Ctrl+P)
  QPushButton* saveButton = nullptr;   // "Сохранить как..." (Ctrl+S): PDF, PNG or CSV
  QPushButton* copyButton = nullptr;   // "Копировать" (Ctrl+C on the picture)
  // The menu of a right click on the picture.
  QMenu* sheetMenu = nullptr;
  // The least-squares adjustment of the same data set, made when first asked for.
  LeastSquaresWindow* leastSquaresWindow = nullptr;
  QLabel* angularVerdictLabel = nullptr;   // the verdict on the angular misclosure
  QLabel* relativeVerdictLabel = nullptr;  // the verdict on the relative linear misclosure
  QLabel* ruleLabel = nullptr;             // "Поправки:", caption of ruleCombo
  QComboBox* ruleCombo = nullptr;  // "поровну" / "пропорционально длинам сторон"
  QLabel* toleranceLabel = nullptr;     // "Допуск:", caption of toleranceCombo
  QComboBox* toleranceCombo = nullptr;  // the tolerance class: 1/1000, 1/2000, 1/3000
  // "Площадь полигона: ..." under the verdicts; empty for a linked or hanging traverse.
  QLabel* areaLabel = nullptr;

  void onCreate();
  void onSheetMouseDown(const ImageView::MouseEvent& event);
  void onSheetMouseMove(const ImageView::MouseEvent& event);
  void onSheetMouseUp(const ImageView::MouseEvent& event);
  void onReturnClicked();
  void onNextClicked();
  void onToleranceChanged();
  void onRuleChanged();
  void onPrintClicked();
  void onSaveClicked();
  void onCopyClicked();
  // The menu's own commands: one kind of file each.
  void onSavePdfClicked();
  void onSavePngClicked();
  void onSaveCsvClicked();
  // "Уравнивание по МНК...": the least-squares window shown and filled.
  void onLeastSquaresClicked();
  void onSheetContextMenu(QPoint screenPosition);

  // The window is maximized whenever it is shown, whoever shows it.
  void setVisible(bool visible) override;
  // Closing the results (going back to the data entry) closes the least-squares window
  // it owns; minimising them leaves it to the window manager, which minimises it with
  // them.
  void hideEvent(QHideEvent* event) override;

  // Where the two buttons lead, set by the application, which knows the other
  // windows: "<<<ВЕРНУТЬСЯ<<<" shows the data entry once this window is hidden,
  // ">>>ДАЛЕЕ>>>" shows and prepares the plan. Errors raised in them end the click.
  std::function<void()> ReturnToEntry;
  std::function<void()> GoToPlan;

  // The tolerance class of the relative misclosure chosen in toleranceCombo, as the
  // denominator M of 1/M.
  int ChosenToleranceClass() const;

  // The two verdicts of the latest pass under the buttons, green when permissible, red
  // when not, and the area line of a closed traverse under them; all empty while a pass
  // has not completed.
  void ShowVerdicts();

  // The results stage of the data set's store, run by the data entry's hand-over
  // inside its handler (errors end it there), and again when the rule for the linear
  // misclosure changes: drag stopped, results, verdicts and summary cleared, the rule
  // shown, sheet grid for the store's N, adjustment by the store's rule, then the sheet
  // values, the summary and the verdicts.
  void ComputationPass();
  // The sheet values into the picture, then the summary as summaryMemo's whole text.
  void FillSheetAndSummary();
  // The title says when the data set's texts or settings changed since the pass (edited,
  // undone or redone): the results shown are out of date until the next pass.
  void ShowPassState();

 private:
  // The controls made in groups, each with what it keeps throughout; their handlers.
  void BuildSheetBox();
  void BuildSummaryMemo();
  void BuildWayButtons();
  void BuildExportButtons();
  void BuildVerdictRows();
  void ConnectHandlers();
  // The groups placed on the desktop's bands: the sheet's box and the memo beside it,
  // the buttons under them, the verdict rows under the buttons.
  void PlaceSheetAndSummary(const ResultsBands& bands);
  void PlaceButtons(const ResultsBands& bands);
  void PlaceVerdictRows();

  DataSet& data_;
  int follower_ = 0;
  PictureDrag sheet_drag_;
};

}  // namespace mirvel
