// The exact bounding box of A(b), against boxes known in closed form: for b = -r on the
// negative axis A(b) spans [-r / (1 - r^2), 1 / (1 - r^2)]; for b = iy the attractor is
// A(-y^2) + iy A(-y^2); the twindragon's box is [-2/3, 5/3] x [-1/3, 4/3].

#include "render/attractor_box.h"

#include <gtest/gtest.h>

namespace {

struct TBoxCase {
  double BRe, BIm;
  double XMin, XMax, YMin, YMax;
};

class AttractorBoxes : public testing::TestWithParam<TBoxCase> {};

TEST_P(AttractorBoxes, MatchTheClosedForm) {
  const TBoxCase& c = GetParam();
  const TPlaneView box = AttractorBox(c.BRe, c.BIm);
  EXPECT_NEAR(box.XMin, c.XMin, 1e-12);
  EXPECT_NEAR(box.XMax, c.XMax, 1e-12);
  EXPECT_NEAR(box.YMin, c.YMin, 1e-12);
  EXPECT_NEAR(box.YMax, c.YMax, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    KnownBoxes, AttractorBoxes,
    testing::Values(TBoxCase{0.5, 0.5, -2.0 / 3, 5.0 / 3, -1.0 / 3, 4.0 / 3},
                    TBoxCase{0.6, 0, 0, 2.5, 0, 0},                  // [0, 1 / (1 - b)]
                    TBoxCase{1.0 / 3, 0, 0, 1.5, 0, 0},              //
                    TBoxCase{0, 0, 0, 1, 0, 0},                      // A(0) = {0, 1}
                    TBoxCase{-0.5, 0, -2.0 / 3, 4.0 / 3, 0, 0},      // r = 1/2
                    TBoxCase{-0.9, 0, -0.9 / 0.19, 1 / 0.19, 0, 0},  // r = 0.9
                    TBoxCase{0, 0.5, -4.0 / 15, 16.0 / 15, -2.0 / 15, 8.0 / 15},
                    TBoxCase{0, -0.5, -4.0 / 15, 16.0 / 15, -8.0 / 15, 2.0 / 15},
                    TBoxCase{0, 0.9, -0.81 / (1 - 0.6561), 1 / (1 - 0.6561),
                             -0.9 * 0.81 / (1 - 0.6561), 0.9 / (1 - 0.6561)}));

TEST(AttractorBox, DefaultViewWidensByFivePercentOfEachSide) {
  const TPlaneView view = DefaultAttractorView(0.5, 0.5);
  EXPECT_NEAR(view.XMin, -2.0 / 3 - 7.0 / 60, 1e-12);
  EXPECT_NEAR(view.XMax, 5.0 / 3 + 7.0 / 60, 1e-12);
  EXPECT_NEAR(view.YMin, -1.0 / 3 - 5.0 / 60, 1e-12);
  EXPECT_NEAR(view.YMax, 4.0 / 3 + 5.0 / 60, 1e-12);
}

TEST(AttractorBox, CloseToTheUnitCircleTheBoxStillHoldsTheSet) {
  // |b| = 1 - 1e-9: far more powers than are summed; the left-out part widens the box.
  const double b = 1 - 1e-9;
  const TPlaneView box = AttractorBox(b, 0);
  EXPECT_LE(box.XMin, 0.0);
  EXPECT_GE(box.XMax, 1 / (1 - b) * (1 - 1e-6));
}

}  // namespace
