/*
 * Edits the data set and keeps its undo history. An edit method takes a snapshot, changes the live
 * members and calls Record, which tells the followers and, outside a group, has Push put a
 * DataSetStep with the content before and after on the QUndoStack. Snapshots share immutable
 * copies of texts, settings and points, so an edit swaps in a new copy and does not write through
 * the old pointer. Undo and redo run in two stages: the step leaves its content in
 * pending_restore_, then ApplyRestore writes it to the members and announces it.
 */
#include "dataset/data_set.h"

#include <algorithm>
#include <utility>

#include <QUndoCommand>
#include <QUndoStack>

#include "core/errors.h"
#include "dataset/hand_over.h"
#include "dataset/number_strings.h"

namespace mirvel {

namespace {

// Keys of the edits that merge while one field is typed into: the header fields, C's
// and D's fields, and each point's X, Y and name.
constexpr int kNoMerge = -1;
int FieldKey(HeaderField field) { return static_cast<int>(field); }
int EndPointKey(EndPointField field) { return 100 + static_cast<int>(field); }
enum class PointPart { X, Y, Name };
// A stride of four keeps the three parts of neighbouring points apart: point 2 takes 1008 to 1010,
// point 3 starts at 1012. Header fields use their bare enum values, so those must stay below 100,
// where C's and D's keys begin.
int PointKey(std::int32_t p, PointPart part) { return 1000 + 4 * p + static_cast<int>(part); }

QString Quoted(const char* name) {
  return QStringLiteral("«") + QString::fromUtf8(name) + QStringLiteral("»");
}

}  // namespace

// One step of the history: the data set's content before and after it. Run by the
// history (a Qt frame), it only leaves the content to put back; DataSet::Undo and
// DataSet::Redo put it back and tell the followers once the history has returned.
class DataSetStep : public QUndoCommand {
 public:
  DataSetStep(DataSet& data, DataSet::Content before, DataSet::Content after, const QString& name,
              int mergeKey, int typing)
      : QUndoCommand(name),
        data_(data),
        before_(std::move(before)),
        after_(std::move(after)),
        merge_key_(mergeKey),
        typing_(typing) {}

  // Copied, not moved: the same step can be undone again after a redo.
  void undo() override { data_.pending_restore_ = DataSet::PendingRestore{before_, PathChanged()}; }
  void redo() override {
    // Pushed after the edit was made: the first redo has nothing to do.
    if (first_redo_) {
      first_redo_ = false;
      return;
    }
    data_.pending_restore_ = DataSet::PendingRestore{after_, PathChanged()};
  }
  // QUndoStack offers a new step to mergeWith only when both ids are equal and not -1. Mergeable
  // steps therefore share id 1, and mergeWith tells the fields apart by merge_key_.
  int id() const override { return merge_key_ == kNoMerge ? -1 : 1; }
  // Marks the step obsolete, its content before to be put back.
  void TakeBack() {
    setObsolete(true);
    data_.pending_restore_ = DataSet::PendingRestore{before_, PathChanged()};
  }
  // Whether this step is the typing still going on (typing: the history's count now).
  bool OpenTyping(int typing) const { return merge_key_ != kNoMerge && typing_ == typing; }
  // Runs on the step already in the history, with the newer one as other. before_ stays while
  // after_ and the name move on, so a vertex count typed as "1", then "12" leaves one step named
  // "количество вершин 12". After a true result QUndoStack deletes the newer step, and this one
  // too if it is obsolete.
  bool mergeWith(const QUndoCommand* other) override {
    const auto* next = static_cast<const DataSetStep*>(other);
    if (next->merge_key_ != merge_key_ || next->typing_ != typing_) return false;
    after_ = next->after_;
    setText(next->text());
    // Typed and erased again: no step is left.
    setObsolete(DataSet::SameContent(before_, after_));
    return true;
  }

 private:
  bool PathChanged() const { return before_.FilePath != after_.FilePath; }

  DataSet& data_;
  DataSet::Content before_;
  DataSet::Content after_;
  int merge_key_;
  int typing_;
  bool first_redo_ = true;
};

DataSet::DataSet()
    : texts_(std::make_shared<const SourceTexts>()), history_(std::make_unique<QUndoStack>()) {
  // QUndoStack accepts a limit only while it is empty, so it is set before the first push.
  history_->setUndoLimit(kUndoLimit);
}

// Defined here because the header only forward-declares QUndoStack, and unique_ptr needs the
// complete type to delete it.
DataSet::~DataSet() = default;

int DataSet::Follow(Follower follower) {
  followers_.emplace_back(++next_follower_, std::move(follower));
  return next_follower_;
}

void DataSet::Unfollow(int id) {
  std::erase_if(followers_, [id](const auto& entry) { return entry.first == id; });
}

void DataSet::Announce(Change change) {
  // A copy: a follower may add or remove followers.
  const std::vector<std::pair<int, Follower>> followers = followers_;
  // A follower taken off during the round still gets this change; one added waits for the next.
  for (const auto& [id, follower] : followers) follower(change);
}

// ---- Content and steps ----

std::shared_ptr<const DataSet::PointList> DataSet::PointsSnapshot() {
  // A null points_snapshot_ marks an edited list. Otherwise the same pointer is returned, so steps
  // share one copy and SameContent can settle the comparison by address.
  if (!points_snapshot_) {
    PointList list;
    // Place 0 is left out: point p sits at place p in the arrays and at p - 1 in the list.
    list.Points.assign(points_.begin() + 1, points_.begin() + point_count_ + 1);
    list.Names.assign(point_names_.begin() + 1, point_names_.begin() + point_count_ + 1);
    points_snapshot_ = std::make_shared<const PointList>(std::move(list));
  }
  return points_snapshot_;
}

std::shared_ptr<const DataSetSettings> DataSet::SettingsSnapshot() {
  // The hand-over writes C and D into the store's settings directly: compared, not
  // trusted.
  if (!settings_snapshot_ || !(*settings_snapshot_ == store_.Settings)) {
    settings_snapshot_ = std::make_shared<const DataSetSettings>(store_.Settings);
  }
  return settings_snapshot_;
}

DataSet::Content DataSet::Snapshot() {
  return {texts_, SettingsSnapshot(), PointsSnapshot(), file_path_};
}

// Contents are compared only where the pointers differ. Both arguments must come from Snapshot():
// a default Content holds null pointers, which the comparison with a filled one would dereference.
bool DataSet::SameContent(const Content& a, const Content& b) {
  const auto same = [](const auto& x, const auto& y) { return x == y || *x == *y; };
  return same(a.Texts, b.Texts) && same(a.Settings, b.Settings) && same(a.Points, b.Points) &&
         a.FilePath == b.FilePath;
}

void DataSet::Record(Content before, const QString& name, int mergeKey, bool textsOrSettings,
                     bool pointsReplaced) {
  // Set before the announcement, so a follower asking PassOutOfDate() during Edited already gets
  // the new answer.
  if (textsOrSettings) pass_out_of_date_ = true;
  Announce(Change::Edited);
  if (pointsReplaced) Announce(Change::PointsReplaced);
  if (group_depth_ > 0) return;  // the group's end records it with the rest
  Push(std::move(before), name, mergeKey);
}

void DataSet::Push(Content before, const QString& name, int mergeKey) {
  // Taken after the followers have heard of Edited, so texts they replace through SetTextsQuietly
  // belong to this step. An edit or group that ends where it began leaves no step.
  Content after = Snapshot();
  if (SameContent(before, after)) return;
  // The history owns the step from here and may delete it at once by merging it into the previous
  // one.
  history_->push(
      new DataSetStep(*this, std::move(before), std::move(after), name, mergeKey, typing_));
  // Asked only after the push: typing that was erased again can remove its step and bring the
  // history back to the saved point.
  if (Modified()) Announce(Change::Modified);
  Announce(Change::History);
}

void DataSet::BeginStep(const QString& name) {
  if (group_depth_++ > 0) return;
  // Counted up here and in EndStep, so typing before the group cannot merge with typing after it,
  // even when the group records nothing.
  ++typing_;
  group_name_ = name;
  group_before_ = Snapshot();
}

void DataSet::EndStep() {
  // An EndStep without its BeginStep is ignored, and an inner one only lowers the depth.
  if (group_depth_ == 0 || --group_depth_ > 0) return;
  ++typing_;
  Push(std::exchange(group_before_, {}), group_name_, kNoMerge);
}

void DataSet::EndTyping() { ++typing_; }

// Takes back the last step only if it is mergeable and carries the current typing_; leaving the
// field, a group, an undo or a redo has counted typing_ up. The cast rests on Push being the one
// place that fills the history, with DataSetStep objects.
void DataSet::TakeBackTyping() {
  if (group_depth_ > 0 || !history_->canUndo()) return;
  const auto* last = static_cast<const DataSetStep*>(history_->command(history_->index() - 1));
  if (!last->OpenTyping(typing_)) return;
  // The history drops an obsolete step at the undo without running it: its content
  // before is put back here, and nothing is left to redo.
  const_cast<DataSetStep*>(last)->TakeBack();
  // This deletes the obsolete step, so last must not be used afterwards; ApplyRestore works from
  // the copy in pending_restore_.
  history_->undo();
  ApplyRestore();
  Announce(Change::History);
}

bool DataSet::CanUndo() const { return history_->canUndo(); }
bool DataSet::CanRedo() const { return history_->canRedo(); }
QString DataSet::UndoText() const { return history_->undoText(); }
QString DataSet::RedoText() const { return history_->redoText(); }

void DataSet::Undo() {
  // An open group blocks undo and redo: its edits are not in the history yet, and a restore would
  // mix older content into them. CanUndo() does not look at the group.
  if (group_depth_ > 0 || !history_->canUndo()) return;
  history_->undo();
  ApplyRestore();
}

void DataSet::Redo() {
  if (group_depth_ > 0 || !history_->canRedo()) return;
  history_->redo();
  ApplyRestore();
}

void DataSet::ApplyRestore() {
  if (!pending_restore_) return;
  // Taken out and reset before the followers run, so a restore started by one of them finds only
  // its own content.
  const PendingRestore restore = std::move(*pending_restore_);
  pending_restore_.reset();
  const Content& content = restore.content;
  ++typing_;
  // Texts are compared by address, settings by value. Undoing a point edit puts back the same
  // texts pointer and leaves the mark as it was, unless the texts were replaced in between.
  if (content.Texts != texts_ || !(*content.Settings == store_.Settings)) {
    pass_out_of_date_ = true;
  }
  texts_ = content.Texts;
  store_.Settings = *content.Settings;
  settings_snapshot_ = content.Settings;
  const std::shared_ptr<const PointList> points = PointsSnapshot();
  const bool pointsChanged = points != content.Points && !(*points == *content.Points);
  if (pointsChanged) {
    // Cleared whole first, so going back from 5 points to 3 leaves places 4 and 5 empty.
    points_ = {};
    point_names_ = {};
    point_count_ = static_cast<std::int32_t>(content.Points->Points.size());
    std::copy(content.Points->Points.begin(), content.Points->Points.end(), points_.begin() + 1);
    std::copy(content.Points->Names.begin(), content.Points->Names.end(), point_names_.begin() + 1);
  }
  // The step's own pointer is adopted even for an equal list, so later snapshots go on sharing it.
  points_snapshot_ = content.Points;
  // Only a step that changed the path puts one back: after typing, saving under a new name and
  // undoing the typing, the new name stays.
  if (restore.filePath) file_path_ = content.FilePath;
  // The members are all in place before the first announcement, since followers may read them at
  // once.
  Announce(Change::Restored);
  if (pointsChanged) Announce(Change::PointsReplaced);
  if (Modified()) Announce(Change::Modified);
  Announce(Change::History);
}

void DataSet::ClearHistory() {
  // Clearing also puts the history at its clean point, so Modified() turns false; the content
  // itself stays.
  history_->clear();
  ++typing_;
  Announce(Change::History);
}

bool DataSet::Modified() const { return !history_->isClean(); }

void DataSet::MarkModified() {
  if (Modified()) Announce(Change::Modified);
}

// QUndoStack does not merge into a step that stands at the clean point, so a key typed after a
// save makes its own step and Modified() turns true. Followers are not told of the save.
void DataSet::MarkSaved() { history_->setClean(); }

// ---- Texts ----

QString DataSet::RowLabel(int row) const {
  try {
    const int n = VertexCountOf(texts_->Field(HeaderField::VertexCount));
    // When the count reads 5, row 5 of a linked traverse is "C", while row 6 falls through to its
    // number.
    if (row <= n) return QString::fromStdString(VertexLabel(row, n, store_.Settings.Kind));
  } catch (const Error&) {
    // A count that is no count yet: the row by its number.
  }
  return QString::number(row);
}

void DataSet::SetFieldText(HeaderField field, const QString& text) {
  const int index = static_cast<int>(field);
  if (texts_->Header[index] == text) return;
  Content before = Snapshot();
  // Changed in a copy and swapped in, because the snapshot just taken and steps in the history
  // share the old object.
  auto texts = std::make_shared<SourceTexts>(*texts_);
  texts->Header[index] = text;
  texts_ = std::move(texts);
  // The outer trimmed() removes the space left at the end of the name when the count is empty.
  const QString name = field == HeaderField::VertexCount
                           ? QStringLiteral("количество вершин %1").arg(text.trimmed()).trimmed()
                           : QStringLiteral("ввод в поле %1").arg(Quoted(kHeaderFieldNames[index]));
  Record(std::move(before), name, FieldKey(field), true);
}

void DataSet::SetCellText(int row, int column, const QString& text) {
  // Columns count from 1 and kGridColumnNames from 0, so column 1 takes name 0; a column outside
  // the range would index past the names.
  if (row < 1 || column < 1 || column > kSourceLinesPerRow) return;
  if (texts_->Cell(row, column) == text) return;
  Content before = Snapshot();
  auto texts = std::make_shared<SourceTexts>(*texts_);
  texts->SetCell(row, column, text);
  texts_ = std::move(texts);
  Record(std::move(before),
         QStringLiteral("ввод в строке %1 графы %2")
             .arg(RowLabel(row), Quoted(kGridColumnNames[column - 1])),
         kNoMerge, true);
}

void DataSet::SetEndPointText(EndPointField field, const QString& text) {
  const int index = static_cast<int>(field);
  if (texts_->EndPoints[index] == text) return;
  Content before = Snapshot();
  auto texts = std::make_shared<SourceTexts>(*texts_);
  texts->EndPoints[index] = text;
  texts_ = std::move(texts);
  Record(std::move(before),
         QStringLiteral("ввод в поле %1").arg(Quoted(kEndPointFieldNames[index])),
         EndPointKey(field), true);
}

void DataSet::SetTexts(const SourceTexts& texts) {
  if (*texts_ == texts) return;
  Content before = Snapshot();
  texts_ = std::make_shared<const SourceTexts>(texts);
  Record(std::move(before), QStringLiteral("замена текстов"), kNoMerge, true);
}

void DataSet::SetTextsQuietly(const SourceTexts& texts) {
  // The last step keeps the old texts as its content after; the new ones first reach the history
  // in the next snapshot.
  texts_ = std::make_shared<const SourceTexts>(texts);
}

// ---- Settings ----

void DataSet::SetSettings(const DataSetSettings& settings) {
  // There is no early return for equal settings: Edited and Replaced are announced even when Push
  // then finds nothing to record.
  Content before = Snapshot();
  store_.Settings = settings;
  store_.Settings.Points.clear();  // the data set keeps its points in its own list
  Record(std::move(before), QStringLiteral("параметры набора данных"), kNoMerge, true);
  Announce(Change::Replaced);
}

void DataSet::SetKind(TraverseKind kind, AngleSide angles) {
  if (kind == store_.Settings.Kind && angles == store_.Settings.Angles) return;
  Content before = Snapshot();
  // Worked out before the store is overwritten, as the name is chosen afterwards; a change of both
  // is named for the kind.
  const bool kindChanged = kind != store_.Settings.Kind;
  store_.Settings.Kind = kind;
  store_.Settings.Angles = angles;
  Record(std::move(before),
         kindChanged ? QStringLiteral("вид хода") : QStringLiteral("сторона углов"), kNoMerge,
         true);
}

void DataSet::SetDistribution(LinearMisclosureRule rule) {
  // Tried on a copy first, so choosing the rule already in force makes no step and leaves the pass
  // mark alone.
  DataSetSettings settings = store_.Settings;
  settings.SetDistribution(rule);
  if (settings == store_.Settings) return;
  Content before = Snapshot();
  store_.Settings = std::move(settings);
  Record(std::move(before), QStringLiteral("правило поправок"), kNoMerge, true);
}

namespace {

// Whether two stores give the same least-squares adjustment: the same known points,
// measurements, classical coordinates (the approximate ones) and settings.
bool SameLeastSquaresInput(const TraverseStore& a, const TraverseStore& b) {
  // Fields left out, such as CorrectedAngles, cause no new adjustment. An input the adjustment
  // starts to read must be added here, or PassLeastSquares would return an outdated result.
  return a.PointA == b.PointA && a.PointB == b.PointB && a.TieAngle == b.TieAngle &&
         a.VertexCount == b.VertexCount && a.MeasuredAngles == b.MeasuredAngles &&
         a.Distances == b.Distances && a.CoordsX == b.CoordsX && a.CoordsY == b.CoordsY &&
         a.Settings == b.Settings;
}

}  // namespace

const LeastSquaresAdjustment& DataSet::PassLeastSquares(TraverseKind kind) {
  TraverseStore input = store_;
  // Replaced in the copy, so the store keeps its own kind. The kind is part of the compared
  // settings, so asking for another one computes anew and overwrites the single kept result, which
  // earlier returned references also show.
  input.Settings.Kind = kind;
  if (!least_squares_ || !SameLeastSquaresInput(*least_squares_input_, input)) {
    // If the adjustment raises an error, neither member has changed, and the earlier result still
    // matches its input.
    least_squares_ = AdjustTraverseByLeastSquares(input);
    least_squares_input_ = std::move(input);
  }
  return *least_squares_;
}

void DataSet::SetToleranceClass(int toleranceClass) {
  if (!IsToleranceClass(toleranceClass) || toleranceClass == store_.Settings.ToleranceClass) return;
  Content before = Snapshot();
  store_.Settings.ToleranceClass = toleranceClass;
  // It judges the pass; it changes none of its figures.
  Record(std::move(before), QStringLiteral("допуск 1/%1").arg(toleranceClass), kNoMerge, false);
}

// ---- Points ----

QString DataSet::PointLabel(std::int32_t p) const {
  return point_names_[p].isEmpty() ? QString::number(p) : point_names_[p];
}

std::vector<DesignPoint> DataSet::DesignPoints() const {
  std::vector<DesignPoint> points;
  for (std::int32_t p = 1; p <= point_count_; ++p) {
    points.push_back({point_names_[p].toStdString(), points_[p].X, points_[p].Y});
  }
  return points;
}

void DataSet::InsertPoint(std::int32_t at, const GroundPoint& point, const QString& name) {
  Content before = Snapshot();
  // Shifts from the end, so no place is overwritten before it is read: with 3 points and at = 2,
  // place 3 goes to 4, then 2 to 3. The caller must keep PointCount() below kMaxPlanPoints, as the
  // shift fills place PointCount() + 1.
  std::copy_backward(points_.begin() + at, points_.begin() + point_count_ + 1,
                     points_.begin() + point_count_ + 2);
  std::move_backward(point_names_.begin() + at, point_names_.begin() + point_count_ + 1,
                     point_names_.begin() + point_count_ + 2);
  points_[at] = point;
  point_names_[at] = name;
  ++point_count_;
  // Needed between the edit and Record in each point method: with the old pointer kept, Push would
  // see equal contents and record nothing.
  points_snapshot_.reset();
  Record(std::move(before), QStringLiteral("новая точка %1").arg(at), kNoMerge, false);
}

void DataSet::RemovePoint(std::int32_t p) {
  Content before = Snapshot();
  // With 4 points and p = 2, places 3 and 4 move to 2 and 3; the old place 4 is then emptied and
  // the count drops to 3.
  std::copy(points_.begin() + p + 1, points_.begin() + point_count_ + 1, points_.begin() + p);
  std::move(point_names_.begin() + p + 1, point_names_.begin() + point_count_ + 1,
            point_names_.begin() + p);
  points_[point_count_] = {};
  point_names_[point_count_].clear();
  --point_count_;
  points_snapshot_.reset();
  Record(std::move(before), QStringLiteral("удаление точки %1").arg(p), kNoMerge, false);
}

void DataSet::MovePoint(std::int32_t from, std::int32_t to) {
  Content before = Snapshot();
  const auto rotate = [&](auto& list) {
    if (from < to) {
      // Moving 2 to 4 turns A B C D into A C D B.
      std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
    } else if (to < from) {
      // Moving 4 to 2 turns A B C D into A D B C.
      std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
    }
  };
  rotate(points_);
  rotate(point_names_);
  points_snapshot_.reset();
  Record(std::move(before), QStringLiteral("перестановка точки %1").arg(from), kNoMerge, false);
}

void DataSet::SetPointX(std::int32_t p, double x) {
  Content before = Snapshot();
  points_[p].X = x;
  points_snapshot_.reset();
  // X and Y have separate keys: outside a group, repeated edits of X merge, while X followed by Y
  // gives two steps.
  Record(std::move(before), QStringLiteral("ввод X точки %1").arg(p), PointKey(p, PointPart::X),
         false);
}

void DataSet::SetPointY(std::int32_t p, double y) {
  Content before = Snapshot();
  points_[p].Y = y;
  points_snapshot_.reset();
  Record(std::move(before), QStringLiteral("ввод Y точки %1").arg(p), PointKey(p, PointPart::Y),
         false);
}

void DataSet::RenamePoint(std::int32_t p, const QString& name) {
  Content before = Snapshot();
  // An empty name is allowed and makes PointLabel show the number again.
  point_names_[p] = name;
  points_snapshot_.reset();
  Record(std::move(before), QStringLiteral("переименование точки %1").arg(p),
         PointKey(p, PointPart::Name), false);
}

void DataSet::ReplacePoints(const std::vector<DesignPoint>& points) {
  Content before = Snapshot();
  points_ = {};
  point_names_ = {};
  point_count_ = 0;
  for (const DesignPoint& point : points) {
    // Points beyond the limit are dropped without an error, since the arrays have no place for
    // them.
    if (point_count_ == kMaxPlanPoints) break;
    ++point_count_;
    points_[point_count_] = {point.X, point.Y};
    point_names_[point_count_] = QString::fromStdString(point.Name);
  }
  points_snapshot_.reset();
  Record(std::move(before),
         points.empty() ? QStringLiteral("удаление всех точек") : QStringLiteral("замена точек"),
         kNoMerge, false, true);
}

}  // namespace mirvel
