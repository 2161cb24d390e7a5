// Dialog units to pixels: a quarter of the average character width, an eighth of its height,
// rounded to nearest with halves away from zero; position and size converted on their own.

#include "platform/dialog_units.h"

#include <gtest/gtest.h>

namespace {

struct TMulDivCase {
  int A, B, C, Result;
};

TEST(DialogUnitsTest, MulDivRoundsHalvesAwayFromZero) {
  const TMulDivCase cases[] = {
      {149, 12, 8, 224},               // 223.5
      {13, 12, 8, 20},                 // 19.5
      {10, 6, 4, 15},                  // exact
      {3, 1, 4, 1},                    // 0.75
      {1, 1, 4, 0},                    // 0.25
      {-1, 6, 4, -2},                  // -1.5
      {1, -6, 4, -2},                  // -1.5
      {1, 6, -4, -2},                  // -1.5
      {-1, -6, -4, -2},                // -1.5
      {8, 96, 72, 11},                 // 8 points at 96 dots per inch: 10.67 pixels
      {2000000000, 3, 4, 1500000000},  // the product needs 64 bits
      {7, 7, 0, 0},                    // no divisor
  };
  for (const TMulDivCase& c : cases)
    EXPECT_EQ(TDialogUnits::MulDiv(c.A, c.B, c.C), c.Result) << c.A << " * " << c.B << " / " << c.C;
}

TEST(DialogUnitsTest, RectangleConvertsPositionAndSizeApart) {
  const TDialogUnits units{6, 12};
  // 13 * 12 / 8 = 19.5 twice gives 20 + 20; converting the bottom edge, 26 * 12 / 8, gives 39.
  EXPECT_EQ(units.ToPixels(96, 13, 124, 13), TRect(144, 20, 144 + 186, 40));
  EXPECT_EQ(units.ToPixels(0, 0, 240, 149), TRect(0, 0, 360, 224));
}

}  // namespace
