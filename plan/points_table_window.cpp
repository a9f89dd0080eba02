#include "plan/points_table_window.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QStringDecoder>
#include <QTableView>
#include <QVBoxLayout>

#include "core/checked_math.h"
#include "core/design_points.h"
#include "core/errors.h"
#include "core/number_text.h"
#include "dataset/number_strings.h"
#include "platform/field_message.h"
#include "platform/file_dialogs.h"
#include "platform/handler.h"
#include "platform/history_keys.h"
#include "platform/labels.h"
#include "platform/message_box.h"
#include "platform/window_placement.h"

namespace mirvel {
namespace {

// A point list of 300 points with the longest lines allowed is some 300 KB; a file
// beyond this is no point list and is not read into memory.
constexpr qint64 kMaxPointListFileSize = 1024 * 1024;

// The window's size where the desktop has room for it; a smaller desktop gets a smaller
// window whose table scrolls.
constexpr int kWindowWidth = 520;
constexpr int kWindowHeight = 520;
// Room beside a history button's text, each side, pixels.
constexpr int kHistoryButtonMargin = 12;
// Room around a cell's text, pixels.
constexpr int kCellMargin = 8;

[[noreturn]] void Raise(const QString& text) { throw Error(text.toStdString()); }

QString Text(double value) { return NumberString(value); }

// A name as typed or pasted, with every control character (a pasted tab or line
// break) turned into a space and the blanks at its ends dropped.
QString CleanName(QString name) {
  for (QChar& c : name) {
    if (c.category() == QChar::Other_Control) c = QLatin1Char(' ');
  }
  return name.trimmed();
}

QPushButton* MakeButton(const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

QString ReadPointListFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    Raise(QStringLiteral("Файл «%1» не удалось открыть.").arg(QDir::toNativeSeparators(path)));
  }
  if (file.size() > kMaxPointListFileSize) {
    Raise(QStringLiteral("Файл «%1» слишком велик для списка точек (больше 1 МБ).")
              .arg(QFileInfo(path).fileName()));
  }
  const QByteArray bytes = file.read(kMaxPointListFileSize + 1);
  if (file.error() != QFileDevice::NoError) {
    Raise(QStringLiteral("Файл «%1» не удалось прочитать.").arg(QFileInfo(path).fileName()));
  }
  // Text editors write UTF-8; spreadsheets on a Russian desktop often Windows-1251,
  // whose Cyrillic is practically never valid UTF-8.
  QStringDecoder utf8(QStringConverter::Utf8);
  QString text = utf8.decode(bytes);
  if (!utf8.hasError()) return text;
  QStringDecoder windows1251("windows-1251");
  return windows1251.decode(bytes);
}

PointsTableModel::PointsTableModel(PlanPointsHost* plan, DataSet& data, QObject* parent)
    : QAbstractTableModel(parent), plan_(plan), data_(data) {}

int PointsTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int PointsTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant PointsTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= data_.PointCount()) return {};
  if (role == Qt::TextAlignmentRole && index.column() != kNameColumn) {
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  }
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  const int p = index.row() + 1;
  switch (index.column()) {
    case kNumberColumn:
      return QString::number(p);
    case kNameColumn:
      return data_.PointName(p);
    case kXColumn:
      return Text(data_.Point(p).X);
    case kYColumn:
      return Text(data_.Point(p).Y);
    default:
      return {};
  }
}

bool PointsTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || index.row() >= data_.PointCount()) return false;
  const int p = index.row() + 1;
  const QString text = value.toString();
  bool stored = false;
  // Qt calls this when an editor commits. A text the cell cannot take marks the cell
  // and says why in the window's message line; the point keeps its value. Any other
  // error ends here and is shown.
  RunHandlerFromQt([&] {
    bool changed = false;
    try {
      switch (index.column()) {
        case kNameColumn: {
          const QString name = CleanName(text);
          if (static_cast<std::size_t>(name.size()) > kMaxPointNameLength) {
            Raise(QString::fromUtf8(kPointNameTooLongText.data(),
                                    static_cast<qsizetype>(kPointNameTooLongText.size())));
          }
          changed = name != data_.PointName(p);
          data_.RenamePoint(p, name);
          break;
        }
        case kXColumn:
        case kYColumn: {
          const bool isX = index.column() == kXColumn;
          const double coordinate = NumberOf(text, CellPlace(std::to_string(p), isX ? "X" : "Y"));
          const GroundPoint& point = data_.Point(p);
          changed = coordinate != (isX ? point.X : point.Y);
          if (isX) {
            data_.SetPointX(p, coordinate);
          } else {
            data_.SetPointY(p, coordinate);
          }
          break;
        }
        default:
          return;
      }
    } catch (const Error& error) {
      if (messages_ == nullptr) throw;
      messages_->MarkCell(view_, index.row(), index.column(), QString::fromUtf8(error.what()));
      return;
    }
    if (messages_ != nullptr) messages_->ClearCell(view_, index.row(), index.column());
    // A cell's commit is a step of its own: the next one, of the same point too, is another.
    data_.EndTyping();
    stored = true;
    emit dataChanged(index, index);
    if (changed) plan_->MarkPointsEdited();
    plan_->PointListChanged();
  });
  return stored;
}

QVariant PointsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case kNumberColumn:
      return QStringLiteral("№");
    case kNameColumn:
      return QStringLiteral("Имя");
    case kXColumn:
      return QStringLiteral("X");
    case kYColumn:
      return QStringLiteral("Y");
    default:
      return {};
  }
}

Qt::ItemFlags PointsTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  return index.column() == kNumberColumn ? base : base | Qt::ItemIsEditable;
}

void PointsTableModel::Sync() {
  // The list as the plan holds it now: a cell refused before shows the point's value
  // again, and its mark goes.
  if (messages_ != nullptr) messages_->ClearCells(view_);
  const int points = data_.PointCount();
  if (points < rows_) {
    beginRemoveRows({}, points, rows_ - 1);
    rows_ = points;
    endRemoveRows();
  } else if (points > rows_) {
    beginInsertRows({}, rows_, points - 1);
    rows_ = points;
    endInsertRows();
  }
  if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, kColumnCount - 1));
}

PointsTableWindow::~PointsTableWindow() { data_.Unfollow(follower_); }

PointsTableWindow::PointsTableWindow(QWidget* owner, PlanPointsHost* plan, DataSet& dataSet)
    : QWidget(owner, Qt::Window),
      plan_(plan),
      data_(dataSet),
      model_(new PointsTableModel(plan, dataSet, this)) {
  setWindowTitle(QStringLiteral("Точки плана"));
  MakeToolWindowOf(this, owner);
  // Made in the order the keyboard walks them; laid out top to bottom: the row
  // commands, the table, the list commands, the count and the message line.
  BuildPointsView();
  BuildButtons();
  BuildFoot();
  LayOut();
  ConnectHandlers();
  BuildTableKeys();
  // The history's row under the rest makes the window that much taller, the table as
  // high as before.
  PlaceLaidOutWindow(this, QSize(kWindowWidth, kWindowHeight + undoButton->sizeHint().height() +
                                                   layout()->spacing()));
}

void PointsTableWindow::BuildPointsView() {
  pointsView = new QTableView(this);
  pointsView->setModel(model_);
  pointsView->setSelectionBehavior(QAbstractItemView::SelectItems);
  pointsView->setSelectionMode(QAbstractItemView::SingleSelection);
  pointsView->verticalHeader()->hide();
  pointsView->horizontalHeader()->setSectionResizeMode(PointsTableModel::kNameColumn,
                                                       QHeaderView::Stretch);
  // Rows a line of text high; the coordinate columns wide enough for a coordinate of
  // seven whole digits and eight decimals, the number column for "300".
  const QFontMetrics metrics = pointsView->fontMetrics();
  pointsView->verticalHeader()->setDefaultSectionSize(metrics.height() + kCellMargin);
  pointsView->setColumnWidth(PointsTableModel::kNumberColumn,
                             metrics.horizontalAdvance(QStringLiteral("0000")) + kCellMargin);
  const int coordinateWidth =
      metrics.horizontalAdvance(QStringLiteral("-0000000,00000000")) + kCellMargin;
  pointsView->setColumnWidth(PointsTableModel::kXColumn, coordinateWidth);
  pointsView->setColumnWidth(PointsTableModel::kYColumn, coordinateWidth);
  // Typing into a cell edits it; no keyboard search moves the current cell.
  pointsView->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
}

void PointsTableWindow::BuildButtons() {
  // The commands on the current row, then those on the whole list.
  addButton = MakeButton(QStringLiteral("Добавить"), this);
  deleteButton = MakeButton(QStringLiteral("Удалить"), this);
  upButton = MakeButton(QStringLiteral("Выше"), this);
  downButton = MakeButton(QStringLiteral("Ниже"), this);
  importFileButton = MakeButton(QStringLiteral("Из файла…"), this);
  importClipboardButton = MakeButton(QStringLiteral("Из буфера обмена"), this);
  deleteAllButton = MakeButton(QStringLiteral("Удалить все точки"), this);
  undoButton = MakeButton(QString(), this);
  redoButton = MakeButton(QString(), this);
  for (QPushButton* button : {undoButton, redoButton}) {
    // Their width is the row's half, whatever the step's name: a long one is elided.
    button->setSizePolicy(QSizePolicy::Ignored, button->sizePolicy().verticalPolicy());
  }
}

void PointsTableWindow::BuildFoot() {
  countLabel = new QLabel(this);
  countLabel->setWordWrap(true);
  fieldMessages = std::make_unique<FieldMessages>(this);
  fieldMessages->WatchView(pointsView);
  model_->SetMessages(fieldMessages.get(), pointsView);
}

void PointsTableWindow::LayOut() {
  // Each row of buttons from the left, the room right of them empty.
  const auto buttonRow = [](std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    for (QPushButton* button : buttons) row->addWidget(button);
    row->addStretch();
    return row;
  };
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttonRow({addButton, deleteButton, upButton, downButton}));
  layout->addWidget(pointsView, 1);
  layout->addLayout(buttonRow({importFileButton, importClipboardButton, deleteAllButton}));
  layout->addWidget(countLabel);
  layout->addWidget(fieldMessages->Line());
  // A row of its own under the rest.
  auto* historyButtons = new QHBoxLayout;
  historyButtons->addWidget(undoButton);
  historyButtons->addWidget(redoButton);
  layout->addLayout(historyButtons);
}

void PointsTableWindow::ConnectHandlers() {
  const auto button = [this](QPushButton* clicked, void (PointsTableWindow::*handler)()) {
    ConnectHandler(clicked, &QPushButton::clicked, this,
                   [this, handler](bool) { (this->*handler)(); });
  };
  button(addButton, &PointsTableWindow::onAddClicked);
  button(deleteButton, &PointsTableWindow::onDeleteClicked);
  button(upButton, &PointsTableWindow::onUpClicked);
  button(downButton, &PointsTableWindow::onDownClicked);
  button(importFileButton, &PointsTableWindow::onImportFileClicked);
  button(importClipboardButton, &PointsTableWindow::onImportClipboardClicked);
  button(deleteAllButton, &PointsTableWindow::onDeleteAllClicked);
  button(undoButton, &PointsTableWindow::onUndoClicked);
  button(redoButton, &PointsTableWindow::onRedoClicked);
  follower_ = data_.Follow([this](DataSet::Change change) {
    // Hidden, the window's buttons are brought up to date when it is shown again.
    if (change == DataSet::Change::History && isVisible()) ShowHistory();
  });
  ShowHistory();
  ConnectHandler(
      pointsView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
      [this](const QModelIndex& current, const QModelIndex&) { CurrentRowChanged(current.row()); });
}

void PointsTableWindow::BuildTableKeys() {
  // Keys of the table itself (not of a cell being edited, which has its own).
  const auto addKey = [this](const QKeySequence& key, void (PointsTableWindow::*handler)()) {
    auto* action = new QAction(pointsView);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetShortcut);
    pointsView->addAction(action);
    ConnectHandler(action, &QAction::triggered, this,
                   [this, handler](bool) { (this->*handler)(); });
  };
  addKey(QKeySequence::Paste, &PointsTableWindow::onImportClipboardClicked);
  addKey(QKeySequence(Qt::Key_Insert), &PointsTableWindow::onAddClicked);
  addKey(QKeySequence::Delete, &PointsTableWindow::onDeleteClicked);
  addKey(QKeySequence(Qt::CTRL | Qt::Key_Up), &PointsTableWindow::onUpClicked);
  addKey(QKeySequence(Qt::CTRL | Qt::Key_Down), &PointsTableWindow::onDownClicked);
}

void PointsTableWindow::onUndoClicked() {
  data_.EndTyping();
  data_.Undo();
}

void PointsTableWindow::onRedoClicked() {
  data_.EndTyping();
  data_.Redo();
}

void PointsTableWindow::ShowHistory() {
  const auto show = [](QPushButton* button, const QString& text, bool can) {
    // Half the window's width less the frame's margins and the button's own.
    const int room = std::max(button->width(), kWindowWidth / 2 - 2 * kHistoryButtonMargin) -
                     2 * kHistoryButtonMargin;
    SetElidedButtonText(button, text, Qt::ElideRight, room);
    button->setEnabled(can);
  };
  show(undoButton, UndoCaption(data_.CanUndo(), data_.UndoText()), data_.CanUndo());
  show(redoButton, RedoCaption(data_.CanRedo(), data_.RedoText()), data_.CanRedo());
}

void PointsTableWindow::Open() {
  Sync();
  ShowWindow(this);
}

void PointsTableWindow::showEvent(QShowEvent* event) {
  Sync();
  ShowHistory();
  QWidget::showEvent(event);
}

int PointsTableWindow::CurrentRow() const {
  const QModelIndex current = pointsView->currentIndex();
  return current.isValid() ? current.row() : -1;
}

void PointsTableWindow::SetCurrentRow(int row) {
  const int column = std::max(pointsView->currentIndex().column(), 0);
  if (row < 0) {
    pointsView->selectionModel()->clearCurrentIndex();
    pointsView->clearSelection();
  } else if (CurrentRow() != row) {
    pointsView->setCurrentIndex(model_->index(row, column));
  }
}

void PointsTableWindow::Sync() {
  syncing_ = true;
  model_->Sync();
  const int selected = plan_->SelectedPointNumber();
  if (selected >= 1 && selected <= data_.PointCount()) SetCurrentRow(selected - 1);
  syncing_ = false;
  QString count = QStringLiteral("Точек: %1 из %2.").arg(data_.PointCount()).arg(kMaxPlanPoints);
  if (!import_note_.isEmpty()) count += ' ' + import_note_;
  countLabel->setText(count);
}

void PointsTableWindow::CurrentRowChanged(int row) {
  if (syncing_ || row < 0) return;
  plan_->SelectPoint(row + 1);
}

void PointsTableWindow::onAddClicked() {
  if (data_.PointCount() >= kMaxPlanPoints) {
    ShowMessage(QString::fromUtf8(kTooManyPointsText.data(), kTooManyPointsText.size()));
    return;
  }
  const int current = CurrentRow();
  const int at = current >= 0 ? current + 2 : data_.PointCount() + 1;
  // In the middle of the view, to whole metres: a place on the plan to type over.
  const PlanExtents& view = plan_->View();
  const GroundPoint middle{
      RoundToDecimals(0, StoreDouble((static_cast<long double>(view.MinX) + view.MaxX) / 2)),
      RoundToDecimals(0, StoreDouble((static_cast<long double>(view.MinY) + view.MaxY) / 2))};
  data_.InsertPoint(at, middle, QString());
  plan_->MarkPointsEdited();
  plan_->SetSelectedPointNumber(at);
  import_note_.clear();
  plan_->PointListChanged();
  const QModelIndex x = model_->index(at - 1, PointsTableModel::kXColumn);
  pointsView->setCurrentIndex(x);
  pointsView->edit(x);
}

void PointsTableWindow::onDeleteClicked() {
  const int row = CurrentRow();
  if (row < 0 || row >= data_.PointCount()) return;
  const int p = row + 1;
  data_.RemovePoint(p);
  plan_->MarkPointsEdited();
  const int selected = plan_->SelectedPointNumber();
  if (selected > p || selected > data_.PointCount()) plan_->SetSelectedPointNumber(selected - 1);
  import_note_.clear();
  plan_->PointListChanged();
  // The current row stays where it was: on the point that took the deleted one's number.
  SetCurrentRow(std::min(row, data_.PointCount() - 1));
}

void PointsTableWindow::MoveCurrentPoint(int step) {
  const int row = CurrentRow();
  const int target = row + step;
  if (row < 0 || row >= data_.PointCount() || target < 0 || target >= data_.PointCount()) return;
  const int from = row + 1;
  const int to = target + 1;
  data_.MovePoint(from, to);
  plan_->MarkPointsEdited();
  // The selection stays with its point.
  if (plan_->SelectedPointNumber() == from) {
    plan_->SetSelectedPointNumber(to);
  } else if (plan_->SelectedPointNumber() == to) {
    plan_->SetSelectedPointNumber(from);
  }
  plan_->PointListChanged();
  syncing_ = true;
  SetCurrentRow(target);
  syncing_ = false;
}

void PointsTableWindow::onUpClicked() { MoveCurrentPoint(-1); }

void PointsTableWindow::onDownClicked() { MoveCurrentPoint(1); }

void PointsTableWindow::ImportPoints(std::string_view text) {
  const std::vector<DesignPoint> points = ParsePointList(
      text, static_cast<std::size_t>(std::max(kMaxPlanPoints - data_.PointCount(), 0)));
  if (points.empty()) {
    ShowMessage(QStringLiteral("В списке нет ни одной точки."));
    return;
  }
  {
    // One step for the whole list, as it is read.
    const DataSet::StepGroup step(data_, QStringLiteral("импорт %1 точек").arg(points.size()));
    for (const DesignPoint& point : points) {
      data_.InsertPoint(data_.PointCount() + 1, {point.X, point.Y},
                        QString::fromStdString(point.Name));
    }
  }
  plan_->MarkPointsEdited();
  import_note_ = QStringLiteral("Добавлено: %1.").arg(points.size());
  plan_->PointListChanged();
}

void PointsTableWindow::onImportFileClicked() {
  const std::optional<QString> chosen =
      AskOpenFileName(this, {QStringLiteral("Точки из файла"),
                             DialogFolder(FileKind::PointList),
                             import_name_,
                             QStringLiteral("Списки точек (*.txt *.csv);;Все файлы (*)"),
                             {}});
  if (!chosen || chosen->isEmpty()) return;
  import_name_ = *chosen;
  RememberDialogFolder(FileKind::PointList, *chosen);
  ImportPoints(ReadPointListFile(*chosen).toStdString());
}

void PointsTableWindow::onImportClipboardClicked() {
  const QString text = QGuiApplication::clipboard()->text();
  if (text.trimmed().isEmpty()) {
    ShowMessage(QStringLiteral("В буфере обмена нет текста."));
    return;
  }
  ImportPoints(text.toStdString());
}

void PointsTableWindow::onDeleteAllClicked() {
  import_note_.clear();
  plan_->DeleteAllPoints();
}

}  // namespace mirvel
