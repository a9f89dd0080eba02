#include "entry/data_entry_window.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTimer>

#include "core/angles.h"
#include "core/data_set_settings.h"
#include "core/errors.h"
#include "core/number_text.h"
#include "core/traverse_data.h"
#include "core/traverse_store.h"
#include "entry/hand_over.h"
#include "entry/source_data_file.h"
#include "platform/change_edit.h"
#include "platform/file_dialogs.h"
#include "platform/fonts.h"
#include "platform/handler.h"
#include "platform/labels.h"
#include "platform/message_box.h"
#include "platform/number_strings.h"
#include "platform/string_grid.h"
#include "platform/window_placement.h"

namespace mirvel {

TForm2* Form2 = nullptr;

namespace {

// Grid columns: 0 the row labels, 1 ... 3 degrees, minutes, seconds, 4 the distance.
constexpr int kGridColumns = 5;
constexpr int kLabelColumnWidth = 24;
constexpr int kDataColumnWidth = 115;
constexpr int kGridRowHeight = 21;
// The column of the kind of traverse to the right of the designed window.
constexpr int kKindColumnWidth = 190;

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

double NumberIn(ChangeEdit* edit) {
  return Refocusing([edit] { return NumberOf(edit->Text()); }, [edit] { FocusRefused(edit); });
}

int VertexCountIn(ChangeEdit* edit) {
  return Refocusing([edit] { return VertexCountOf(edit->Text()); }, [edit] { FocusRefused(edit); });
}

const char kSaveChangesQuestion[] = "Сохранить изменения исходных данных?";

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

}  // namespace

TForm2::TForm2() {
  Form2 = this;
  setWindowTitle(QStringLiteral("Ввод данных"));

  Label5 = AutoSizedLabel(QStringLiteral("Привязочный угол"), 0, 0, this);
  Label6 = AutoSizedLabel(QStringLiteral("Гр."), 0, 16, this);
  Edit5 = Edit(this, 16, 16, 57, 21);
  Label7 = AutoSizedLabel(QStringLiteral("М."), 0, 48, this);
  Edit6 = Edit(this, 16, 48, 57, 21);
  Label8 = AutoSizedLabel(QStringLiteral("С."), 0, 80, this);
  Edit7 = Edit(this, 16, 80, 57, 21);

  GroupBox1 = GroupBox(QStringLiteral("Пункты привязки"), this, 96, 8, 121, 121);
  Label1 = AutoSizedLabel(QStringLiteral("Xa"), 16, 24, GroupBox1);
  Edit1 = Edit(GroupBox1, 40, 16, 65, 21);
  Label2 = AutoSizedLabel(QStringLiteral("Ya"), 16, 48, GroupBox1);
  Edit2 = Edit(GroupBox1, 40, 40, 65, 21);
  Label3 = AutoSizedLabel(QStringLiteral("Xb"), 16, 72, GroupBox1);
  Edit3 = Edit(GroupBox1, 40, 64, 65, 21);
  Label4 = AutoSizedLabel(QStringLiteral("Yb"), 16, 96, GroupBox1);
  Edit4 = Edit(GroupBox1, 40, 88, 65, 21);

  Label9 =
      AutoSizedLabel(QStringLiteral("Количество вершин хода (включая пункт B):"), 0, 136, this);
  Edit8 = Edit(this, 160, 152, 57, 21);
  Edit8->SetText(QStringLiteral("5"));

  Label10 = WrappedLabel(
      QStringLiteral("Внимание! Дробные части для указания градусов, минут и секунд углов "
                     "игнорируются при обработке данных. Вместо указания, например, 10,5 "
                     "минуты следует указать 10 минут и 30 секунд."),
      224, 48, 303, this);
  QPalette warning = Label10->palette();
  warning.setColor(QPalette::WindowText, QColor(255, 0, 0));
  Label10->setPalette(warning);
  Label11 = WrappedLabel(
      QStringLiteral("Надпись \"+0,5 яч\" в колонке горизонтальных проложений означает, что "
                     "вся колонка на самом деле смещена на половину ячейки вниз, таким "
                     "образом, чтобы, например, проложение №1 являлось проложением "
                     "(расстоянием) для сторон №1 и №2."),
      224, 112, 306, this);

  GroupBox2 = GroupBox(QStringLiteral("Горизонтальные углы и горизонтальные проложения"), this, 0,
                       184, 529, 169);
  StringGrid1 = new StringGrid(kGridColumns, 2, GroupBox2);
  StringGrid1->setGeometry(8, 16, 513, 137);
  StringGrid1->SetDefaultColumnWidth(kDataColumnWidth);
  StringGrid1->SetDefaultRowHeight(kGridRowHeight);

  Button1 = Button(QStringLiteral(">>>ДАЛЕЕ>>>"), this, 376, 360, 153, 25, true);
  Button2 = Button(QStringLiteral("Занести данные 7 варианта"), this, 224, 8, 177, 25, true);

  GroupBox3 = GroupBox(QStringLiteral("Конвертер DEG -> Градусы, минуты, секунды"), this, 112, 352,
                       249, 41);
  Edit9 = Edit(GroupBox3, 8, 16, 73, 21);
  Button3 = Button(QStringLiteral(">>>"), GroupBox3, 88, 16, 41, 17, false);
  Edit10 = Edit(GroupBox3, 136, 16, 81, 21);

  Button4 = Button(QStringLiteral("Занести из файла"), this, 408, 8, 129, 25, true);
  Button5 = Button(QStringLiteral("Сохранить в файле"), this, 0, 360, 105, 25, false);

  // The kind of traverse, to the right of the designed controls: the window grows by
  // this column and none of them moves.
  KindGroup = GroupBox(QStringLiteral("Вид хода"), this, 544, 8, 185, 177);
  KindBox = new QComboBox(KindGroup);
  KindBox->addItems(
      {QStringLiteral("Замкнутый"), QStringLiteral("Разомкнутый"), QStringLiteral("Висячий")});
  KindBox->setGeometry(8, 16, 169, 21);
  AngleSideLabel = AutoSizedLabel(QStringLiteral("Углы"), 8, 48, KindGroup);
  AngleSideBox = new QComboBox(KindGroup);
  AngleSideBox->addItems({QStringLiteral("правые"), QStringLiteral("левые")});
  AngleSideBox->setGeometry(48, 44, 129, 21);
  EndXLabel = AutoSizedLabel(QStringLiteral("Xc"), 16, 80, KindGroup);
  EndXEdit = Edit(KindGroup, 40, 76, 137, 21);
  EndYLabel = AutoSizedLabel(QStringLiteral("Yc"), 16, 104, KindGroup);
  EndYEdit = Edit(KindGroup, 40, 100, 137, 21);
  EndOrientationXLabel = AutoSizedLabel(QStringLiteral("Xd"), 16, 128, KindGroup);
  EndOrientationXEdit = Edit(KindGroup, 40, 124, 137, 21);
  EndOrientationYLabel = AutoSizedLabel(QStringLiteral("Yd"), 16, 152, KindGroup);
  EndOrientationYEdit = Edit(KindGroup, 40, 148, 137, 21);

  // The tab order follows the layout as the data are read off a field book: the tie
  // angle down its column, the tie-in points A and B, the count, the grid, then the
  // buttons and the converter; last the kind of traverse and its closing points.
  const std::vector<QWidget*> tabOrder = {
      Edit5,   Edit6,   Edit7,   Edit1,        Edit2,    Edit3,        Edit4,    Edit8,
      StringGrid1, Button1, Button2, Edit9,    Button3,  Edit10,       Button4,  Button5,
      KindBox, AngleSideBox, EndXEdit, EndYEdit, EndOrientationXEdit, EndOrientationYEdit};
  for (std::size_t i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

  PlaceDesignedWindow(this, ClientSizeOfOuter(QSize(550 + kKindColumnWidth, 430)));

  Edit8->SetOnExit([this] {
    if (!edit8_exit_done_) Edit8Exit();
  });
  Edit8->SetOnKeyPress([this](QChar& key) { Edit8KeyPress(key); });
  Edit9->SetOnKeyPress([this](QChar& key) { Edit9KeyPress(key); });
  // The texts of the data set; the converter's two fields are no part of it.
  for (ChangeEdit* edit : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, EndXEdit,
                           EndYEdit, EndOrientationXEdit, EndOrientationYEdit}) {
    edit->SetOnChange([this] { MarkDataChanged(); });
  }
  // Only a choice of the user's (activated): the program sets them with ShowKindSettings.
  ConnectHandler(KindBox, &QComboBox::activated, this, [this](auto&&...) { KindChosen(); });
  ConnectHandler(AngleSideBox, &QComboBox::activated, this, [this](auto&&...) { KindChosen(); });
  StringGrid1->SetMaxCellLength(kMaxFieldTextLength);
  StringGrid1->SetOnUserEdit([this] { MarkDataChanged(); });
  StringGrid1->SetOnPaste([this](const GridPaste& paste) { GridPasted(paste); });
  ConnectHandler(Button1, &QPushButton::clicked, this, [this](auto&&...) { Button1Click(); });
  ConnectHandler(Button2, &QPushButton::clicked, this, [this](auto&&...) { Button2Click(); });
  ConnectHandler(Button3, &QPushButton::clicked, this, [this](auto&&...) { Button3Click(); });
  ConnectHandler(Button4, &QPushButton::clicked, this, [this](auto&&...) { Button4Click(); });
  ConnectHandler(Button5, &QPushButton::clicked, this, [this](auto&&...) { Button5Click(); });

  recovery_timer_ = new QTimer(this);
  recovery_timer_->setSingleShot(true);
  recovery_timer_->setInterval(kRecoveryCopyDelay);
  connect(recovery_timer_, &QTimer::timeout, this, [this] { WriteRecoveryCopy(); });

  RunHandler([this] { FormCreate(); });
  MarkDataSaved();  // the empty window has nothing to lose
}

void TForm2::MarkDataChanged() {
  data_changed_ = true;
  // Not restarted by later changes: steady typing still reaches the copy.
  if (!recovery_timer_->isActive()) recovery_timer_->start();
}

void TForm2::MarkDataSaved() {
  data_changed_ = false;
  recovery_timer_->stop();
  recovery_.Remove();
}

void TForm2::WriteRecoveryCopy() {
  if (!data_changed_) return;
  // Run by the timer, with no handler around it: a copy that cannot be made (a count
  // that is no count yet, a full disk) is tried again at the next change, without a
  // message at every key.
  try {
    std::size_t dataLines = 0;
    const std::vector<SourceLine> lines = DataSetLines(dataLines);
    recovery_.Write(EncodeRecoveryLines(lines, dataLines), data_set_path_);
  } catch (...) {
  }
}

void TForm2::FormCreate() {
  StringGrid1->SetColumnWidth(0, kLabelColumnWidth);
  SizeGridToCount(VertexCountOf(Edit8->Text()));
  StringGrid1->SetCell(0, 0, QStringLiteral("№"));
  StringGrid1->SetCell(1, 0, QStringLiteral("Градусы"));
  StringGrid1->SetCell(2, 0, QStringLiteral("Минуты"));
  StringGrid1->SetCell(3, 0, QStringLiteral("Секунды"));
  StringGrid1->SetCell(4, 0, QStringLiteral("Проложения (+0,5 яч.)"));
  LabelRows();
  ShowKindSettings();
}

void TForm2::KindChosen() {
  Store.Settings.Kind = static_cast<TraverseKind>(KindBox->currentIndex());
  Store.Settings.Angles = static_cast<AngleSide>(AngleSideBox->currentIndex());
  MarkDataChanged();
  ShowKindSettings();
  LabelRows();
}

void TForm2::ShowKindSettings() {
  const DataSetSettings& settings = Store.Settings;
  KindBox->setCurrentIndex(static_cast<int>(settings.Kind));
  AngleSideBox->setCurrentIndex(static_cast<int>(settings.Angles));
  const bool linked = settings.Kind == TraverseKind::Linked;
  for (QWidget* widget : std::initializer_list<QWidget*>{
           EndXLabel, EndXEdit, EndYLabel, EndYEdit, EndOrientationXLabel, EndOrientationXEdit,
           EndOrientationYLabel, EndOrientationYEdit}) {
    widget->setVisible(linked);
  }
}

void TForm2::StoreEndPoints(DataSetSettings& settings) {
  if (settings.Kind != TraverseKind::Linked) return;
  const auto number = [](ChangeEdit* edit) {
    return Refocusing([edit] { return NumberOf(CompletedText(edit->Text())); },
                      [edit] { FocusRefused(edit); });
  };
  settings.End = GroundPoint{number(EndXEdit), number(EndYEdit)};
  settings.EndOrientation = GroundPoint{number(EndOrientationXEdit), number(EndOrientationYEdit)};
}

namespace {

// The text of a known point's coordinate in its field: as the file wrote it, or empty.
void ShowEndPoint(ChangeEdit* xEdit, ChangeEdit* yEdit, const std::optional<GroundPoint>& point) {
  xEdit->SetText(point ? QString::fromStdString(NumberText(point->X)) : QString());
  yEdit->SetText(point ? QString::fromStdString(NumberText(point->Y)) : QString());
}

}  // namespace

void SizeGridToCount(int n) { Form2->StringGrid1->SetRowCount(n < 1 ? 1 : n + 1); }

void LabelRows() {
  StringGrid* grid = Form2->StringGrid1;
  const int rows = grid->RowCount();
  for (int i = 1; i < rows; ++i) {
    // The last row is B (closed) or C (linked), whatever the count in Edit8 says.
    grid->SetCell(0, i, QString::fromStdString(VertexLabel(i, rows - 1, Store.Settings.Kind)));
  }
}

void TForm2::Edit8Exit() {
  // A count outside 1 ... 24 is refused like a text that is no whole number: the grid
  // keeps its size and labels.
  SizeGridToCount(VertexCountOf(Edit8->Text()));
  LabelRows();
}

void TForm2::Edit8KeyPress(QChar& key) {
  if (key != QChar(13)) return;
  key = QChar();  // Enter puts nothing into the edit
  // Leaving the edit for the grid runs the exit handler. It runs here, inside this
  // handler, so that its error ends this one and the focus stays in the edit; the
  // focus change itself then must not run it a second time.
  Edit8Exit();
  edit8_exit_done_ = true;
  StringGrid1->setFocus(Qt::TabFocusReason);
  edit8_exit_done_ = false;
}

void TForm2::Edit9KeyPress(QChar& key) {
  if (key != QChar(13)) return;
  key = QChar();  // Enter puts nothing into the edit: it runs the conversion
  Button3Click();
}

void TForm2::Button3Click() {
  if (Edit9->Text().isEmpty()) return;
  const double degrees = NumberIn(Edit9);
  Edit10->SetText(QString::fromStdString(DmsToText(DegreesToDms(degrees))));
}

void CompleteInput() {
  Store.VertexCount = 0;
  TForm2* form = Form2;
  for (ChangeEdit* edit : {form->Edit1, form->Edit2, form->Edit3, form->Edit4, form->Edit5,
                           form->Edit6, form->Edit7, form->Edit8}) {
    if (edit->Text().isEmpty()) edit->SetText(CompletedText(edit->Text()));
  }
  StringGrid* grid = form->StringGrid1;
  for (int row = 1; row < grid->RowCount(); ++row) {
    for (int column = 1; column < kGridColumns; ++column) {
      if (grid->Cell(column, row).isEmpty()) grid->SetCell(column, row, CompletedText(QString()));
    }
  }
}

void StoreInput() {
  TForm2* form = Form2;
  const std::array<QString, kSourceHeaderLines> header = {
      form->Edit5->Text(), form->Edit6->Text(), form->Edit7->Text(), form->Edit1->Text(),
      form->Edit2->Text(), form->Edit3->Text(), form->Edit4->Text(), form->Edit8->Text()};
  const StringGrid* grid = form->StringGrid1;
  try {
    StoreTexts(
        header, [grid](int row, int column) { return grid->Cell(column, row); }, Store);
  } catch (const SourceTextError& error) {
    form->FocusSourceText(error.Index());
    throw;
  }
  form->StoreEndPoints(Store.Settings);
}

void TForm2::Button1Click() {
  // The zeros of empty fields mean what the empty fields meant: no change to save.
  const bool changed = data_changed_;
  CompleteInput();
  data_changed_ = changed;
  StoreInput();
  StoreSourcePath = data_set_path_.toStdString();
  hide();
  if (HandOver) HandOver();
}

void TForm2::Button2Click() {
  if (!ConfirmDataSaved()) return;
  Edit1->SetText(QStringLiteral("9593,15"));
  Edit2->SetText(QStringLiteral("8729,04"));
  Edit3->SetText(QStringLiteral("9619,14"));
  Edit4->SetText(QStringLiteral("9076,78"));
  Edit5->SetText(QStringLiteral("147"));
  Edit6->SetText(QStringLiteral("13"));
  Edit7->SetText(QStringLiteral("0"));
  for (std::size_t i = 0; i < kSampleRows.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    StringGrid1->SetCell(1, row, QString::fromUtf8(kSampleRows[i].degrees));
    StringGrid1->SetCell(2, row, QString::fromUtf8(kSampleRows[i].minutes));
    StringGrid1->SetCell(3, row, QString::fromUtf8(kSampleRows[i].seconds));
    StringGrid1->SetCell(4, row, QString::fromUtf8(kSampleRows[i].distance));
  }
  Edit8->SetText(QStringLiteral("5"));
  SizeGridToCount(VertexCountOf(Edit8->Text()));
  LabelRows();
  // Another data set: its settings are the defaults.
  Store.Settings = DataSetSettings{};
  ShowEndPoint(EndXEdit, EndYEdit, std::nullopt);
  ShowEndPoint(EndOrientationXEdit, EndOrientationYEdit, std::nullopt);
  ShowKindSettings();
  LabelRows();
  data_set_path_.clear();  // the sample comes from no file
  MarkDataSaved();
}

bool TForm2::ConfirmDataSaved(bool* saved) {
  StringGrid1->CommitEdit();  // a cell being typed into counts as typed
  if (!data_changed_) return true;
  switch (AskYesNoCancel(QString::fromUtf8(kSaveChangesQuestion))) {
    case Answer::Yes:
      if (!SaveDataSet()) return false;
      if (saved) *saved = true;
      return true;
    case Answer::No:
      return true;
    case Answer::Cancel:
      break;
  }
  return false;
}

void TForm2::FocusSourceText(int index) {
  if (index < kSourceHeaderLines) {
    ChangeEdit* const fields[kSourceHeaderLines] = {Edit5, Edit6, Edit7, Edit1,
                                                    Edit2, Edit3, Edit4, Edit8};
    FocusRefused(fields[index]);
  } else {
    StringGrid1->FocusCell(1 + (index - kSourceHeaderLines) % kSourceLinesPerRow,
                           1 + (index - kSourceHeaderLines) / kSourceLinesPerRow);
  }
}

void TForm2::Button5Click() { SaveDataSet(); }

bool TForm2::SaveDataSet() {
  StringGrid1->CommitEdit();
  const std::optional<QString> chosen = AskSaveFileName(
      this, {QStringLiteral("Сохранить как"), DialogFolder(FileKind::DataSet), save_dialog_name_,
             QString::fromUtf8(kSourceFilter), QString::fromUtf8(kSourceExtension)});
  if (!chosen || chosen->isEmpty()) {
    ShowMessage(QString::fromUtf8(kChooseValidPathText));
    return false;
  }
  save_dialog_name_ = *chosen;
  QString path = *chosen;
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
  data_set_path_ = path;
  MarkDataSaved();
  return true;
}

std::vector<SourceLine> TForm2::DataSetLines(std::size_t& dataLines) {
  const int n = VertexCountIn(Edit8);
  std::vector<SourceLine> lines = {
      {Edit5->Text(), QStringLiteral("Привязочный угол, градусы")},
      {Edit6->Text(), QStringLiteral("Привязочный угол, минуты")},
      {Edit7->Text(), QStringLiteral("Привязочный угол, секунды")},
      {Edit1->Text(), QStringLiteral("Xa")},
      {Edit2->Text(), QStringLiteral("Ya")},
      {Edit3->Text(), QStringLiteral("Xb")},
      {Edit4->Text(), QStringLiteral("Yb")},
      {Edit8->Text(), QStringLiteral("Количество вершин хода")},
  };
  for (int row = 1; row <= n; ++row) {
    const QString label = QString::fromStdString(VertexLabel(row, n, Store.Settings.Kind));
    for (int column = 1; column <= kSourceLinesPerRow; ++column) {
      lines.push_back({StringGrid1->Cell(column, row),
                       QStringLiteral("строка %1, %2")
                           .arg(label, QString::fromUtf8(kColumnNames[column - 1]))});
    }
  }
  // The data set's settings follow the data, its points among them; a data set at its
  // defaults and without points writes none.
  DataSetSettings settings = Store.Settings;
  StoreEndPoints(settings);
  if (CurrentPoints) settings.Points = CurrentPoints();
  dataLines = lines.size();
  for (SourceLine& line : SettingsSourceLines(settings)) lines.push_back(std::move(line));
  return lines;
}

void TForm2::Button4Click() {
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

void TForm2::LoadSourceFile(const QString& path) {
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
  ShowSourceData(loaded);
  data_set_path_ = path;
  MarkDataSaved();
  if (const QString text = MissingLinesMessage(loaded); !text.isEmpty()) ShowMessage(text);
  if (const QString text = UnreadPointsMessage(loaded); !text.isEmpty()) ShowMessage(text);
}

void TForm2::ShowSourceData(const SourceData& source) {
  ChangeEdit* const fields[kSourceHeaderLines] = {Edit5, Edit6, Edit7, Edit1,
                                                  Edit2, Edit3, Edit4, Edit8};
  for (int line = 0; line < kSourceHeaderLines; ++line) {
    fields[line]->SetText(QString::fromStdString(source.header[line]));
  }
  SizeGridToCount(source.vertexCount);
  for (int row = 1; row <= source.vertexCount; ++row) {
    for (int column = 1; column <= kSourceLinesPerRow; ++column) {
      StringGrid1->SetCell(column, row, QString::fromStdString(source.rows[row - 1][column - 1]));
    }
  }
  Store.Settings = source.settings;
  ShowEndPoint(EndXEdit, EndYEdit, Store.Settings.End);
  ShowEndPoint(EndOrientationXEdit, EndOrientationYEdit, Store.Settings.EndOrientation);
  ShowKindSettings();
  LabelRows();
  // Another data set: its points replace those of the one before, in the plan window
  // that keeps them.
  if (PointsLoaded) PointsLoaded(std::exchange(Store.Settings.Points, {}));
}

void TForm2::RestoreDataSet(const SourceData& source, const QString& dataSetPath) {
  ShowSourceData(source);
  data_set_path_ = dataSetPath;
  // Unsaved, as it was when the copy was made; the copy of this program follows.
  MarkDataChanged();
}

void TForm2::GridPasted(const GridPaste& paste) {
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

void TForm2::OpenFileAtStart(const QString& path) {
  // The user named the file, so the dialogs go on from where it lies, whether or not
  // it could be read.
  RememberDialogFolder(FileKind::DataSet, path);
  LoadSourceFile(path);
}

}  // namespace mirvel
