#pragma once
// The data-entry window: the tie angle at B, the tie-in points A and B, the vertex
// count, and for every vertex the measured angle and the distance of the side leaving
// it. It shows the data set's typed texts (DataSet::Texts) and writes each change the
// user makes into them; an undo or redo of the data set's history shows them anew.
// ">>>ДАЛЕЕ>>>" turns the texts into the data set's traverse store and goes on to the
// results.

#include <array>
#include <functional>
#include <vector>

#include <QString>
#include <QWidget>

#include "core/data_set_settings.h"
#include "core/design_points.h"
#include "dataset/data_set.h"
#include "dataset/recovery_copy.h"
#include "dataset/source_texts.h"

class QChar;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QShowEvent;
class QTimer;

namespace mirvel {

class ChangeEdit;
class FieldMessages;
class StringGrid;
struct GridPaste;
struct SourceData;
struct SourceLine;

// How long after a change the recovery copy is written, milliseconds: a crash costs at
// most the typing of this last moment, and typing at speed writes the copy once per
// interval, not at every key.
inline constexpr int kRecoveryCopyDelay = 1000;

class DataEntryWindow : public QWidget {
  Q_OBJECT

 public:
  // Shows and edits the data set, which outlives the window.
  explicit DataEntryWindow(DataSet& data);
  ~DataEntryWindow() override;

  // Tie angle at B: degrees, minutes, seconds.
  QLabel* tieAngleLabel;
  QLabel* tieDegreesLabel;
  ChangeEdit* tieDegreesEdit;
  QLabel* tieMinutesLabel;
  ChangeEdit* tieMinutesEdit;
  QLabel* tieSecondsLabel;
  ChangeEdit* tieSecondsEdit;
  // Tie-in points: Xa, Ya, Xb, Yb.
  QGroupBox* tiePointsBox;
  QLabel* pointAXLabel;
  ChangeEdit* pointAXEdit;
  QLabel* pointAYLabel;
  ChangeEdit* pointAYEdit;
  QLabel* pointBXLabel;
  ChangeEdit* pointBXEdit;
  QLabel* pointBYLabel;
  ChangeEdit* pointBYEdit;
  // Vertex count N, B included.
  QLabel* vertexCountLabel;
  ChangeEdit* vertexCountEdit;
  QLabel* fractionWarningLabel;  // the red warning about fractions
  QLabel* halfCellNoteLabel;     // what "+0,5 яч" means
  // Angles and distances: row 0 titles, column 0 labels, rows 1 ... N the vertices.
  QGroupBox* traverseBox;
  StringGrid* traverseGrid;
  QPushButton* nextButton;    // ">>>ДАЛЕЕ>>>"
  QPushButton* sampleButton;  // the built-in sample
  // Degree converter: decimal degrees in converterDegreesEdit, the angle text in converterDmsEdit.
  QGroupBox* converterBox;
  ChangeEdit* converterDegreesEdit;
  QPushButton* convertButton;
  ChangeEdit* converterDmsEdit;
  QPushButton* loadButton;  // load a ".thv" file
  QPushButton* saveButton;  // save a ".thv" file
  // The kind of traverse and the side its angles were measured on, and the known
  // points C and D of a linked traverse (shown only for one), to the right of the rest.
  QGroupBox* kindBox;
  QComboBox* kindCombo;  // "Замкнутый", "Разомкнутый", "Висячий"
  QLabel* angleSideLabel;
  QComboBox* angleSideCombo;  // "правые", "левые"
  QLabel* pointCXLabel;
  ChangeEdit* pointCXEdit;
  QLabel* pointCYLabel;
  ChangeEdit* pointCYEdit;
  QLabel* pointDXLabel;
  ChangeEdit* pointDXEdit;
  QLabel* pointDYLabel;
  ChangeEdit* pointDYEdit;
  // Below the rest: the data set's history, "Отменить: <step>" and "Повторить: <step>"
  // (also Ctrl+Z, and Ctrl+Shift+Z or Ctrl+Y, wherever the focus is in the window).
  QPushButton* undoButton;
  QPushButton* redoButton;

  // A cell of the grid that holds a text that is no number, typed or pasted: outlined
  // in red at once, with the message in a line below the kind of traverse. The
  // hand-over still refuses it with its box.
  FieldMessages* fieldMessages = nullptr;
  // Every visible cell checked: those that hold no number marked, the others cleared.
  void CheckGridNumbers();

  void onCreate();
  void onVertexCountExit();
  void onVertexCountKeyPress(QChar& key);
  void onConverterKeyPress(QChar& key);
  void onNextClicked();
  void onSampleClicked();
  void onConvertClicked();
  void onLoadClicked();
  void onSaveClicked();
  // Undo and redo of the data set's history; a cell being typed into is committed
  // first (its text is the step undone).
  void onUndoClicked();
  void onRedoClicked();
  // The user chose a kind or an angle side: the data set's settings follow, the grid's
  // last row is labelled for the kind, C's and D's fields shown for a linked traverse.
  void onKindChosen();
  // The selectors and C's and D's fields show the store's settings (after loading a
  // file or the sample).
  void ShowKindSettings();
  // C and D from their fields into the settings, converted as every field is (empty
  // means 0); only for a linked traverse. Raises the conversion error with the field
  // focused.
  void StoreEndPoints(DataSetSettings& settings);

  // "Занести из файла" after its dialog: the same checks and messages for a file named
  // in any other way. A missing file gives the plain message; errors are raised.
  void LoadSourceFile(const QString& path);
  // A file named on the command line: loaded as above, and the file dialogs start in
  // its folder from now on.
  void OpenFileAtStart(const QString& path);

  // Whether the data set changed since it was last saved, loaded from a file or filled
  // with the sample: a field or cell typed into or pasted, the count changed, and what
  // other windows change of it (its points, its rule).
  bool DataChanged() const { return data_.Modified(); }
  // Also starts the recovery copy's wait (whoever marks the data set): the copy is
  // written kRecoveryCopyDelay after the change, with every change made by then.
  void MarkDataChanged();
  // Before the data set is replaced or the program ends: when it changed, asks
  // "Сохранить изменения исходных данных?". Да saves it and is true only if the file
  // was written; Нет is true; Отмена is false and changes nothing. True at once when
  // nothing changed. An error of the save ends the running handler. saved, if given,
  // is set when the data set was saved.
  bool ConfirmDataSaved(bool* saved = nullptr);
  // The save of "Сохранить в файле" (askName) and of Ctrl+S or Да to the question
  // (not askName: into the data set's own file without a dialog, when it has one).
  // True once the file is written, false when no file was chosen (after the message
  // saying so).
  bool SaveDataSet(bool askName = true);
  // "Новый набор данных", once the user has settled the unsaved changes: every field
  // empty, one row in the grid, all cells empty, the settings at their defaults, no
  // design points, no file. Nothing is left to save.
  void StartNewDataSet();
  // Whether the window still holds the empty data set it was made with or that
  // StartNewDataSet left: nothing typed, loaded or filled in since.
  bool IsFresh() const { return fresh_; }
  // The file the data set was read from or last saved to; empty for none.
  const QString& DataSetPath() const { return data_.FilePath(); }
  // Shows a refused text where it stands: the field or cell of the file line with
  // that index (from 0) gets the focus with its text selected.
  void FocusSourceText(int index);

  // The hand-over's last step, once the texts are in the store and this window is
  // hidden: the results window shown and its computation pass run. Set by the
  // application, which knows both windows; an error raised in it ends the hand-over.
  std::function<void()> HandOver;
  // A data set read back from a recovery copy: shown as a loaded file is, its points
  // in the data set's list, but as unsaved changes of the file it came from
  // (dataSetPath, empty for none).
  void RestoreDataSet(const SourceData& source, const QString& dataSetPath);
  // Writes the recovery copy now, if there are unsaved changes or a cell open for
  // editing shows text not yet in it (the wait's end); removes it when neither.
  void WriteRecoveryCopy();
  const RecoveryCopy& Recovery() const { return recovery_; }

  // Sizes the grid to n vertex rows (the title row always stays) and labels the rows:
  // 1, 2, ... and "B" for the last one. Rows cut off keep their texts.
  void SizeGridToCount(int n);
  void LabelRows();

  // ">>>ДАЛЕЕ>>>", first step: "0" into every empty field and visible grid cell, and a
  // vertex count of 0 in the store until the texts are converted.
  void CompleteInput();
  // Second step: the window's texts into the store, in order; stops at the first text
  // that does not convert, with what was converted before kept.
  void StoreInput();

 protected:
  // The history's buttons brought up to date, as a hidden window does not follow them.
  void showEvent(QShowEvent* event) override;

 private:
  // The controls made in groups, in the order they were laid out; the tab order, the
  // message line.
  void BuildTieAngle();
  void BuildTiePointsBox();
  void BuildVertexCount();
  void BuildNotes();
  void BuildTraverseBox();
  void BuildCommands();
  void BuildConverterBox();
  void BuildKindBox();
  void SetKeyboardOrder();
  void BuildMessageLine();
  // The handlers of the fields, of the grid and of the commands and keys; the data
  // set's changes followed (the title, the recovery copy, undo and redo).
  void ConnectFields();
  void ConnectGrid();
  void ConnectCommands();
  void FollowDataSet();

  // Nothing left to lose: the recovery copy goes too.
  void MarkDataSaved();
  // "Ввод данных — участок7.thv*": the window's own title, the data set's file name,
  // and a mark while there are unsaved changes.
  void ShowTitle();
  // The lines of the source-data file for the data set's texts, then the settings'
  // lines; dataLines receives how many of them are the data's.
  std::vector<SourceLine> DataSetLines(std::size_t& dataLines);
  // Another data set (a file read, the sample, a new one, a recovery copy): the history
  // starts afresh with it as its first step, of that name; its texts, settings and
  // (with takePoints) points replace the data set's, and its file is path. The window
  // shows it.
  void TakeDataSet(const SourceData& source, const QString& stepName, const QString& path,
                   bool takePoints = true);
  // The fields and the grid show the data set's texts, the selectors its settings, the
  // title its file and mark; the texts shown are not written back.
  void ShowTexts();
  // Only the texts of the fields and the cells.
  void ShowTextValues();
  // The buttons of the history: enabled when there is a step, with its name.
  void ShowHistory();
  // The field of header line i (file order), and C's and D's fields.
  std::array<ChangeEdit*, kSourceHeaderLines> HeaderEdits() const;
  std::array<ChangeEdit*, kEndPointFields> EndPointEdits() const;
  // The message after a paste into the grid that did not go in whole.
  void GridPasted(const GridPaste& paste);

  DataSet& data_;
  int follower_ = 0;
  bool fresh_ = true;
  RecoveryCopy recovery_;
  QTimer* recovery_timer_ = nullptr;
  // The file names of the last completed run of each dialog, offered the next time.
  QString open_dialog_name_;
  QString save_dialog_name_;
  // Set while the window shows the data set's texts: the change handlers then write
  // nothing back.
  bool showing_ = false;
  // A paste's step is open from its start to its end.
  bool paste_step_open_ = false;
  // Set while Enter moves the focus on after onVertexCountExit has already run for it.
  bool vertex_count_exit_done_ = false;
};

}  // namespace mirvel
