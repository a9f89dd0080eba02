#pragma once
// The window "Ведомость выноса точек": the stake-out sheet of every user point for the
// method and the pair of vertices chosen in the plan window (or, as an option, the side
// nearest to each point), kept in step with the plan.

#include <functional>

#include <QAbstractTableModel>
#include <QWidget>

#include "dataset/data_set.h"
#include "drawing/stake_out_sheet.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;

namespace mirvel {

// The sheet's texts as a read-only table.
class StakeOutSheetModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit StakeOutSheetModel(QObject* parent) : QAbstractTableModel(parent) {}

  void SetSheet(StakeOutSheet sheet);
  const StakeOutSheet& Sheet() const { return sheet_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  StakeOutSheet sheet_;
};

class StakeOutSheetWindow : public QWidget {
  Q_OBJECT

 public:
  // A window of its own, owned by the plan window (owner), which gives the sheet of its
  // points, method and pair as they stand (sheetOfPlan; its argument is the "nearest
  // side" choice of this window); its pages and files are named after the data set's file.
  StakeOutSheetWindow(QWidget* owner, const DataSet& data,
                      std::function<StakeOutSheet(bool nearestSide)> sheetOfPlan);

  // Shows the window in front with the sheet computed afresh.
  void Open();
  // The sheet computed afresh from the plan's points, method and pair.
  void Refresh();
  // The sheet as the window shows it.
  const StakeOutSheet& Sheet() const { return model_->Sheet(); }

  void onNearestSideClicked();
  // The sheet leaving the program: printed with a preview (Ctrl+P), saved as PDF or CSV
  // (Ctrl+S).
  void onPrintClicked();
  void onSaveClicked();

  QLabel* methodLabel = nullptr;       // the method, as the plan window names it
  QLabel* explanationLabel = nullptr;  // what its figures are
  QCheckBox* nearestSideCheck = nullptr;
  QTableView* sheetView = nullptr;
  QPushButton* printButton = nullptr;
  QPushButton* saveButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The controls made in groups, laid out, and their handlers and keys.
  void BuildHeading();
  void BuildSheetView();
  void BuildCommands();
  void LayOut();
  void ConnectHandlers();

  const DataSet& data_;
  // The width that shows the whole table, every column at its heading and texts.
  int TableWidth() const;

  std::function<StakeOutSheet(bool nearestSide)> sheet_of_plan_;
  StakeOutSheetModel* model_;
  bool placed_ = false;  // sized and centred on the desktop at its first opening
};

}  // namespace mirvel
