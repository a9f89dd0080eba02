#pragma once
// One data set, the document the windows show: the traverse store (the numbers handed
// over from the typed texts, the data set's settings among them, and the computed part
// the adjustment writes), the design points with their names, the file the data set
// came from, whether it changed since it was last saved or loaded, and the results of
// its last computation pass. The application owns one and hands it to every window.
// The texts typed for the data (the fields and the grid) are still the data-entry
// window's own, turned into the store's numbers at the hand-over.
//
// A change the user makes goes through one of the few methods below (SetKind,
// SetDistribution, SetSettings, the point edits, ReplacePoints); each ends by telling
// the followers once (Change::Edited), so that a later undo history can wrap them one
// for one. Writing the computed part of the store or the pass is no edit of the data set:
// the hand-over and the computation pass do it through Store() and Pass().
//
// The windows that show the data set follow its changes through Follow(). A follower
// is called directly, with no Qt frame between the change and it: an error it raises
// ends the handler that made the change, as any step of that handler would.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "core/adjustment.h"
#include "core/data_set_settings.h"
#include "core/design_points.h"
#include "core/traverse_store.h"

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

class DataSet {
 public:
  // What a follower is told.
  enum class Change {
    Edited,          // a change made through one of the edit methods below
    PointsReplaced,  // the point list replaced as a whole (after Edited)
    // Another data set took this one's place: its settings replaced as a whole (a file
    // loaded, the sample, a new data set, a recovery copy) (after Edited).
    Replaced,
    Modified,  // the data set marked as changed since it was saved
  };
  using Follower = std::function<void(Change)>;

  DataSet() = default;
  DataSet(const DataSet&) = delete;
  DataSet& operator=(const DataSet&) = delete;

  // Adds a follower; the number returned takes it off again. A window follows the data
  // set from its creation to its destruction.
  int Follow(Follower follower);
  void Unfollow(int id);

  // The traverse store. The data entry's hand-over writes its input part, the
  // adjustment its computed part; the sheet, the plan and the exports read it.
  const TraverseStore& Store() const { return store_; }
  TraverseStore& Store() { return store_; }

  // The data set's own settings (the kind of traverse, the angle side, the rule, C and
  // D) as the store keeps them.
  const DataSetSettings& Settings() const { return store_.Settings; }
  // A data set's settings replaced as a whole (a file loaded, the sample); announced
  // also as Change::Replaced.
  void SetSettings(const DataSetSettings& settings);
  // The user chose a kind of traverse or an angle side.
  void SetKind(TraverseKind kind, AngleSide angles);
  // The user chose the rule that shares out the linear misclosure.
  void SetDistribution(LinearMisclosureRule rule);

  // The file the store's numbers were handed over from, as the user chose it (a UTF-8
  // path); empty for a data set typed in or taken from the sample. Set with the data at
  // the hand-over; exported files and pages are named after it.
  const std::string& StorePath() const { return store_path_; }
  void SetStorePath(std::string path) { store_path_ = std::move(path); }

  // The design points: 1 ... PointCount() in the order they were placed (a point's
  // number is its place); an empty name shows the point by its number.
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
  // after the last point empty.
  // Puts a point in as number `at` (1 ... PointCount() + 1); the later ones move up.
  void InsertPoint(std::int32_t at, const GroundPoint& point, const QString& name);
  // Takes point p (1 ... PointCount()) out; the later ones move down.
  void RemovePoint(std::int32_t p);
  // Moves point `from` to number `to` (both 1 ... PointCount()); those between shift.
  void MovePoint(std::int32_t from, std::int32_t to);
  // Point p's ground coordinates and its name.
  void SetPointX(std::int32_t p, double x);
  void SetPointY(std::int32_t p, double y);
  void RenamePoint(std::int32_t p, const QString& name);
  // The list replaced as a whole (a data set loaded, every point deleted); at most
  // kMaxPlanPoints are taken. Announced also as Change::PointsReplaced.
  void ReplacePoints(const std::vector<DesignPoint>& points);

  // Whether the data set changed since it was last saved, loaded from a file or filled
  // with the sample. MarkModified announces every change it marks (Change::Modified),
  // also when the data set was marked before.
  bool Modified() const { return modified_; }
  void MarkModified();
  void MarkSaved() { modified_ = false; }
  // The mark put back as it was, announcing nothing: the zeros that fill empty fields
  // before the hand-over mean what the empty fields meant.
  void RestoreModified(bool modified) { modified_ = modified; }

  // The latest computation pass; written by the pass alone.
  const ComputationPassState& Pass() const { return pass_; }
  ComputationPassState& Pass() { return pass_; }

 private:
  void Announce(Change change);

  std::vector<std::pair<int, Follower>> followers_;
  int next_follower_ = 0;
  TraverseStore store_;
  std::string store_path_;
  // Place 0 is unused, so a point's number is its place.
  std::array<GroundPoint, kMaxPlanPoints + 1> points_{};
  std::array<QString, kMaxPlanPoints + 1> point_names_{};
  std::int32_t point_count_ = 0;
  bool modified_ = false;
  ComputationPassState pass_;
};

}  // namespace mirvel
