// The PNG text of Save picture: what the picture shows and the command that draws it larger.

#include "model/picture_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PictureTextTest, EntriesInOrder) {
  TPictureFacts f;
  f.BRe = -0.5;
  f.BIm = 0.25;
  f.JuliaView = TPlaneView{.XMin = -2, .XMax = 3, .YMax = 2, .YMin = -2};
  f.Width = 500;
  f.Height = 400;
  f.ColorMode = true;
  f.SavedName = "/home/u/pictures/dragon.png";
  const std::vector<TPictureText> expected = {
      {"Software", "quindel"},
      {"Description", "attractor of b = -0.5,0.25, view -2,3,-2,2, colour mode on"},
      {"b", "-0.5,0.25"},
      {"Julia view", "-2,3,-2,2"},
      {"Colour mode", "on"},
      {"Command",
       "quindel-render attractor -0.5,0.25 --view -2,3,-2,2 --size 2000x1600 --style halves "
       "-o dragon-large.png"},
  };
  EXPECT_EQ(PictureText(f), expected);
}

TEST(PictureTextTest, PlainWithoutColourModeAndTheViewAsShown) {
  TPictureFacts f;
  f.BRe = 0.5;
  f.BIm = 0.5;
  f.JuliaView = TPlaneView{.XMin = 3, .XMax = -2, .YMax = -2, .YMin = 2};  // reversed by a zoom
  f.Width = 100;
  f.Height = 80;
  f.ColorMode = false;
  f.SavedName = "it's here.png";
  const std::vector<TPictureText> text = PictureText(f);
  ASSERT_EQ(text.size(), 6u);
  EXPECT_EQ(text[3].Value, "3,-2,2,-2");
  EXPECT_EQ(text[4].Value, "off");
  // The command gives the upright mirror view; see CommandView.
  EXPECT_EQ(text[5].Value,
            "quindel-render attractor 0.5,0.5 --view -2,3,-1,3 --size 400x320 --style plain "
            "-o 'it'\\''s here-large.png'");
}

TEST(PictureTextTest, KeysAreValidPngKeywords) {
  for (const TPictureText& t : PictureText(TPictureFacts{})) {
    EXPECT_GE(t.Key.size(), 1u);
    EXPECT_LE(t.Key.size(), 79u);
    EXPECT_NE(t.Key.front(), ' ');
    EXPECT_NE(t.Key.back(), ' ');
    EXPECT_EQ(t.Key.find("  "), std::string::npos);
    for (const char c : t.Key) EXPECT_TRUE(c >= 32 && c < 127) << t.Key;
  }
}

TEST(LargerPictureNameTest, LastPartWithoutPng) {
  EXPECT_EQ(LargerPictureName("/home/u/a.png"), "a-large.png");
  EXPECT_EQ(LargerPictureName("a.png"), "a-large.png");
  EXPECT_EQ(LargerPictureName("a"), "a-large.png");
  EXPECT_EQ(LargerPictureName("dir.png/b.jpeg"), "b.jpeg-large.png");
  EXPECT_EQ(LargerPictureName("/home/u/"), "quindel-large.png");
  EXPECT_EQ(LargerPictureName(""), "quindel-large.png");
}

}  // namespace
