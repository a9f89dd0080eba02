#include "dataset/data_set.h"

#include <algorithm>
#include <utility>

namespace mirvel {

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
  for (const auto& [id, follower] : followers) follower(change);
}

void DataSet::SetSettings(const DataSetSettings& settings) {
  store_.Settings = settings;
  Announce(Change::Edited);
  Announce(Change::Replaced);
}

void DataSet::SetKind(TraverseKind kind, AngleSide angles) {
  store_.Settings.Kind = kind;
  store_.Settings.Angles = angles;
  Announce(Change::Edited);
}

void DataSet::SetDistribution(LinearMisclosureRule rule) {
  store_.Settings.SetDistribution(rule);
  Announce(Change::Edited);
}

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
  std::copy_backward(points_.begin() + at, points_.begin() + point_count_ + 1,
                     points_.begin() + point_count_ + 2);
  std::move_backward(point_names_.begin() + at, point_names_.begin() + point_count_ + 1,
                     point_names_.begin() + point_count_ + 2);
  points_[at] = point;
  point_names_[at] = name;
  ++point_count_;
  Announce(Change::Edited);
}

void DataSet::RemovePoint(std::int32_t p) {
  std::copy(points_.begin() + p + 1, points_.begin() + point_count_ + 1, points_.begin() + p);
  std::move(point_names_.begin() + p + 1, point_names_.begin() + point_count_ + 1,
            point_names_.begin() + p);
  points_[point_count_] = {};
  point_names_[point_count_].clear();
  --point_count_;
  Announce(Change::Edited);
}

void DataSet::MovePoint(std::int32_t from, std::int32_t to) {
  const auto rotate = [&](auto& list) {
    if (from < to) {
      std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
    } else if (to < from) {
      std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
    }
  };
  rotate(points_);
  rotate(point_names_);
  Announce(Change::Edited);
}

void DataSet::SetPointX(std::int32_t p, double x) {
  points_[p].X = x;
  Announce(Change::Edited);
}

void DataSet::SetPointY(std::int32_t p, double y) {
  points_[p].Y = y;
  Announce(Change::Edited);
}

void DataSet::RenamePoint(std::int32_t p, const QString& name) {
  point_names_[p] = name;
  Announce(Change::Edited);
}

void DataSet::ReplacePoints(const std::vector<DesignPoint>& points) {
  points_ = {};
  point_names_ = {};
  point_count_ = 0;
  for (const DesignPoint& point : points) {
    if (point_count_ == kMaxPlanPoints) break;
    ++point_count_;
    points_[point_count_] = {point.X, point.Y};
    point_names_[point_count_] = QString::fromStdString(point.Name);
  }
  Announce(Change::Edited);
  Announce(Change::PointsReplaced);
}

void DataSet::MarkModified() {
  modified_ = true;
  Announce(Change::Modified);
}

}  // namespace mirvel
