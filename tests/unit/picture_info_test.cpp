// The PNG text of Save picture: what the picture shows and the command that draws it larger.

#include "model/picture_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PictureTextTest, EntriesInOrder) {
  TPictureRequest f;
  f.BRe = -0.5;
  f.BIm = 0.25;
  f.View = TPlaneView{.XMin = -2, .XMax = 3, .YMax = 2, .YMin = -2};
  f.Width = 2000;
  f.Height = 1600;
  f.Style = TAttractorStyle::Halves;
  // The whole vector is compared, so order, keys and values all count. A view is written as XMin,
  // XMax, YMin, YMax, which is not the member order of TPlaneView, where YMax comes before YMin.
  const std::vector<TPictureText> expected = {
      {"Software", "quindel"},
      {"Description", "attractor of b = -0.5,0.25, view -2,3,-2,2, colour mode on"},
      {"b", "-0.5,0.25"},
      {"Julia view", "-2,3,-2,2"},
      {"Colour mode", "on"},
      {"Command",
       "quindel-render attractor -0.5,0.25 --view -2,3,-2,2 --size 2000x1600 --method chaos "
       "--style halves "
       "-o dragon-large.png"},
  };
  // The command's output name drops the directory and gains "-large", so running it does not name
  // the saved picture itself.
  EXPECT_EQ(PictureText(f, "/home/u/pictures/dragon.png"), expected);
  // The pane's exact picture: a command that draws it exactly.
  f.Method = TAttractorMethod::Exact;
  // Only Method has changed since the first call, so the command must now say exact where the
  // default gave chaos.
  const std::vector<TPictureText> exact = PictureText(f, "/home/u/pictures/dragon.png");
  ASSERT_EQ(exact.size(), 6u);
  EXPECT_EQ(exact[5].Value,
            "quindel-render attractor -0.5,0.25 --view -2,3,-2,2 --size 2000x1600 --method exact "
            "--style halves -o dragon-large.png");
}

TEST(PictureTextTest, PlainWithoutColourModeAndTheViewAsShown) {
  TPictureRequest f;
  f.BRe = 0.5;
  f.BIm = 0.5;
  f.View = TPlaneView{.XMin = 3, .XMax = -2, .YMax = -2, .YMin = 2};  // reversed by a zoom
  f.Width = 400;
  f.Height = 320;
  f.Style = TAttractorStyle::Plain;
  // The space and the apostrophe force shell quoting: the expected text closes the quote, adds an
  // escaped apostrophe and opens the quote again, so a shell reads one argument, it's
  // here-large.png.
  const std::vector<TPictureText> text = PictureText(f, "it's here.png");
  ASSERT_EQ(text.size(), 6u);
  EXPECT_EQ(text[3].Value, "3,-2,2,-2");
  EXPECT_EQ(text[4].Value, "off");
  // The command gives the view as shown too: quindel-render draws it mirrored as the pane does.
  EXPECT_EQ(text[5].Value,
            "quindel-render attractor 0.5,0.5 --view 3,-2,2,-2 --size 400x320 --method chaos "
            "--style plain "
            "-o 'it'\\''s here-large.png'");
}

TEST(PictureTextTest, KeysAreValidPngKeywords) {
  for (const TPictureText& t : PictureText(TPictureRequest{}, "")) {
    EXPECT_GE(t.Key.size(), 1u);
    EXPECT_LE(t.Key.size(), 79u);
    EXPECT_NE(t.Key.front(), ' ');
    EXPECT_NE(t.Key.back(), ' ');
    EXPECT_EQ(t.Key.find("  "), std::string::npos);
    // Printable ASCII only, which is narrower than the Latin-1 that PNG allows in a keyword.
    for (const char c : t.Key) EXPECT_TRUE(c >= 32 && c < 127) << t.Key;
  }
}

TEST(PictureNameTest, BAndTheSizeInTheNamesOffered) {
  TPictureRequest p;
  p.BRe = 0.5;
  p.BIm = -0.25;
  p.Width = 2000;
  p.Height = 1600;
  // The saved name leaves the size out and the rendered name carries it. The minus of BIm also
  // serves as the separator, so a plus is added only when the number's text has no sign.
  EXPECT_EQ(SavedPictureName(p), "quindel-0.5-0.25i.png");
  EXPECT_EQ(RenderedPictureName(p), "quindel-0.5-0.25i-2000x1600.png");
  p.BIm = 0.25;
  EXPECT_EQ(SavedPictureName(p), "quindel-0.5+0.25i.png");
  p.BRe = -0.0;
  // Testing BIm >= 0 would not do here: it holds for -0.0 and would give "+-0i". The first of the
  // two hyphens in the expected name belongs to the prefix, the second to BRe.
  p.BIm = -0.0;  // a negative zero keeps its sign, with no plus before it
  EXPECT_EQ(SavedPictureName(p), "quindel--0-0i.png");
}

// Only a final ".png" of the last path part is removed: "dir.png/b.jpeg" keeps ".jpeg", and the
// directory's ".png" plays no part. With nothing after the last slash, or no text at all, the name
// falls back to "quindel".
TEST(LargerPictureNameTest, LastPartWithoutPng) {
  EXPECT_EQ(LargerPictureName("/home/u/a.png"), "a-large.png");
  EXPECT_EQ(LargerPictureName("a.png"), "a-large.png");
  EXPECT_EQ(LargerPictureName("a"), "a-large.png");
  EXPECT_EQ(LargerPictureName("dir.png/b.jpeg"), "b.jpeg-large.png");
  EXPECT_EQ(LargerPictureName("/home/u/"), "quindel-large.png");
  EXPECT_EQ(LargerPictureName(""), "quindel-large.png");
}

}  // namespace
