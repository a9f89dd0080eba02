#pragma once
// The table of the user points: number, name, X and Y of every point, typed in or
// read from a point list (a text or CSV file, the clipboard). It and the plan show one
// list: a change in either shows in the other at once, and the row of the selected
// point is the current one.

#include <memory>
#include <string_view>

#include <QAbstractTableModel>
#include <QString>
#include <QWidget>

#include "dataset/data_set.h"
#include "drawing/plan_mapping.h"

class QAbstractItemView;
class QLabel;
class QPushButton;
class QTableView;

namespace mirvel {
class FieldMessages;

// What the table asks of the plan window it belongs to (the plan window is the one
// that knows the table, not the other way round).
class PlanPointsHost {
 public:
  // The user changed the point list: the data set it belongs to has changed.
  virtual void MarkPointsEdited() = 0;
  // The list changed outside the plan window: lists, edits and picture refreshed.
  virtual void PointListChanged() = 0;
  // Point p (1 ... PointCount) selected as picking it from the plan's list does.
  virtual void SelectPoint(int p) = 0;
  // "Удалить все точки", with its question.
  virtual void DeleteAllPoints() = 0;
  // The plan's view, where a point added by the table is put.
  virtual const PlanExtents& View() const = 0;
  // The selected point (1 ... PointCount, or 0), and the number alone changed: a
  // PointListChanged follows.
  virtual int SelectedPointNumber() const = 0;
  virtual void SetSelectedPointNumber(int p) = 0;

 protected:
  ~PlanPointsHost() = default;
};

// The plan's point list as table rows: row r is point r + 1. The number column is
// fixed; names and coordinates are edited in place, the coordinates read as every
// number the user types.
class PointsTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kNumberColumn, kNameColumn, kXColumn, kYColumn, kColumnCount };

  PointsTableModel(PlanPointsHost* plan, DataSet& data, QObject* parent);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Rows brought to the point count and every cell shown afresh.
  void Sync();
  // Where a refused text is marked: the window's messages, for the cells of view.
  void SetMessages(FieldMessages* messages, QAbstractItemView* view) {
    messages_ = messages;
    view_ = view;
  }

 private:
  PlanPointsHost* plan_;
  DataSet& data_;
  int rows_ = 0;
  FieldMessages* messages_ = nullptr;
  QAbstractItemView* view_ = nullptr;
};

class PointsTableWindow : public QWidget {
  Q_OBJECT

 public:
  // A window of its own, owned by the plan window (owner), which serves as its host,
  // showing and editing the points of the data set.
  PointsTableWindow(QWidget* owner, PlanPointsHost* plan, DataSet& data);
  ~PointsTableWindow() override;

  // Shows the window in front, in step with the list.
  void Open();
  // Rows, current row and count in step with the plan's list.
  void Sync();

  // Adds a point after the current row (at the end with none), at the middle of the
  // view, selects it and opens its X for typing.
  void onAddClicked();
  // Deletes the point of the current row; the selection stays on the point that had it,
  // or goes to the one that takes the deleted one's number.
  void onDeleteClicked();
  // Moves the point of the current row one place up or down the list.
  void onUpClicked();
  void onDownClicked();
  // Adds the points of a point list chosen in a file dialog, or on the clipboard.
  void onImportFileClicked();
  void onImportClipboardClicked();
  // "Удалить все точки", with its question.
  void onDeleteAllClicked();
  // The history's step taken back or done again.
  void onUndoClicked();
  void onRedoClicked();
  // The history's buttons named after its steps.
  void ShowHistory();

  // Adds the points of a point list (UTF-8) after the last one; a bad line or too many
  // points refuse the whole list with the error's text.
  void ImportPoints(std::string_view text);

  QTableView* pointsView = nullptr;
  QPushButton* addButton = nullptr;
  QPushButton* deleteButton = nullptr;
  QPushButton* upButton = nullptr;
  QPushButton* downButton = nullptr;
  QPushButton* importFileButton = nullptr;
  QPushButton* importClipboardButton = nullptr;
  QPushButton* deleteAllButton = nullptr;
  // At the window's foot: the data set's history, "Отменить: <step>" and
  // "Повторить: <step>", off when there is none.
  QPushButton* undoButton = nullptr;
  QPushButton* redoButton = nullptr;
  QLabel* countLabel = nullptr;  // how many points, and what the last import added
  // A cell's refused text: the cell outlined in red, the message in a line at the foot.
  std::unique_ptr<FieldMessages> fieldMessages;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The controls made in groups, laid out, and their handlers and keys.
  void BuildPointsView();
  void BuildButtons();
  void BuildFoot();
  void LayOut();
  void ConnectHandlers();
  void BuildTableKeys();

  void CurrentRowChanged(int row);
  // The row of the current cell, or -1.
  int CurrentRow() const;
  void SetCurrentRow(int row);
  void MoveCurrentPoint(int step);

  PlanPointsHost* plan_;
  DataSet& data_;
  PointsTableModel* model_;
  // Set while the table follows the plan: the current row's change is no user's choice.
  bool syncing_ = false;
  QString import_name_;
  QString import_note_;
  int follower_ = 0;
};

// A point list file as text: UTF-8 when its bytes are (a byte-order mark skipped),
// Windows-1251 otherwise. Raises an error for a file that cannot be read or is far
// larger than any point list.
QString ReadPointListFile(const QString& path);

}  // namespace mirvel
