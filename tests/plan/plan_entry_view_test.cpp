// What the plan shows when it is entered: the whole plan, at 1 pixel a metre when it
// fits so (the sample and any traverse of a few hundred metres look as they always
// did), else fitted as "Вписать" fits it; the user's own zoom and drag kept for the
// same data set, and given up for another one. "Вписать" also keeps the error ellipses
// in the frame while they are shown.
#include <gtest/gtest.h>

#include <vector>

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "entry/data_entry_window.h"
#include "plan/plan_window.h"
#include "results/results_window.h"
#include "tests/plan/plan_test_support.h"

namespace mirvel {
namespace {

// "Вписать" keeps what it fits this many pixels inside the frame; an entry at 1 pixel a
// metre needs only the points' boxes whole in it.
constexpr int kFitMargin = 40;
constexpr int kEntryMargin = 4;

class PlanEntryView : public PlanWindowTest {
 protected:
  PlanWindow& Plan() { return *Windows().plan; }

  // Where a ground point is drawn, in the frame's pixels.
  QPoint InFrame(const GroundPoint& ground) {
    return Plan().planView->pos() +
           QPoint(Plan().ImageColumnOf(ground.Y), Plan().ImageRowOf(ground.X));
  }
  // The frame less a margin.
  QRect Inner(int margin = kFitMargin) {
    return QRect(QPoint(), Plan().planFrame->size()).adjusted(margin, margin, -margin, -margin);
  }
  // The stations and every point lie within the frame's inner part.
  void ExpectAllInside(int margin = kFitMargin) {
    std::vector<GroundPoint> shown = Plan().Stations();
    shown.insert(shown.end(), Data().Points().begin(), Data().Points().end());
    for (const GroundPoint& p : shown) {
      EXPECT_TRUE(Inner(margin).contains(InFrame(p))) << p.X << " " << p.Y;
    }
  }
  // ">>>ДАЛЕЕ>>>" of the results window once more, for the data set as it is.
  void EnterAgain() {
    Click(Windows().results->nextButton);
    ASSERT_TRUE(Plan().isVisible());
  }
  void DragPicture(QPoint from, QPoint by) {
    QTest::mousePress(Plan().planView, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(Plan().planView, from + by);
    QTest::mouseRelease(Plan().planView, Qt::LeftButton, Qt::NoModifier, from + by);
  }
};

struct EntryCase {
  const char* name;
  std::vector<GroundPoint> vertices;  // B last
  std::vector<DesignPoint> points;
  bool atOneMetre;  // the whole plan fits at 1 pixel a metre with the picture where it is
};

class PlanEntryViews : public PlanEntryView, public ::testing::WithParamInterface<EntryCase> {};

// The offscreen screen of 800 x 800 gives a frame of 462 x 666 pixels.
const EntryCase kEntries[] = {
    {"TraverseOfAFewHundredMetres", {{100, 100}, {200, 100}, {150, 300}}, {}, true},
    // 7 km by 5 km: at 1 pixel a metre most of it would lie outside the frame.
    {"TraverseOfKilometres", {{0, 0}, {7000, 1000}, {4000, 5000}, {-500, 3000}}, {}, false},
    // The traverse fits, a point 800 m north of it would not.
    {"PointFarOff", {{100, 100}, {200, 100}, {150, 300}}, {{"колодец", 950, 200}}, false},
};

TEST_P(PlanEntryViews, WholePlanInTheFrame) {
  const EntryCase& c = GetParam();
  SetTraverse(c.vertices);
  SetPoints(c.points);
  const QPoint laidOut = Plan().planView->pos();
  EnterPlan();
  ExpectAllInside(c.atOneMetre ? kEntryMargin : kFitMargin);
  if (c.atOneMetre) {
    // As every entry showed it before: 1 pixel a metre, the picture where it was laid out.
    EXPECT_EQ(Plan().zoomBar->value(), 5);
    EXPECT_EQ(Plan().View().Scale, 1);
    EXPECT_EQ(Plan().planView->pos(), laidOut);
  } else {
    EXPECT_LT(Plan().zoomBar->value(), 5);
  }
  // "Вписать" has nothing to change when the entry fitted the plan.
  const int position = Plan().zoomBar->value();
  const QPoint picture = Plan().planView->pos();
  Click(Plan().fitButton);
  if (!c.atOneMetre) {
    EXPECT_EQ(Plan().zoomBar->value(), position);
    EXPECT_EQ(Plan().planView->pos(), picture);
  }
  EXPECT_TRUE(Messages().Texts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Plans, PlanEntryViews, ::testing::ValuesIn(kEntries), CaseName());

// The sample's plan opens as it always did: 1 pixel a metre, the picture as laid out.
TEST_F(PlanEntryView, SampleOpensAtOneMetre) {
  const QPoint laidOut = Plan().planView->pos();
  EnterSample();
  EXPECT_EQ(Plan().zoomBar->value(), 5);
  EXPECT_EQ(Plan().View().Scale, 1);
  EXPECT_EQ(Plan().planView->pos(), laidOut);
  ExpectAllInside(kEntryMargin);
}

// Zoomed and dragged by the user, the sample's plan keeps that view when it is entered
// again; the sample taken anew is another data set, whose plan opens as the first did.
TEST_F(PlanEntryView, UsersViewKeptForTheDataSetOnly) {
  EnterSample();
  QTest::keyClick(Plan().zoomBar, Qt::Key_Right);
  QTest::keyClick(Plan().zoomBar, Qt::Key_Right);
  DragPicture(QPoint(1000, 1000), QPoint(30, -20));
  const QPoint chosen = Plan().planView->pos();
  ASSERT_EQ(Plan().zoomBar->value(), 7);
  const QPoint corner = QPoint(10, 10) - chosen;  // a picture pixel near the frame's corner
  const GroundPoint seen{Plan().GroundXOfRow(corner.y()), Plan().GroundYOfColumn(corner.x())};

  EnterAgain();
  EXPECT_EQ(Plan().zoomBar->value(), 7);
  EXPECT_EQ(Plan().planView->pos(), chosen);
  EXPECT_EQ(Plan().GroundXOfRow(corner.y()), seen.X);
  EXPECT_EQ(Plan().GroundYOfColumn(corner.x()), seen.Y);

  Windows().dataEntry->show();
  Click(Windows().dataEntry->sampleButton);
  Click(Windows().dataEntry->nextButton);
  EnterAgain();
  EXPECT_EQ(Plan().zoomBar->value(), 5);
  ExpectAllInside(kEntryMargin);
  EXPECT_TRUE(Messages().Texts().isEmpty());
}

// The user's view kept while it shows a station: zoomed in on the station nearest to
// the frame's middle, it is given up once the traverse, computed again, lies 1 km away.
TEST_F(PlanEntryView, UsersViewWithoutAStationIsGivenUp) {
  SetTraverse({{100, 100}, {200, 100}, {150, 300}});
  EnterPlan();
  QTest::keyClick(Plan().zoomBar, Qt::Key_End);  // 400 pixels a metre
  EnterPlan();
  EXPECT_EQ(Plan().zoomBar->value(), 100);
  SetTraverse({{1100, 100}, {1200, 100}, {1150, 300}});
  EnterPlan();
  EXPECT_EQ(Plan().zoomBar->value(), 5);
  ExpectAllInside(kEntryMargin);
}

// After "Вписать" an entry fits again: a point placed far off since is brought in.
TEST_F(PlanEntryView, FittedByTheUserFitsAgain) {
  SetTraverse({{100, 100}, {200, 100}, {150, 300}});
  EnterPlan();
  Click(Plan().fitButton);
  const int fitted = Plan().zoomBar->value();
  EXPECT_GT(fitted, 5);
  EnterPlan();
  EXPECT_EQ(Plan().zoomBar->value(), fitted);
  SetPoints({{"", 2000, 200}});
  EnterPlan();
  EXPECT_LT(Plan().zoomBar->value(), 5);
  ExpectAllInside();
}

// With the error ellipses shown "Вписать" keeps every ellipse, as magnified, in the
// frame: for the sample they reach past its stations, so it zooms out for them.
TEST_F(PlanEntryView, FitKeepsTheEllipsesInTheFrame) {
  EnterSample();
  Click(Plan().fitButton);
  const int withoutEllipses = Plan().zoomBar->value();
  ClickBox(Plan().showEllipsesCheck);
  Click(Plan().fitButton);
  EXPECT_LT(Plan().zoomBar->value(), withoutEllipses);
  const std::vector<PlanEllipse> ellipses = ShownEllipses(Plan());
  ASSERT_FALSE(ellipses.empty());
  const double scale = Plan().View().Scale;
  for (const PlanEllipse& ellipse : ellipses) {
    const GroundPoint reach = EllipseReach(ellipse, kDefaultEllipseMagnification);
    const QPoint centre = InFrame(ellipse.Centre);
    const QRect box(
        centre - QPoint(static_cast<int>(reach.Y * scale), static_cast<int>(reach.X * scale)),
        centre + QPoint(static_cast<int>(reach.Y * scale), static_cast<int>(reach.X * scale)));
    EXPECT_TRUE(Inner().contains(box)) << ellipse.Centre.X << " " << ellipse.Centre.Y;
  }
  EXPECT_TRUE(Messages().Texts().isEmpty());
}

}  // namespace
}  // namespace mirvel
