#include "entry/data_entry_window.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include "core/angles.h"
#include "core/data_set_settings.h"
#include "core/errors.h"
#include "core/number_text.h"
#include "core/traverse_store.h"
#include "dataset/hand_over.h"
#include "dataset/number_strings.h"
#include "dataset/source_data_file.h"
#include "platform/change_edit.h"
#include "platform/field_message.h"
#include "platform/file_dialogs.h"
#include "platform/fonts.h"
#include "platform/handler.h"
#include "platform/history_keys.h"
#include "platform/labels.h"
#include "platform/message_box.h"
#include "platform/preferences.h"
#include "platform/string_grid.h"
#include "platform/window_placement.h"

namespace mirvel {

namespace {

// Grid columns: 0 the row labels, 1 ... 3 degrees, minutes, seconds, 4 the distance.
constexpr int kGridColumns = 5;
constexpr int kLabelColumnWidth = 24;
constexpr int kDataColumnWidth = 115;
constexpr int kGridRowHeight = 21;
// The column of the kind of traverse to the right of the designed window.
constexpr int kKindColumnWidth = 190;
// The row of the history's buttons below the designed window: it grows by this much.
constexpr int kHistoryRowHeight = 32;

const char kSourceFilter[] = "Файлы исходных данных (*.thv)";
const char kSourceExtension[] = ".thv";

// Keeps its width and takes the height its wrapped text needs.
QLabel* WrappedLabel(const QString& text, int left, int top, int width, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setGeometry(left, top, width, label->heightForWidth(width));
  return label;
}

ChangeEdit* Edit(QWidget* parent, int left, int top, int width, int height) {
  auto* edit = new ChangeEdit(parent);
  edit->setGeometry(left, top, width, height);
  // As long as a line of the file may be: every text a field holds can be saved and
  // read back.
  edit->setMaxLength(kMaxFieldTextLength);
  return edit;
}

QPushButton* Button(const QString& caption, QWidget* parent, int left, int top, int width,
                    int height, bool bold) {
  auto* button = new QPushButton(caption, parent);
  button->setGeometry(left, top, width, height);
  // Enter presses the button that has the focus, as Space does: the grid's last Enter
  // leads to ">>>ДАЛЕЕ>>>", and the next one goes on.
  button->setAutoDefault(true);
  if (bold) button->setFont(BoldDefaultFont());
  return button;
}

QGroupBox* GroupBox(const QString& caption, QWidget* parent, int left, int top, int width,
                    int height) {
  auto* box = new QGroupBox(caption, parent);
  box->setGeometry(left, top, width, height);
  return box;
}

// A refused text is shown where it stands: its field gets the focus with the text
// selected, ready to be retyped, and the error goes on to be reported.
void FocusRefused(ChangeEdit* edit) {
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
}

template <class Convert>
auto Refocusing(Convert convert, const std::function<void()>& focus) {
  try {
    return convert();
  } catch (const Error&) {
    focus();
    throw;
  }
}

// The edit's number; a text that is no number is said of the field (its label's text).
double NumberIn(ChangeEdit* edit, const char* field) {
  return Refocusing([edit, field] { return NumberOf(edit->Text(), FieldPlace(field)); },
                    [edit] { FocusRefused(edit); });
}

int VertexCountIn(ChangeEdit* edit) {
  return Refocusing([edit] { return VertexCountOf(edit->Text()); }, [edit] { FocusRefused(edit); });
}

const char kSaveChangesQuestion[] = "Сохранить изменения исходных данных?";
const char kWindowTitle[] = "Ввод данных";

// The built-in sample: a closed traverse of five vertices with its tie-in.
struct SampleRow {
  const char* degrees;
  const char* minutes;
  const char* seconds;
  const char* distance;
};
constexpr std::array<SampleRow, 5> kSampleRows = {{
    {"85", "32", "30", "51,04"},
    {"105", "25", "0", "41,26"},
    {"147", "53", "0", "36,6"},
    {"88", "29", "30", "49,34"},
    {"112", "41", "30", "59,57"},
}};

const char* const kColumnNames[kSourceLinesPerRow] = {"градусы", "минуты", "секунды", "проложение"};

// "вставка 12 ячеек", "вставка 21 ячейки".
QString PasteStepName(int cells) {
  const bool one = cells % 10 == 1 && cells % 100 != 11;
  return QStringLiteral("вставка %1 %2").arg(cells).arg(one ? "ячейки" : "ячеек");
}

// A known point's coordinate as its field shows it: as the file wrote it, or empty.
QString EndPointText(const std::optional<GroundPoint>& point, bool x) {
  if (!point) return {};
  return QString::fromStdString(NumberText(x ? point->X : point->Y));
}

// A button's text cut to its width, the whole text in its tool tip.
void SetFittedText(QPushButton* button, const QString& text) {
  SetElidedButtonText(button, text, Qt::ElideMiddle, button->width() - 16);
}

// Set while the window shows the data set's texts, put back however the showing ends.
class Showing {
 public:
  explicit Showing(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  ~Showing() { flag_ = was_; }
  Showing(const Showing&) = delete;
  Showing& operator=(const Showing&) = delete;

 private:
  bool& flag_;
  bool was_;
};

using Entry = DataEntryWindow;

// A field with its caption beside it, at their places in their parent.
struct LabelledField {
  QLabel* Entry::*label;
  ChangeEdit* Entry::*edit;
  const char* caption;
  QPoint labelAt;
  QRect editAt;
};

// The tie angle at B, down the window's left edge.
constexpr LabelledField kTieAngleFields[] = {
    {&Entry::tieDegreesLabel, &Entry::tieDegreesEdit, "Гр.", {0, 16}, {16, 16, 57, 21}},
    {&Entry::tieMinutesLabel, &Entry::tieMinutesEdit, "М.", {0, 48}, {16, 48, 57, 21}},
    {&Entry::tieSecondsLabel, &Entry::tieSecondsEdit, "С.", {0, 80}, {16, 80, 57, 21}},
};

// The tie-in points A and B, in their box.
constexpr LabelledField kTiePointFields[] = {
    {&Entry::pointAXLabel, &Entry::pointAXEdit, "Xa", {16, 24}, {40, 16, 65, 21}},
    {&Entry::pointAYLabel, &Entry::pointAYEdit, "Ya", {16, 48}, {40, 40, 65, 21}},
    {&Entry::pointBXLabel, &Entry::pointBXEdit, "Xb", {16, 72}, {40, 64, 65, 21}},
    {&Entry::pointBYLabel, &Entry::pointBYEdit, "Yb", {16, 96}, {40, 88, 65, 21}},
};

// The known points C and D of a linked traverse, in the box of the kind of traverse.
constexpr LabelledField kKnownPointFields[] = {
    {&Entry::pointCXLabel, &Entry::pointCXEdit, "Xc", {16, 80}, {40, 76, 137, 21}},
    {&Entry::pointCYLabel, &Entry::pointCYEdit, "Yc", {16, 104}, {40, 100, 137, 21}},
    {&Entry::pointDXLabel, &Entry::pointDXEdit, "Xd", {16, 128}, {40, 124, 137, 21}},
    {&Entry::pointDYLabel, &Entry::pointDYEdit, "Yd", {16, 152}, {40, 148, 137, 21}},
};

// Makes each caption and then its field, in the order given.
void MakeLabelledFields(DataEntryWindow& window, QWidget* parent,
                        std::span<const LabelledField> fields) {
  for (const LabelledField& field : fields) {
    window.*field.label = AutoSizedLabel(QString::fromUtf8(field.caption), field.labelAt.x(),
                                         field.labelAt.y(), parent);
    window.*field.edit = Edit(parent, field.editAt.x(), field.editAt.y(), field.editAt.width(),
                              field.editAt.height());
  }
}

}  // namespace

DataEntryWindow::DataEntryWindow(DataSet& dataSet) : data_(dataSet) {
  setWindowTitle(QString::fromUtf8(kWindowTitle));
  // The designed controls as they were laid out, the kind of traverse in a column to
  // their right and the history's row below them; the keyboard walks them as the data
  // are read off a field book.
  BuildTieAngle();
  BuildTiePointsBox();
  BuildVertexCount();
  BuildNotes();
  BuildTraverseBox();
  BuildCommands();
  BuildKindBox();
  SetKeyboardOrder();
  BuildMessageLine();
  PlaceDesignedWindow(this,
                      ClientSizeOfOuter(QSize(550 + kKindColumnWidth, 430 + kHistoryRowHeight)));

  ConnectFields();
  ConnectGrid();
  ConnectCommands();
  FollowDataSet();

  RunHandler([this] { onCreate(); });
  // A data set not yet typed into starts as the window is designed: five vertices.
  if (data_.Texts() == SourceTexts{}) {
    SourceTexts texts;
    texts.Header[kSourceCountLine] = vertexCountEdit->Text();
    data_.SetTextsQuietly(texts);
  }
  ShowTexts();
  ShowHistory();
  MarkDataSaved();  // the empty window has nothing to lose
  fresh_ = true;
}

void DataEntryWindow::BuildTieAngle() {
  tieAngleLabel = AutoSizedLabel(QStringLiteral("Привязочный угол"), 0, 0, this);
  MakeLabelledFields(*this, this, kTieAngleFields);
}

void DataEntryWindow::BuildTiePointsBox() {
  tiePointsBox = GroupBox(QStringLiteral("Пункты привязки"), this, 96, 8, 121, 121);
  MakeLabelledFields(*this, tiePointsBox, kTiePointFields);
}

void DataEntryWindow::BuildVertexCount() {
  // The caption over the left part of its line, the field at the line's right end below.
  vertexCountLabel =
      AutoSizedLabel(QStringLiteral("Количество вершин хода (включая пункт B):"), 0, 136, this);
  vertexCountEdit = Edit(this, 160, 152, 57, 21);
  vertexCountEdit->SetText(QStringLiteral("5"));
}

void DataEntryWindow::BuildNotes() {
  fractionWarningLabel = WrappedLabel(
      QStringLiteral("Внимание! Дробные части для указания градусов, минут и секунд углов "
                     "игнорируются при обработке данных. Вместо указания, например, 10,5 "
                     "минуты следует указать 10 минут и 30 секунд."),
      224, 48, 303, this);
  QPalette warning = fractionWarningLabel->palette();
  warning.setColor(QPalette::WindowText, QColor(255, 0, 0));
  fractionWarningLabel->setPalette(warning);
  halfCellNoteLabel = WrappedLabel(
      QStringLiteral("Надпись \"+0,5 яч\" в колонке горизонтальных проложений означает, что "
                     "вся колонка на самом деле смещена на половину ячейки вниз, таким "
                     "образом, чтобы, например, проложение №1 являлось проложением "
                     "(расстоянием) для сторон №1 и №2."),
      224, 112, 306, this);
}

void DataEntryWindow::BuildTraverseBox() {
  traverseBox = GroupBox(QStringLiteral("Горизонтальные углы и горизонтальные проложения"), this, 0,
                         184, 529, 169);
  traverseGrid = new StringGrid(kGridColumns, 2, traverseBox);
  traverseGrid->setGeometry(8, 16, 513, 137);
  traverseGrid->SetDefaultColumnWidth(kDataColumnWidth);
  traverseGrid->SetDefaultRowHeight(kGridRowHeight);
}

void DataEntryWindow::BuildCommands() {
  nextButton = Button(QStringLiteral(">>>ДАЛЕЕ>>>"), this, 376, 360, 153, 25, true);
  sampleButton = Button(QStringLiteral("Занести данные 7 варианта"), this, 224, 8, 177, 25, true);
  BuildConverterBox();
  loadButton = Button(QStringLiteral("Занести из файла"), this, 408, 8, 129, 25, true);
  saveButton = Button(QStringLiteral("Сохранить в файле"), this, 0, 360, 105, 25, false);
  // The history's row under the designed window, across its whole width.
  undoButton = Button(QStringLiteral("Отменить"), this, 0, 400, 361, 25, false);
  redoButton = Button(QStringLiteral("Повторить"), this, 368, 400, 361, 25, false);
}

void DataEntryWindow::BuildConverterBox() {
  converterBox =
      GroupBox(QStringLiteral("Конвертер ° -> Градусы, минуты, секунды"), this, 112, 352, 249, 41);
  converterDegreesEdit = Edit(converterBox, 8, 16, 73, 21);
  convertButton = Button(QStringLiteral(">>>"), converterBox, 88, 16, 41, 17, false);
  converterDmsEdit = Edit(converterBox, 136, 16, 81, 21);
}

void DataEntryWindow::BuildKindBox() {
  // The kind of traverse, to the right of the designed controls: the window grows by
  // this column and none of them moves.
  kindBox = GroupBox(QStringLiteral("Вид хода"), this, 544, 8, 185, 177);
  kindCombo = new QComboBox(kindBox);
  kindCombo->addItems(
      {QStringLiteral("Замкнутый"), QStringLiteral("Разомкнутый"), QStringLiteral("Висячий")});
  kindCombo->setGeometry(8, 16, 169, 21);
  angleSideLabel = AutoSizedLabel(QStringLiteral("Углы"), 8, 48, kindBox);
  angleSideCombo = new QComboBox(kindBox);
  angleSideCombo->addItems({QStringLiteral("правые"), QStringLiteral("левые")});
  angleSideCombo->setGeometry(48, 44, 129, 21);
  MakeLabelledFields(*this, kindBox, kKnownPointFields);
}

void DataEntryWindow::SetKeyboardOrder() {
  // The tab order follows the layout as the data are read off a field book: the tie
  // angle down its column, the tie-in points A and B, the count, the grid, then the
  // buttons and the converter; last the kind of traverse and its closing points.
  const std::vector<QWidget*> tabOrder = {
      tieDegreesEdit, tieMinutesEdit,   tieSecondsEdit, pointAXEdit,
      pointAYEdit,    pointBXEdit,      pointBYEdit,    vertexCountEdit,
      traverseGrid,   nextButton,       sampleButton,   converterDegreesEdit,
      convertButton,  converterDmsEdit, loadButton,     saveButton,
      kindCombo,      angleSideCombo,   pointCXEdit,    pointCYEdit,
      pointDXEdit,    pointDYEdit,      undoButton,     redoButton};
  for (std::size_t i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void DataEntryWindow::BuildMessageLine() {
  // The message of a cell that holds no number: in the room below the kind of traverse.
  fieldMessages = new FieldMessages(this);
  fieldMessages->WatchView(traverseGrid);
  fieldMessages->Line()->setGeometry(
      kindBox->x(), kindBox->geometry().bottom() + 1 + 8, kindBox->width(),
      traverseBox->geometry().bottom() - kindBox->geometry().bottom() - 8);
}

void DataEntryWindow::ConnectFields() {
  vertexCountEdit->SetOnExit([this] {
    // Checked before its step ends: a refused count takes its typing back.
    if (!vertex_count_exit_done_) onVertexCountExit();
    data_.EndTyping();
  });
  vertexCountEdit->SetOnKeyPress([this](QChar& key) { onVertexCountKeyPress(key); });
  converterDegreesEdit->SetOnKeyPress([this](QChar& key) { onConverterKeyPress(key); });
  // The texts of the data set, each change written into it; the converter's two fields
  // are no part of it. Leaving a field ends its step: typing there again is another.
  const std::array<ChangeEdit*, kSourceHeaderLines> header = HeaderEdits();
  for (int i = 0; i < kSourceHeaderLines; ++i) {
    ChangeEdit* edit = header[static_cast<std::size_t>(i)];
    edit->SetOnChange([this, i, edit] {
      if (showing_) return;
      data_.SetFieldText(static_cast<HeaderField>(i), edit->Text());
      MarkDataChanged();
    });
    if (edit != vertexCountEdit) edit->SetOnExit([this] { data_.EndTyping(); });
    edit->PassHistoryKeys();
  }
  const std::array<ChangeEdit*, kEndPointFields> endPoints = EndPointEdits();
  for (int i = 0; i < kEndPointFields; ++i) {
    ChangeEdit* edit = endPoints[static_cast<std::size_t>(i)];
    edit->SetOnChange([this, i, edit] {
      if (showing_) return;
      data_.SetEndPointText(static_cast<EndPointField>(i), edit->Text());
      MarkDataChanged();
    });
    edit->SetOnExit([this] { data_.EndTyping(); });
    edit->PassHistoryKeys();
  }
  // Only a choice of the user's (activated): the program sets them with ShowKindSettings.
  ConnectHandler(kindCombo, &QComboBox::activated, this, [this](auto&&...) { onKindChosen(); });
  ConnectHandler(angleSideCombo, &QComboBox::activated, this,
                 [this](auto&&...) { onKindChosen(); });
}

void DataEntryWindow::ConnectGrid() {
  traverseGrid->SetMaxCellLength(kMaxFieldTextLength);
  // A cell the user changed is a step; one the program filled is put in as it is, as
  // the zeros of the hand-over are (no change to save).
  traverseGrid->SetOnCellChange([this](int column, int row, bool byUser) {
    if (showing_) return;
    const QString& text = traverseGrid->Cell(column, row);
    if (byUser) {
      data_.SetCellText(row, column, text);
    } else {
      SourceTexts texts = data_.Texts();
      texts.SetCell(row, column, text);
      data_.SetTextsQuietly(texts);
    }
  });
  traverseGrid->SetOnUserEdit([this] { MarkDataChanged(); });
  // A block pasted is one step; the paste handler ends it.
  traverseGrid->SetOnPasteStart([this](int cells) {
    data_.BeginStep(PasteStepName(cells));
    paste_step_open_ = true;
  });
  traverseGrid->SetOnPaste([this](const GridPaste& paste) { GridPasted(paste); });
  traverseGrid->PassHistoryKeys();
}

void DataEntryWindow::ConnectCommands() {
  const auto button = [this](QPushButton* clicked, void (DataEntryWindow::*handler)()) {
    ConnectHandler(clicked, &QPushButton::clicked, this,
                   [this, handler](auto&&...) { (this->*handler)(); });
  };
  button(nextButton, &DataEntryWindow::onNextClicked);
  button(sampleButton, &DataEntryWindow::onSampleClicked);
  button(convertButton, &DataEntryWindow::onConvertClicked);
  button(loadButton, &DataEntryWindow::onLoadClicked);
  button(saveButton, &DataEntryWindow::onSaveClicked);
  button(undoButton, &DataEntryWindow::onUndoClicked);
  button(redoButton, &DataEntryWindow::onRedoClicked);
  AddHistoryShortcuts(
      this, [this] { onUndoClicked(); }, [this] { onRedoClicked(); });
  // Ctrl+S saves into the data set's own file; the button asks where.
  auto* saveShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
  saveShortcut->setContext(Qt::WindowShortcut);
  ConnectHandler(saveShortcut, &QShortcut::activated, this, [this] { SaveDataSet(false); });
}

void DataEntryWindow::FollowDataSet() {
  recovery_timer_ = new QTimer(this);
  recovery_timer_->setSingleShot(true);
  recovery_timer_->setInterval(kRecoveryCopyDelay);
  connect(recovery_timer_, &QTimer::timeout, this, [this] { WriteRecoveryCopy(); });
  // A cell still being typed into is no change of the data set yet, but what it shows
  // is the user's typing all the same: its keys start the copy's wait too.
  traverseGrid->SetOnEditorTyping([this] {
    if (!recovery_timer_->isActive()) recovery_timer_->start();
  });
  // A change marked anywhere (here, on the plan, in the results) marks the title and
  // starts the copy's wait, which later changes do not restart: steady typing still
  // reaches the copy.
  // An undo or redo (here or in another window) shows the data set as it then is; back
  // at the saved state there is nothing left to recover.
  follower_ = data_.Follow([this](DataSet::Change change) {
    switch (change) {
      case DataSet::Change::Modified:
        fresh_ = false;
        ShowTitle();
        if (!recovery_timer_->isActive()) recovery_timer_->start();
        break;
      case DataSet::Change::Restored:
        ShowTexts();
        if (!data_.Modified()) {
          recovery_timer_->stop();
          recovery_.Remove();
        }
        break;
      case DataSet::Change::History:
        // A hidden window's buttons are brought up to date when it is shown: a point
        // typed on the plan names a step at every key.
        if (isVisible()) ShowHistory();
        break;
      default:
        break;
    }
  });
}

DataEntryWindow::~DataEntryWindow() {
  data_.Unfollow(follower_);
  delete fieldMessages;
}

void DataEntryWindow::CheckGridNumbers() {
  if (fieldMessages == nullptr) return;  // the window still being made
  const int n = traverseGrid->RowCount() - 1;
  for (int row = 1; row <= n; ++row) {
    for (int column = 1; column < kGridColumns; ++column) {
      const QString text = traverseGrid->Cell(column, row);
      try {
        // An empty cell is a zero at the hand-over.
        if (!text.isEmpty()) {
          NumberOf(text, GridCellPlace(row, n, data_.Settings().Kind, column));
        }
        fieldMessages->ClearCell(traverseGrid, row - 1, column - 1);
      } catch (const Error& error) {
        fieldMessages->MarkCell(traverseGrid, row - 1, column - 1, QString::fromUtf8(error.what()));
      }
    }
  }
  // Rows cut off by a lower count are no longer handed over: their marks go.
  for (int row = n + 1; row <= kMaxVertexCount; ++row) {
    for (int column = 1; column < kGridColumns; ++column) {
      fieldMessages->ClearCell(traverseGrid, row - 1, column - 1);
    }
  }
}

void DataEntryWindow::MarkDataChanged() {
  // A change here: the grid typed into, filled or resized by the program (a file
  // restored, the count or the kind changed) is checked as typing checks it. The plan's
  // and the results' changes leave the grid alone, and a drag of a point marks the data
  // set at every move.
  CheckGridNumbers();
  data_.MarkModified();
}

void DataEntryWindow::ShowTitle() {
  QString title = QString::fromUtf8(kWindowTitle);
  if (!data_.FilePath().isEmpty())
    title += QStringLiteral(" — ") + QFileInfo(data_.FilePath()).fileName();
  if (data_.Modified()) title += QLatin1Char('*');
  setWindowTitle(title);
}

void DataEntryWindow::MarkDataSaved() {
  data_.MarkSaved();
  fresh_ = false;
  ShowTitle();
  // A data set loaded, the sample or a new one: its cells checked afresh.
  CheckGridNumbers();
  recovery_timer_->stop();
  recovery_.Remove();
}

void DataEntryWindow::WriteRecoveryCopy() {
  // Run by the timer, with no handler around it: a copy that cannot be made (a count
  // that is no count yet, a full disk) is tried again at the next change, without a
  // message at every key.
  try {
    std::size_t dataLines = 0;
    std::vector<SourceLine> lines = DataSetLines(dataLines);
    // The copy holds what the user sees: the text of a cell still open for editing,
    // however long ago it was typed, in its cell's line.
    bool typing = false;
    if (const std::optional<StringGrid::EditInProgress> edit = traverseGrid->PendingEdit()) {
      const auto line =
          static_cast<std::size_t>(kSourceHeaderLines) +
          static_cast<std::size_t>(kSourceLinesPerRow) * static_cast<std::size_t>(edit->row - 1) +
          static_cast<std::size_t>(edit->column - 1);
      if (edit->column >= 1 && edit->column <= kSourceLinesPerRow && line < dataLines &&
          lines[line].text != edit->text) {
        lines[line].text = edit->text;
        typing = true;
      }
    }
    // At the saved state, with nothing typed beyond it, there is nothing to recover.
    if (!data_.Modified() && !typing) {
      recovery_.Remove();
      return;
    }
    recovery_.Write(EncodeRecoveryLines(lines, dataLines), data_.FilePath());
  } catch (...) {
  }
}

void DataEntryWindow::onCreate() {
  traverseGrid->SetColumnWidth(0, kLabelColumnWidth);
  SizeGridToCount(VertexCountOf(vertexCountEdit->Text()));
  traverseGrid->SetCell(0, 0, QStringLiteral("№"));
  traverseGrid->SetCell(1, 0, QStringLiteral("Градусы"));
  traverseGrid->SetCell(2, 0, QStringLiteral("Минуты"));
  traverseGrid->SetCell(3, 0, QStringLiteral("Секунды"));
  traverseGrid->SetCell(4, 0, QStringLiteral("Проложения (+0,5 яч.)"));
  LabelRows();
  ShowKindSettings();
}

void DataEntryWindow::onKindChosen() {
  data_.SetKind(static_cast<TraverseKind>(kindCombo->currentIndex()),
                static_cast<AngleSide>(angleSideCombo->currentIndex()));
  MarkDataChanged();
  ShowKindSettings();
  LabelRows();
}

void DataEntryWindow::ShowKindSettings() {
  const DataSetSettings& settings = data_.Settings();
  kindCombo->setCurrentIndex(static_cast<int>(settings.Kind));
  angleSideCombo->setCurrentIndex(static_cast<int>(settings.Angles));
  const bool linked = settings.Kind == TraverseKind::Linked;
  for (QWidget* widget :
       std::initializer_list<QWidget*>{pointCXLabel, pointCXEdit, pointCYLabel, pointCYEdit,
                                       pointDXLabel, pointDXEdit, pointDYLabel, pointDYEdit}) {
    widget->setVisible(linked);
  }
}

void DataEntryWindow::StoreEndPoints(DataSetSettings& settings) {
  if (settings.Kind != TraverseKind::Linked) return;
  const auto number = [this](EndPointField field) {
    const auto index = static_cast<std::size_t>(field);
    ChangeEdit* edit = EndPointEdits()[index];
    return Refocusing(
        [this, field, index] {
          return KnownCoordinate(NumberOf(CompletedText(data_.Texts().EndPoint(field)),
                                          FieldPlace(kEndPointFieldNames[index])),
                                 kEndPointFieldNames[index]);
        },
        [edit] { FocusRefused(edit); });
  };
  settings.End = GroundPoint{number(EndPointField::PointCX), number(EndPointField::PointCY)};
  settings.EndOrientation =
      GroundPoint{number(EndPointField::PointDX), number(EndPointField::PointDY)};
}

std::array<ChangeEdit*, kSourceHeaderLines> DataEntryWindow::HeaderEdits() const {
  return {tieDegreesEdit, tieMinutesEdit, tieSecondsEdit, pointAXEdit,
          pointAYEdit,    pointBXEdit,    pointBYEdit,    vertexCountEdit};
}

std::array<ChangeEdit*, kEndPointFields> DataEntryWindow::EndPointEdits() const {
  return {pointCXEdit, pointCYEdit, pointDXEdit, pointDYEdit};
}

void DataEntryWindow::ShowTextValues() {
  const Showing showing(showing_);
  // A cell still being typed into (when another window undid a step) gives way to the
  // data set's text: committed here, it is written over below.
  traverseGrid->CommitEdit();
  // A copy: the texts shown are the data set's as they are now.
  const SourceTexts texts = data_.Texts();
  const std::array<ChangeEdit*, kSourceHeaderLines> header = HeaderEdits();
  for (std::size_t i = 0; i < header.size(); ++i) header[i]->SetText(texts.Header[i]);
  const std::array<ChangeEdit*, kEndPointFields> endPoints = EndPointEdits();
  for (std::size_t i = 0; i < endPoints.size(); ++i) endPoints[i]->SetText(texts.EndPoints[i]);
  // Hidden rows too: they show again when the count grows.
  const int rows = std::max(kMaxVertexCount, static_cast<int>(texts.Rows.size()));
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column < kGridColumns; ++column) {
      const QString& text = texts.Cell(row, column);
      if (traverseGrid->Cell(column, row) != text) traverseGrid->SetCell(column, row, text);
    }
  }
}

void DataEntryWindow::ShowTexts() {
  ShowTextValues();
  // A count that is no count leaves the grid as it is, as leaving its field does.
  try {
    SizeGridToCount(VertexCountOf(vertexCountEdit->Text()));
  } catch (const Error&) {
  }
  ShowKindSettings();
  LabelRows();
  CheckGridNumbers();
  ShowTitle();
}

void DataEntryWindow::ShowHistory() {
  undoButton->setEnabled(data_.CanUndo());
  SetFittedText(undoButton, UndoCaption(data_.CanUndo(), data_.UndoText()));
  redoButton->setEnabled(data_.CanRedo());
  SetFittedText(redoButton, RedoCaption(data_.CanRedo(), data_.RedoText()));
}

void DataEntryWindow::onUndoClicked() {
  traverseGrid->CommitEdit();
  data_.EndTyping();
  data_.Undo();
}

void DataEntryWindow::onRedoClicked() {
  traverseGrid->CommitEdit();
  data_.EndTyping();
  data_.Redo();
}

void DataEntryWindow::SizeGridToCount(int n) { traverseGrid->SetRowCount(n < 1 ? 1 : n + 1); }

void DataEntryWindow::LabelRows() {
  StringGrid* grid = traverseGrid;
  const int rows = grid->RowCount();
  for (int i = 1; i < rows; ++i) {
    // The last row is B (closed) or C (linked), whatever the count in vertexCountEdit says.
    grid->SetCell(0, i, QString::fromStdString(VertexLabel(i, rows - 1, data_.Settings().Kind)));
  }
}

void DataEntryWindow::onVertexCountExit() {
  // A count outside 1 ... 24 is refused like a text that is no whole number: the grid
  // keeps its size and labels, and the data set its count; the typing is no step.
  int count = 0;
  try {
    count = VertexCountOf(vertexCountEdit->Text());
  } catch (const Error&) {
    data_.TakeBackTyping();
    throw;
  }
  SizeGridToCount(count);
  LabelRows();
  CheckGridNumbers();  // the rows cut off lose their marks, those shown again get theirs
}

void DataEntryWindow::onVertexCountKeyPress(QChar& key) {
  if (key != QChar(13)) return;
  key = QChar();  // Enter puts nothing into the edit
  // Leaving the edit for the grid runs the exit handler. It runs here, inside this
  // handler, so that its error ends this one and the focus stays in the edit; the
  // focus change itself then must not run it a second time.
  onVertexCountExit();
  vertex_count_exit_done_ = true;
  traverseGrid->setFocus(Qt::TabFocusReason);
  vertex_count_exit_done_ = false;
}

void DataEntryWindow::onConverterKeyPress(QChar& key) {
  if (key != QChar(13)) return;
  key = QChar();  // Enter puts nothing into the edit: it runs the conversion
  onConvertClicked();
}

void DataEntryWindow::onConvertClicked() {
  if (converterDegreesEdit->Text().isEmpty()) return;
  const double degrees = NumberIn(converterDegreesEdit, "Конвертер, градусы");
  converterDmsEdit->SetText(QString::fromStdString(DmsToText(DegreesToDms(degrees))));
}

void DataEntryWindow::CompleteInput() {
  traverseGrid->CommitEdit();
  data_.Store().VertexCount = 0;
  // The zeros mean what the empty texts meant: no step, no change to save.
  SourceTexts texts = data_.Texts();
  for (QString& field : texts.Header) {
    if (field.isEmpty()) field = CompletedText(field);
  }
  for (int row = 1; row < traverseGrid->RowCount(); ++row) {
    for (int column = 1; column < kGridColumns; ++column) {
      if (texts.Cell(row, column).isEmpty()) texts.SetCell(row, column, CompletedText(QString()));
    }
  }
  data_.SetTextsQuietly(texts);
  ShowTextValues();
}

void DataEntryWindow::StoreInput() {
  TraverseStore& store = data_.Store();
  const SourceTexts& texts = data_.Texts();
  try {
    StoreTexts(
        texts.Header, [&texts](int row, int column) { return texts.Cell(row, column); }, store);
  } catch (const SourceTextError& error) {
    FocusSourceText(error.Index());
    throw;
  }
  StoreEndPoints(store.Settings);
}

void DataEntryWindow::onNextClicked() {
  CompleteInput();
  ShowTitle();
  StoreInput();
  data_.SetStorePath(data_.FilePath().toStdString());
  hide();
  if (HandOver) HandOver();
}

void DataEntryWindow::onSampleClicked() {
  if (!ConfirmDataSaved()) return;
  // Another data set, from no file: its settings are the defaults; the rows after its
  // five keep their texts, hidden, and the plan keeps its points.
  SourceData sample;
  sample.header = {"147", "13", "0", "9593,15", "8729,04", "9619,14", "9076,78", "5"};
  sample.vertexCount = static_cast<int>(kSampleRows.size());
  for (const SampleRow& row : kSampleRows) {
    sample.rows.push_back({row.degrees, row.minutes, row.seconds, row.distance});
  }
  TakeDataSet(sample, QStringLiteral("образец"), QString(), false);
  MarkDataSaved();
}

bool DataEntryWindow::ConfirmDataSaved(bool* saved) {
  traverseGrid->CommitEdit();  // a cell being typed into counts as typed
  if (!data_.Modified()) return true;
  switch (AskYesNoCancel(QString::fromUtf8(kSaveChangesQuestion))) {
    case Answer::Yes:
      if (!SaveDataSet(false)) return false;
      if (saved) *saved = true;
      return true;
    case Answer::No:
      return true;
    case Answer::Cancel:
      break;
  }
  return false;
}

void DataEntryWindow::FocusSourceText(int index) {
  if (index < kSourceHeaderLines) {
    ChangeEdit* const fields[kSourceHeaderLines] = {tieDegreesEdit, tieMinutesEdit, tieSecondsEdit,
                                                    pointAXEdit,    pointAYEdit,    pointBXEdit,
                                                    pointBYEdit,    vertexCountEdit};
    FocusRefused(fields[index]);
  } else {
    traverseGrid->FocusCell(1 + (index - kSourceHeaderLines) % kSourceLinesPerRow,
                            1 + (index - kSourceHeaderLines) / kSourceLinesPerRow);
  }
}

void DataEntryWindow::onSaveClicked() { SaveDataSet(true); }

bool DataEntryWindow::SaveDataSet(bool askName) {
  traverseGrid->CommitEdit();
  QString path = data_.FilePath();
  if (askName || path.isEmpty()) {
    const std::optional<QString> chosen = AskSaveFileName(
        this, {QStringLiteral("Сохранить как"), DialogFolder(FileKind::DataSet), save_dialog_name_,
               QString::fromUtf8(kSourceFilter), QString::fromUtf8(kSourceExtension)});
    if (!chosen || chosen->isEmpty()) {
      ShowMessage(QString::fromUtf8(kChooseValidPathText));
      return false;
    }
    save_dialog_name_ = *chosen;
    path = *chosen;
  }
  if (!path.endsWith(QLatin1String(kSourceExtension), Qt::CaseInsensitive)) {
    path += QLatin1String(kSourceExtension);
  }

  // Everything is checked and encoded before the file is touched.
  std::size_t dataLines = 0;
  const std::vector<SourceLine> lines = DataSetLines(dataLines);
  QByteArray bytes;
  try {
    bytes = EncodeSourceLines(lines, dataLines);
  } catch (const SourceTextError& error) {
    // A line of the settings has no field to show; its message names it.
    if (static_cast<std::size_t>(error.Index()) < dataLines) FocusSourceText(error.Index());
    throw;
  }
  WriteSourceDataFile(path, bytes);
  RememberDialogFolder(FileKind::DataSet, path);
  data_.SetFilePath(path);
  MarkDataSaved();
  return true;
}

std::vector<SourceLine> DataEntryWindow::DataSetLines(std::size_t& dataLines) {
  const int n = VertexCountIn(vertexCountEdit);
  const SourceTexts& texts = data_.Texts();
  std::vector<SourceLine> lines;
  for (int line = 0; line < kSourceHeaderLines; ++line) {
    lines.push_back(
        {texts.Header[static_cast<std::size_t>(line)], QString::fromUtf8(kHeaderFieldNames[line])});
  }
  for (int row = 1; row <= n; ++row) {
    const QString label = QString::fromStdString(VertexLabel(row, n, data_.Settings().Kind));
    for (int column = 1; column <= kSourceLinesPerRow; ++column) {
      lines.push_back(
          {texts.Cell(row, column), QStringLiteral("строка %1, %2")
                                        .arg(label, QString::fromUtf8(kColumnNames[column - 1]))});
    }
  }
  // The data set's settings follow the data, its points among them; a data set at its
  // defaults and without points writes none.
  DataSetSettings settings = data_.Settings();
  StoreEndPoints(settings);
  settings.Points = data_.DesignPoints();
  dataLines = lines.size();
  for (SourceLine& line : SettingsSourceLines(settings, n)) lines.push_back(std::move(line));
  return lines;
}

void DataEntryWindow::onLoadClicked() {
  // A cancelled dialog loads nothing, also not the file chosen in an earlier run.
  const std::optional<QString> chosen = AskOpenFileName(this, {QStringLiteral("Открыть"),
                                                               DialogFolder(FileKind::DataSet),
                                                               open_dialog_name_,
                                                               QString::fromUtf8(kSourceFilter),
                                                               {}});
  if (!chosen || chosen->isEmpty()) {
    ShowMessage(QString::fromUtf8(kChooseValidPathText));
    return;
  }
  open_dialog_name_ = *chosen;
  RememberDialogFolder(FileKind::DataSet, *chosen);
  LoadSourceFile(*chosen);
}

void DataEntryWindow::LoadSourceFile(const QString& path) {
  // The whole file is read and checked first: on any error the window keeps what it
  // showed.
  std::optional<SourceData> chosen = ReadChosenSourceFile(path);
  if (!chosen) {
    ShowMessage(QString::fromUtf8(kChooseValidPathText));
    return;
  }
  // Asked only when the file would be loaded. Saved first, under whatever name, the
  // file is read again: saved under its own name, it now holds the data just saved.
  bool saved = false;
  if (!ConfirmDataSaved(&saved)) return;
  if (saved) {
    chosen = ReadChosenSourceFile(path);
    if (!chosen) {
      ShowMessage(QString::fromUtf8(kChooseValidPathText));
      return;
    }
  }
  const SourceData& loaded = *chosen;
  TakeDataSet(loaded, QStringLiteral("загрузка файла ") + QFileInfo(path).fileName(), path);
  MarkDataSaved();
}

void DataEntryWindow::TakeDataSet(const SourceData& source, const QString& stepName,
                                  const QString& path, bool takePoints) {
  traverseGrid->CommitEdit();
  // Its texts over the data set's: the rows after its count keep theirs, hidden.
  SourceTexts texts = data_.Texts();
  for (int line = 0; line < kSourceHeaderLines; ++line) {
    texts.Header[static_cast<std::size_t>(line)] =
        QString::fromStdString(source.header[static_cast<std::size_t>(line)]);
  }
  for (int row = 1; row <= source.vertexCount; ++row) {
    for (int column = 1; column <= kSourceLinesPerRow; ++column) {
      texts.SetCell(row, column,
                    QString::fromStdString(source.rows[static_cast<std::size_t>(row) - 1]
                                                      [static_cast<std::size_t>(column) - 1]));
    }
  }
  DataSetSettings settings = source.settings;
  texts.EndPoints = {EndPointText(settings.End, true), EndPointText(settings.End, false),
                     EndPointText(settings.EndOrientation, true),
                     EndPointText(settings.EndOrientation, false)};
  // The data set keeps the points in its list, not among the settings.
  const std::vector<DesignPoint> points = std::exchange(settings.Points, {});
  data_.ClearHistory();
  {
    const DataSet::StepGroup step(data_, stepName);
    data_.SetTexts(texts);
    data_.SetSettings(settings);
    if (takePoints) data_.ReplacePoints(points);
    data_.SetFilePath(path);
  }
  ShowTexts();
}

void DataEntryWindow::StartNewDataSet() {
  traverseGrid->CommitEdit();
  for (ChangeEdit* edit : {converterDegreesEdit, converterDmsEdit}) edit->SetText(QString());
  // Every row the grid can show is emptied, the hidden ones too.
  SourceTexts texts;
  texts.Header[kSourceCountLine] = QStringLiteral("1");
  data_.ClearHistory();
  {
    const DataSet::StepGroup step(data_, QStringLiteral("новый набор данных"));
    data_.SetTexts(texts);
    // A new data set is judged by the class chosen last in the results window.
    DataSetSettings settings;
    settings.ToleranceClass = RememberedToleranceClass();
    data_.SetSettings(settings);
    data_.ReplacePoints({});
    data_.SetFilePath(QString());
  }
  ShowTexts();
  MarkDataSaved();
  fresh_ = true;
}

void DataEntryWindow::RestoreDataSet(const SourceData& source, const QString& dataSetPath) {
  TakeDataSet(source, QStringLiteral("восстановление несохранённых данных"), dataSetPath);
  // Unsaved, as it was when the copy was made; the copy of this program follows.
  MarkDataChanged();
}

void DataEntryWindow::GridPasted(const GridPaste& paste) {
  if (paste_step_open_) {
    paste_step_open_ = false;
    data_.EndStep();
  }
  CheckGridNumbers();
  if (paste.tooLong) {
    ShowMessage(QStringLiteral("В строке %1, столбце %2 вставляемого блока текст длиннее %3 "
                               "знаков: блок не вставлен.")
                    .arg(paste.tooLong->y())
                    .arg(paste.tooLong->x())
                    .arg(kMaxFieldTextLength));
  } else if (paste.pastedRows < paste.blockRows || paste.pastedColumns < paste.blockColumns) {
    ShowMessage(QStringLiteral("Блок не поместился в таблицу: вставлено строк %1 из %2, "
                               "столбцов %3 из %4.")
                    .arg(paste.pastedRows)
                    .arg(paste.blockRows)
                    .arg(paste.pastedColumns)
                    .arg(paste.blockColumns));
  }
}

void DataEntryWindow::OpenFileAtStart(const QString& path) {
  // The user named the file, so the dialogs go on from where it lies, whether or not
  // it could be read.
  RememberDialogFolder(FileKind::DataSet, path);
  LoadSourceFile(path);
}

void DataEntryWindow::showEvent(QShowEvent* event) {
  ShowHistory();
  QWidget::showEvent(event);
}

}  // namespace mirvel
