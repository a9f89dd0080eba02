// The whole plan picture, pixel for pixel, over a grid of views and options: zoom
// positions, grid steps (and no grid), none, one or 300 user points, A shown or not,
// each stake-out method (and the stake-out off), labels on and off. Each picture is
// compared with its control image, tests/data/plan_pictures/<case>.png, recorded from
// the straightforward drawing, so that no faster way of drawing can change a single
// pixel (see tests/control_image.h for recording them again).
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>

#include "plan/plan_window.h"
#include "plan/radio_group.h"
#include "platform/change_edit.h"
#include "platform/handler.h"
#include "tests/control_image.h"
#include "tests/plan/plan_test_support.h"

namespace mirvel {
namespace {

// A stake-out method item, or the stake-out switched off.
constexpr int kStakeOutOff = -1;

struct PictureCase {
  int zoom;    // scroll bar position
  int step;    // grid step in metres; 0: no grid
  int points;  // 0, 1 or 300
  bool showA;
  int method;   // 0 ... 3, or kStakeOutOff
  bool labels;  // vertex and point labels

  std::string Name() const {
    std::string name = "zoom" + std::to_string(zoom) + "_";
    name += step == 0 ? std::string("nogrid") : "step" + std::to_string(step);
    name += "_points" + std::to_string(points);
    name += showA ? "_A" : "_noA";
    name +=
        method == kStakeOutOff ? std::string("_nostakeout") : "_method" + std::to_string(method);
    name += labels ? "_labels" : "_nolabels";
    return name;
  }
};

std::vector<PictureCase> PictureCases() {
  std::vector<PictureCase> cases;
  // Zoom positions 1 ... 9 (0.04 ... 3.24 px/m) with each step, with and without A, with
  // no point and with the full 300.
  for (int zoom = 1; zoom <= 9; ++zoom) {
    for (const int step : {1, 10, 100}) {
      for (const bool showA : {false, true}) {
        for (const int points : {0, 300}) cases.push_back({zoom, step, points, showA, 0, true});
      }
    }
  }
  // Each method, the stake-out off, labels off, on three scales.
  for (const int zoom : {1, 5, 9}) {
    for (const int method : {kStakeOutOff, 0, 1, 2, 3}) {
      for (const bool showA : {false, true}) {
        for (const bool labels : {true, false}) {
          cases.push_back({zoom, 10, 300, showA, method, labels});
        }
      }
    }
  }
  // No grid; one point with each method.
  for (const int zoom : {1, 5, 9}) {
    cases.push_back({zoom, 0, 0, true, 0, true});
    for (const int method : {0, 1, 2, 3}) cases.push_back({zoom, 0, 1, true, method, true});
  }
  // Large scales, up to the largest (400 px/m).
  for (const int zoom : {20, 50, 100}) {
    for (const int step : {1, 10}) cases.push_back({zoom, step, 300, true, 3, true});
  }
  // Each picture once.
  std::vector<PictureCase> distinct;
  std::set<std::string> names;
  for (const PictureCase& c : cases) {
    if (names.insert(c.Name()).second) distinct.push_back(c);
  }
  return distinct;
}

// The traverse's first vertex (of six, about 250 m across), round which the points lie.
const GroundPoint kFirstVertex = {12345.67, 54321.09};
const GroundPoint kPointA = {12380.4, 54230.15};
// The selected point among 300: one of the ring up to 100 m off the first vertex.
constexpr int kSelectedOfMany = 298;

// 300 points scattered round the traverse's first vertex in four rings of distance
// (up to 10 m, 100 m, 1 km, 10 km off), whole centimetres, the same at every run.
std::vector<GroundPoint> UserPoints() {
  std::vector<GroundPoint> points;
  std::uint32_t state = 12345;
  const auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return static_cast<std::int64_t>((state >> 8) % 2000001) - 1000000;  // -1e6 ... 1e6
  };
  const std::int64_t divisors[] = {1000, 100, 10, 1};  // to centimetres of each ring
  for (int p = 1; p <= kMaxPlanPoints; ++p) {
    const std::int64_t divisor = divisors[(p - 1) % 4];
    const std::int64_t dx = next() / divisor, dy = next() / divisor;
    points.push_back({kFirstVertex.X + static_cast<double>(dx) / 100,
                      kFirstVertex.Y + static_cast<double>(dy) / 100});
  }
  return points;
}

class PlanPictures : public PlanWindowTest {
 protected:
  // Sets every control from the program without running a handler, then fits and
  // redraws once, as the zoom scroll bar's handler does.
  void Draw(const PictureCase& c, const std::vector<GroundPoint>& points) {
    PlanWindow& form = *Windows().plan;
    {
      const QSignalBlocker zoom(form.zoomBar), a(form.showPointACheck),
          vertexLabels(form.showVertexLabelsCheck), pointLabels(form.showPointLabelsCheck),
          grid(form.showGridCheck), stakeOut(form.showStakeOutCheck), step(form.gridStepEdit);
      form.zoomBar->setValue(c.zoom);
      form.showPointACheck->setChecked(c.showA);
      form.showVertexLabelsCheck->setChecked(c.labels);
      form.showPointLabelsCheck->setChecked(c.labels);
      form.showGridCheck->setChecked(c.step != 0);
      form.gridStepEdit->setText(QString::number(c.step == 0 ? 10 : c.step));
      form.showStakeOutCheck->setChecked(c.method != kStakeOutOff);
    }
    form.stakeOutMethodGroup->SetItemIndex(c.method == kStakeOutOff ? 0 : c.method);
    std::vector<DesignPoint> list;
    for (int p = 1; p <= c.points; ++p) list.push_back({"", points[p - 1].X, points[p - 1].Y});
    RunHandler([&list] { Data().ReplacePoints(list); });
    Windows().plan->SetSelectedPointNumber(c.points == 0 ? 0
                                                         : (c.points == 1 ? 1 : kSelectedOfMany));
    RunHandler([] { Windows().plan->FitPlanView(); });
  }
};

TEST_F(PlanPictures, SameAsControlImages) {
  // B last; A off to the north-west.
  SetTraverse({kFirstVertex,
               {12421.38, 54402.75},
               {12398.04, 54517.6},
               {12290.51, 54560.33},
               {12212.9, 54466.12},
               {12240.25, 54370.48}},
              kPointA);
  EnterPlan();  // fills the vertex lists: vertices 1 and 2 chosen for the stake-out
  const std::vector<GroundPoint> points = UserPoints();

  for (const PictureCase& c : PictureCases()) {
    Draw(c, points);
    ASSERT_TRUE(Messages().Texts().isEmpty()) << c.Name();
    EXPECT_TRUE(MatchesControlImage(Windows().plan->Picture().Image(), "plan_pictures",
                                    QString::fromStdString(c.Name())));
  }
}

// A picture one pixel off its control image fails, saying how many pixels differ and
// where, and leaves the picture drawn and its difference image where the message says.
TEST(ControlImage, OnePixelOffFailsAndLeavesTheDifference) {
  if (RecordingControlImages()) GTEST_SKIP() << "recording";
  const QString name = "zoom5_step10_points300_A_method1_labels";
  QImage picture =
      QImage(ControlImagePath("plan_pictures", name)).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(picture.isNull());
  ASSERT_TRUE(MatchesControlImage(picture, "plan_pictures", name));
  const QRgb before = picture.pixel(1234, 567);
  picture.setPixel(1234, 567, before ^ 0x000001u);  // one step of blue

  const ::testing::AssertionResult exact = MatchesControlImage(picture, "plan_pictures", name);
  ASSERT_FALSE(exact);
  const std::string message = exact.message();
  EXPECT_NE(message.find("1 pixels differ"), std::string::npos) << message;
  EXPECT_NE(message.find("columns 1234...1234 and rows 567...567"), std::string::npos) << message;
  const auto quoted = [&message](const char* ending) {
    const std::size_t end = message.find(ending);
    const std::size_t start = message.rfind(' ', end) + 1;
    return QString::fromStdString(message.substr(start, end + std::strlen(ending) - start));
  };
  const QString actualPath = quoted(".actual.png"), differencePath = quoted(".difference.png");
  EXPECT_EQ(QImage(actualPath).convertToFormat(QImage::Format_RGB32), picture) << message;
  const QImage difference(differencePath);
  ASSERT_FALSE(difference.isNull()) << message;
  EXPECT_EQ(difference.pixel(1234, 567), qRgb(255, 0, 255));
  EXPECT_NE(difference.pixel(1233, 567), qRgb(255, 0, 255));
  QFile::remove(actualPath);
  QFile::remove(differencePath);

  // Within a tolerance of one in a channel, or of one pixel, it passes.
  EXPECT_TRUE(MatchesControlImage(picture, "plan_pictures", name, {1, 0}));
  EXPECT_TRUE(MatchesControlImage(picture, "plan_pictures", name, {0, 1}));
}

}  // namespace
}  // namespace mirvel
