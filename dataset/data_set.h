#pragma once
// One data set, the document the windows show: the texts typed for its data (the
// fields and the grid, kept as typed: SourceTexts), the traverse store (the numbers
// handed over from those texts, the data set's settings among them, and the computed
// part the adjustment writes), the design points with their names, the file the data
// set came from, whether it changed since it was last saved or loaded, its undo
// history, and the results of its last computation pass. The application owns one and
// hands it to every window.
//
// A change the user makes goes through one of the edit methods below (the texts, the
// settings, the points); each tells the followers once (Change::Edited) and is recorded
// in the history as one step, named for the user ("ввод в поле «Xa»"). Writing the
// computed part of the store or the pass is no edit of the data set: the hand-over and
// the computation pass do it through Store() and Pass(), and it is not recorded.
//
// The history (see "Undo and redo" below) keeps, for each step, the data set's editable
// content before and after it: the texts, the settings, the points and the file's
// path, each part shared between the steps that did not change it, so that a step that
// changes one cell holds no copy of 300 points. Undo puts "before" back, redo "after".
//
// The windows that show the data set follow its changes through Follow(). A follower
// is called directly, with no Qt frame between the change and it: an error it raises
// ends the handler that made the change (or the undo), as any step of that handler
// would.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "core/adjustment.h"
#include "core/data_set_settings.h"
#include "core/design_points.h"
#include "core/least_squares.h"
#include "core/traverse_store.h"
#include "dataset/source_texts.h"

class QUndoStack;

namespace mirvel {

// The user may place at most this many points on the plan.
inline constexpr std::int32_t kMaxPlanPoints = kMaxDesignPoints;

// What the latest computation pass left: its sums and misclosures, how far it got, and
// the rule it shared the linear misclosure by (a file loaded since may bring another).
struct ComputationPassState {
  AdjustmentResults Results;
  // The pass got as far as the sheet values and the summary.
  bool SheetValuesWritten = false;
  // Results hold a completed pass that the verdicts may judge.
  bool Completed = false;
  LinearMisclosureRule Rule = kDefaultLinearMisclosureRule;
};

// The most steps the history keeps; the oldest go beyond it.
inline constexpr int kUndoLimit = 1000;

class DataSet {
 public:
  // What a follower is told.
  enum class Change {
    Edited,          // a change made through one of the edit methods below
    PointsReplaced,  // the point list replaced as a whole (after Edited, or Restored)
    Modified,        // the data set differs from its file: after each recorded step
                     // that leaves it so, and after an undo or redo that does
    Restored,        // an undo or redo put a whole content back: show it all anew
    History,         // the history changed: what can be undone or redone, its names
    // Another data set took this one's place: its settings replaced as a whole (a file
    // loaded, the sample, a new data set, a recovery copy), after Edited.
    Replaced,
  };
  using Follower = std::function<void(Change)>;

  DataSet();
  ~DataSet();
  DataSet(const DataSet&) = delete;
  DataSet& operator=(const DataSet&) = delete;

  // Adds a follower; the number returned takes it off again. A window follows the data
  // set from its creation to its destruction.
  int Follow(Follower follower);
  void Unfollow(int id);

  // ---- The typed texts ----
  const SourceTexts& Texts() const { return *texts_; }
  // A field, a grid cell (row 1 ..., column 1 ... 4: degrees, minutes, seconds,
  // distance) or a coordinate of C or D typed into. Consecutive edits of one field (a
  // text typed key by key) make one step until EndTyping(); a cell's edits are a step
  // each (the grid hands over a cell's text once, when its edit is committed).
  // Nothing happens for a text the place already holds.
  void SetFieldText(HeaderField field, const QString& text);
  void SetCellText(int row, int column, const QString& text);
  void SetEndPointText(EndPointField field, const QString& text);
  // Every text replaced (a file loaded, the sample, a new data set).
  void SetTexts(const SourceTexts& texts);
  // The texts replaced with no step and no mark: the zeros the hand-over fills empty
  // texts with mean what the empty texts meant, and a text the program puts into a cell
  // is no edit of the user's.
  void SetTextsQuietly(const SourceTexts& texts);

  // ---- The settings ----
  // The traverse store. The data entry's hand-over writes its input part, the
  // adjustment its computed part; the sheet, the plan and the exports read it.
  const TraverseStore& Store() const { return store_; }
  TraverseStore& Store() { return store_; }

  // The data set's own settings (the kind of traverse, the angle side, the rule, C and
  // D, the deviations) as the store keeps them. Its list of points is always empty: the
  // data set keeps them in its own list (Points()).
  const DataSetSettings& Settings() const { return store_.Settings; }
  // A data set's settings replaced as a whole (a file loaded, the sample); their points
  // are not taken. Announced also as Change::Replaced.
  void SetSettings(const DataSetSettings& settings);
  // The user chose a kind of traverse or an angle side.
  void SetKind(TraverseKind kind, AngleSide angles);
  // The user chose the rule that shares out the linear misclosure.
  void SetDistribution(LinearMisclosureRule rule);
  // The tolerance class the data set is judged by (one of kToleranceClasses): a step
  // "допуск 1/3000".
  void SetToleranceClass(int toleranceClass);

  // ---- The file ----
  // The file the data set was read from or last saved to (as the user chose it), empty
  // for none. Setting it is no step of its own: a save changes it without an edit. A
  // step that changed it (a load inside its group) puts it back on undo and redo.
  const QString& FilePath() const { return file_path_; }
  void SetFilePath(const QString& path) { file_path_ = path; }
  // The file the store's numbers were handed over from, as the user chose it (a UTF-8
  // path); empty for a data set typed in or taken from the sample. Set with the data at
  // the hand-over; exported files and pages are named after it.
  const std::string& StorePath() const { return store_path_; }
  void SetStorePath(std::string path) { store_path_ = std::move(path); }

  // ---- The design points ----
  // 1 ... PointCount() in the order they were placed (a point's number is its place);
  // an empty name shows the point by its number.
  std::int32_t PointCount() const { return point_count_; }
  const GroundPoint& Point(std::int32_t p) const { return points_[p]; }
  const QString& PointName(std::int32_t p) const { return point_names_[p]; }
  // Points 1 ... PointCount(), and their names, as contiguous lists.
  std::span<const GroundPoint> Points() const {
    return {points_.data() + 1, static_cast<std::size_t>(point_count_)};
  }
  std::span<const QString> PointNames() const {
    return {point_names_.data() + 1, static_cast<std::size_t>(point_count_)};
  }
  // How point p is shown on the plan: its name, or its number when it has none.
  QString PointLabel(std::int32_t p) const;
  // Every point as the file keeps it, in order.
  std::vector<DesignPoint> DesignPoints() const;

  // Changes of the point list that keep the names with their points and the places
  // after the last point empty. Each is a step ("новая точка 5", "удаление точки 5",
  // ...); a group makes one of many (a drag, an import).
  // Puts a point in as number `at` (1 ... PointCount() + 1); the later ones move up.
  void InsertPoint(std::int32_t at, const GroundPoint& point, const QString& name);
  // Takes point p (1 ... PointCount()) out; the later ones move down.
  void RemovePoint(std::int32_t p);
  // Moves point `from` to number `to` (both 1 ... PointCount()); those between shift.
  void MovePoint(std::int32_t from, std::int32_t to);
  // Point p's ground coordinates and its name. Consecutive edits of the same point's
  // coordinates, or of its name, make one step until EndTyping().
  void SetPointX(std::int32_t p, double x);
  void SetPointY(std::int32_t p, double y);
  void RenamePoint(std::int32_t p, const QString& name);
  // The list replaced as a whole (a data set loaded, every point deleted); at most
  // kMaxPlanPoints are taken. Announced also as Change::PointsReplaced.
  void ReplacePoints(const std::vector<DesignPoint>& points);

  // ---- Undo and redo ----
  // One step of many edits: every edit between BeginStep and the matching EndStep is
  // recorded as one step of that name (a paste of a block, a file loaded, a point
  // dragged from press to release). Groups nest; the outermost names the step. A group
  // in which nothing changed records nothing. Followers are told of each edit as it is
  // made, and of the step (Modified, History) at its end.
  void BeginStep(const QString& name);
  void EndStep();
  // The same as a scope: the step ends with the object, also when an error leaves it
  // (what was changed until then is undone as one).
  class StepGroup {
   public:
    StepGroup(DataSet& data, const QString& name) : data_(data) { data_.BeginStep(name); }
    ~StepGroup() { data_.EndStep(); }
    StepGroup(const StepGroup&) = delete;
    StepGroup& operator=(const StepGroup&) = delete;

   private:
    DataSet& data_;
  };
  // The user left the field being typed into: its next edit starts a new step.
  void EndTyping();
  // The typing going on was refused (a vertex count out of range): its step is taken
  // back as if it had never been typed, the field's text as it was before, and nothing
  // is left to redo. Nothing happens when the last step is no typing still going on.
  void TakeBackTyping();

  bool CanUndo() const;
  bool CanRedo() const;
  // The name of the step an undo or a redo would take back or do again, lower case
  // ("ввод в поле «Xa»"); empty when there is none.
  QString UndoText() const;
  QString RedoText() const;
  // Puts back the content before the last step (after the next one). Tells the
  // followers Restored, then PointsReplaced when the point list changed, Modified when
  // the data set differs from its file, and History. Nothing when there is nothing to
  // undo (redo).
  void Undo();
  void Redo();
  // Forgets every step (another data set is loaded, a new one started): what follows
  // is the first step, the file read or the new data set, which can be undone in turn.
  void ClearHistory();
  // The steps for the tests and the benchmarks; the windows use the methods above.
  const QUndoStack& History() const { return *history_; }

  // ---- The unsaved-changes mark ----
  // Whether the data set changed since it was last saved, loaded from a file or filled
  // with the sample: whether the history stands elsewhere than at that point. Undoing
  // back to it clears the mark.
  bool Modified() const;
  // Announces Change::Modified when the data set is modified (the steps announce it
  // themselves; kept for the callers that mark after an edit).
  void MarkModified();
  // The data set as it stands is saved (or loaded, or is the sample).
  void MarkSaved();

  // ---- The computation pass ----
  // The latest computation pass; written by the pass alone.
  // The least-squares adjustment of the store as the last pass left it, the traverse
  // taken as of the kind given (the plan keeps the kind it was entered with). Computed
  // once and kept until the store's measurements, coordinates or settings change: the
  // plan's ellipses, redrawn at every drag and keystroke, and the least-squares window
  // read the same one.
  const LeastSquaresAdjustment& PassLeastSquares(TraverseKind kind);
  const ComputationPassState& Pass() const { return pass_; }
  ComputationPassState& Pass() { return pass_; }
  // Whether the texts or the settings were edited (or undone, or redone) since the last
  // computation pass: its results no longer show the data set. The pass clears it.
  bool PassOutOfDate() const { return pass_out_of_date_; }
  void MarkPassCurrent() { pass_out_of_date_ = false; }

 private:
  friend class DataSetStep;

  // The editable content of the data set, each part shared by every step it did not
  // change (see "Undo and redo").
  struct PointList {
    std::vector<GroundPoint> Points;
    std::vector<QString> Names;
    bool operator==(const PointList&) const = default;
  };
  struct Content {
    std::shared_ptr<const SourceTexts> Texts;
    std::shared_ptr<const DataSetSettings> Settings;
    std::shared_ptr<const PointList> Points;
    QString FilePath;
  };
  // What an undo or a redo puts back, left by the history's step for Undo() and Redo()
  // to apply once the history has run (no error ever passes through the history's
  // own frames).
  struct PendingRestore {
    Content content;
    bool filePath = false;  // the step changed the file's path: it goes back too
  };

  void Announce(Change change);
  // Before an edit of the given part: the content as it stands, for the step's "before".
  Content Snapshot();
  // Whether two contents hold the same texts, settings, points and path.
  static bool SameContent(const Content& a, const Content& b);
  // After the edit: tells the followers (Edited, and PointsReplaced when pointsReplaced)
  // and records it as a step of that name, or leaves it to the open group. mergeKey >= 0
  // merges it with the step before of the same key while the typing goes on;
  // textsOrSettings marks the pass out of date.
  void Record(Content before, const QString& name, int mergeKey, bool textsOrSettings,
              bool pointsReplaced = false);
  void Push(Content before, const QString& name, int mergeKey);
  void ApplyRestore();
  std::shared_ptr<const PointList> PointsSnapshot();
  std::shared_ptr<const DataSetSettings> SettingsSnapshot();
  // The row's label in a step's name: its number, or "B" / "C" as the grid labels it.
  QString RowLabel(int row) const;

  std::vector<std::pair<int, Follower>> followers_;
  int next_follower_ = 0;
  std::shared_ptr<const SourceTexts> texts_;
  TraverseStore store_;
  QString file_path_;
  std::string store_path_;
  // Place 0 is unused, so a point's number is its place.
  std::array<GroundPoint, kMaxPlanPoints + 1> points_{};
  std::array<QString, kMaxPlanPoints + 1> point_names_{};
  std::int32_t point_count_ = 0;
  // The parts as the last step left them: the points' copy is made again only after a
  // point edit (a null pointer until then), the settings' when they differ.
  std::shared_ptr<const PointList> points_snapshot_;
  std::shared_ptr<const DataSetSettings> settings_snapshot_;
  std::unique_ptr<QUndoStack> history_;
  // The open group: its depth, name and the content before it.
  int group_depth_ = 0;
  QString group_name_;
  Content group_before_;
  bool group_texts_or_settings_ = false;
  // Counts the fields left: a step merges only with one typed in the same stay.
  int typing_ = 0;
  std::optional<PendingRestore> pending_restore_;
  bool pass_out_of_date_ = false;
  // PassLeastSquares: the adjustment and the store (its kind as asked) it was made of.
  std::optional<LeastSquaresAdjustment> least_squares_;
  std::optional<TraverseStore> least_squares_input_;
  ComputationPassState pass_;
};

}  // namespace mirvel
