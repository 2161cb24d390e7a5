// Open picture's reading of a file's text: the text of every kind of picture the program writes
// gives back its b, view, colour mode and method; a text with values the window cannot show, or
// that is not the program's, gives the reason.

#include "model/opened_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/picture_info.h"
#include "render/render_description.h"

namespace {

// Five to four, the shape of Start and Reversed, 5 by 4, and of Zoomed, 0.125 by 0.1. That match
// lets those views come back unchanged; for a view of another shape the expected value has to be
// the widened one.
constexpr TPaneSize Pane{500, 400};
const TPlaneView Start{.XMin = -2, .XMax = 3, .YMax = 2, .YMin = -2};
const TPlaneView Zoomed{.XMin = 0.125, .XMax = 0.25, .YMax = 0.5, .YMin = 0.4};
// Turned by a half turn, as a zoom dragged to the left makes it.
const TPlaneView Reversed{.XMin = 3, .XMax = -2, .YMax = -2, .YMin = 2};

std::vector<TPngText> Chunks(const std::vector<TPictureText>& texts) {
  std::vector<TPngText> chunks;
  for (const TPictureText& t : texts) chunks.push_back({t.Key, t.Value});
  return chunks;
}

// Save picture's text for the pane's picture.
std::vector<TPngText> Saved(double bRe, double bIm, const TPlaneView& view, bool colour) {
  // The size is four times the pane's on each side, so the picture has the shape of the views
  // used. The flag chooses between Halves and Plain; Density is reached only through Rendered.
  const TPictureRequest picture{.BRe = bRe,
                                .BIm = bIm,
                                .View = view,
                                .Width = 2000,
                                .Height = 1600,
                                .Style = colour ? TAttractorStyle::Halves : TAttractorStyle::Plain};
  return Chunks(PictureText(picture, "/home/u/saved.png"));
}

// quindel-render's text, as Render picture writes it too.
std::vector<TPngText> Rendered(double bRe, double bIm, const TPlaneView& view,
                               TAttractorStyle style) {
  TRenderOptions o;
  o.BRe = bRe;
  o.BIm = bIm;
  o.View = view;
  o.Width = 1000;
  o.Height = 800;
  o.Points = 80'000'000;
  o.Style = style;
  // There is no separate chunk for b, the view or the colour mode here, so the reader has to take
  // them all from the description.
  return {{"Software", "quindel-render"}, {"Description", RenderDescription(o)}};
}

// Replaces the value of the first chunk with this key, or adds a chunk at the end when there is
// none. The list is taken by value, so a shared base such as `saved` stays as it was for the next
// case. Other chunks are untouched: a new Command does not bring the Description into line with
// it.
std::vector<TPngText> With(std::vector<TPngText> texts, const std::string& key,
                           const std::string& value) {
  for (TPngText& t : texts)
    if (t.Key == key) {
      t.Value = value;
      return texts;
    }
  texts.push_back({key, value});
  return texts;
}

// Drops every chunk with the key and keeps the order of the others. A key that does not occur
// changes nothing, and the case would then read the full text.
std::vector<TPngText> Without(std::vector<TPngText> texts, const std::string& key) {
  std::erase_if(texts, [&](const TPngText& t) { return t.Key == key; });
  return texts;
}

TEST(OpenedPictureTest, EveryKindOfPictureGivesBackWhatItShows) {
  struct TCase {
    const char* Name;
    std::vector<TPngText> Texts;
    TOpenedPicture Expected;
  };
  // The texts give a view as XMIN,XMAX,YMIN,YMAX, while TPlaneView holds YMax before YMin, so
  // "-2,3,-2,2" is Start. The method may come from a Method chunk, the description or the command;
  // the cases that add none expect Chaos. The square view is 2 by 2: in 500 x 400 pixels its
  // height stays and its width becomes 2 * 500 / 400 = 2.5, hence -1.25 to 1.25.
  const TCase cases[] = {
      {"Save picture, colour mode on",
       Saved(0.5, 0.5, Start, true),
       {0.5, 0.5, Start, true, TAttractorMethod::Chaos}},
      {"Save picture, colour mode off, a zoomed view",
       Saved(-0.3, 0.6000000000000001, Zoomed, false),
       {-0.3, 0.6000000000000001, Zoomed, false, TAttractorMethod::Chaos}},
      {"Save picture of a reversed view",
       Saved(0.5, 0.5, Reversed, true),
       {0.5, 0.5, Reversed, true, TAttractorMethod::Chaos}},
      {"Save picture with a method",
       With(Saved(0.5, 0.5, Start, true), "Method", "exact"),
       {0.5, 0.5, Start, true, TAttractorMethod::Exact}},
      {"Save picture with a method in its description",
       With(Saved(0.5, 0.5, Start, true), "Description",
            "attractor of b = 0.5,0.5, view -2,3,-2,2, colour mode on, method exact"),
       {0.5, 0.5, Start, true, TAttractorMethod::Exact}},
      {"Save picture with a method in its command",
       With(Saved(0.5, 0.5, Start, true), "Command",
            "quindel-render attractor 0.5,0.5 --method exact --style halves -o a.png"),
       {0.5, 0.5, Start, true, TAttractorMethod::Exact}},
      {"Save picture with the method in its command, written with =",
       With(With(Saved(0.5, 0.5, Start, true), "Description", "attractor of b = 0.5,0.5"),
            "Command", "quindel-render attractor 0.5,0.5 --method=exact -o a.png"),
       {0.5, 0.5, Start, true, TAttractorMethod::Exact}},
      {"Render picture, halves",
       Rendered(0.35, 0.65, Start, TAttractorStyle::Halves),
       {0.35, 0.65, Start, true, TAttractorMethod::Chaos}},
      {"Render picture, plain",
       Rendered(0.35, 0.65, Zoomed, TAttractorStyle::Plain),
       {0.35, 0.65, Zoomed, false, TAttractorMethod::Chaos}},
      // The window draws no density: the same set, plain.
      {"Render picture, density",
       Rendered(0.7, 0.3, Start, TAttractorStyle::Density),
       {0.7, 0.3, Start, false, TAttractorMethod::Chaos}},
      {"a description with a method and a part still to come",
       {{"Description",
         "attractor of b = 0.5,0.5, view -2,3,-2,2, 1 points, style plain, "
         "method exact, exact to 0.1 pixel"}},
       {0.5, 0.5, Start, false, TAttractorMethod::Exact}},
      {"the description of Save picture alone",
       {{"Description", "attractor of b = 0.5,0.5, view -2,3,-2,2, colour mode on"}},
       {0.5, 0.5, Start, true, TAttractorMethod::Chaos}},
      // A view of another aspect, from a picture of another shape, is widened to the pane's.
      {"a square view",
       Rendered(0, 0, TPlaneView{.XMin = -1, .XMax = 1, .YMax = 1, .YMin = -1},
                TAttractorStyle::Halves),
       {0, 0, TPlaneView{.XMin = -1.25, .XMax = 1.25, .YMax = 1, .YMin = -1}, true,
        TAttractorMethod::Chaos}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TOpenedPictureRead read = ReadOpenedPicture(c.Texts, Pane);
    // A refusal is reported with its reason and ends the test, so the picture is compared only
    // when one was read.
    ASSERT_EQ(read.Error, "");
    EXPECT_EQ(read.Picture, c.Expected);
  }
}

TEST(OpenedPictureTest, WhatTheWindowCannotShowIsRefusedWithItsReason) {
  // A text that reads well. The cases built on it change, add or drop a single chunk, so the
  // reason can be put down to that chunk.
  const std::vector<TPngText> saved = Saved(0.5, 0.5, Start, true);
  TRenderOptions locus;
  // The locus case takes its description from RenderDescription rather than a typed string, so a
  // change of the wording there reaches this test.
  locus.Kind = TPictureKind::Locus;
  locus.View = Start;
  struct TCase {
    const char* Name;
    std::vector<TPngText> Texts;
    const char* Error;
  };
  // 0.8,0.6 lies on the unit circle itself, as 0.64 + 0.36 = 1, and the circle is excluded. The
  // mirrored view reverses x alone; Reversed, with both axes turned, is accepted above. The small
  // view's x ends are two doubles apart, far too few for 500 columns. The width of the large one,
  // 2e308, overflows to infinity though both ends are finite. The long value is cut before its
  // line break, so no escape appears, and the dots stand outside the quotes.
  const TCase cases[] = {
      {"no text", {}, "it holds no b: it is not a picture that quindel saved or rendered"},
      {"another program's text",
       {{"Software", "GIMP"}, {"Description", "a cat"}},
       "it holds no b: it is not a picture that quindel saved or rendered"},
      {"the locus",
       {{"Description", RenderDescription(locus)}},
       "it is a picture of the connectedness locus, which has no b"},
      {"b outside the unit disc", With(saved, "b", "0.8,0.6"),
       "its b '0.8,0.6' is outside the unit disc: |b| must be below 1"},
      {"b not a number", With(saved, "b", "half,0"), "its b 'half,0' is not two numbers RE,IM"},
      {"b of three numbers", With(saved, "b", "0.1,0.2,0.3"),
       "its b '0.1,0.2,0.3' is not two numbers RE,IM"},
      {"b infinite", With(saved, "b", "inf,0"), "its b 'inf,0' is not two numbers RE,IM"},
      {"a view of three numbers", With(saved, "Julia view", "-2,3,-2"),
       "its view '-2,3,-2' is not four numbers XMIN,XMAX,YMIN,YMAX"},
      {"an empty view", With(saved, "Julia view", "1,1,-2,2"), "its view '1,1,-2,2' is empty"},
      {"a mirrored view", With(saved, "Julia view", "3,-2,-2,2"),
       "its view '3,-2,-2,2' is mirrored (one axis reversed), which the Julia pane does not show"},
      {"a view too small", With(saved, "Julia view", "0.5,0.5000000000000002,0,1e-16"),
       "its view '0.5,0.5000000000000002,0,1e-16' is too small to draw in the Julia pane's 500 x "
       "400 pixels"},
      {"a view too large", With(saved, "Julia view", "-1e308,1e308,-1e308,1e308"),
       "its view '-1e308,1e308,-1e308,1e308' is too large to draw"},
      {"a colour mode neither on nor off", With(saved, "Colour mode", "yes"),
       "its colour mode 'yes' is neither on nor off"},
      {"a method neither exact nor chaos", With(saved, "Method", "guess"),
       "its method 'guess' is neither exact nor chaos"},
      {"a command's method neither exact nor chaos",
       With(saved, "Command", "quindel-render attractor 0.5,0.5 --method guess -o a.png"),
       "its method 'guess' is neither exact nor chaos"},
      {"b without a view", Without(saved, "Julia view"), "it holds b but no \"Julia view\""},
      {"b without a colour mode", Without(saved, "Colour mode"),
       "it holds b but no \"Colour mode\""},
      {"a style quindel does not draw",
       {{"Description", "attractor of b = 0.5,0.5, view -2,3,-2,2, 1 points, style neon"}},
       "its style 'neon' is not halves, plain or density"},
      {"a description with no view",
       {{"Description", "attractor of b = 0.5,0.5, style plain"}},
       "its description gives no view or no style"},
      // A value the message repeats is quoted, its bytes escaped, and cut to a line's length.
      {"a long value with a line break", With(saved, "b", std::string(50, '7') + "\n"),
       "its b '7777777777777777777777777777777777777777'... is not two numbers RE,IM"},
      {"a control byte", With(saved, "Colour mode", "on\x1b[2J"),
       "its colour mode 'on'$'\\x1b''[2J' is neither on nor off"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Only the reason is compared; what Picture holds after a refusal is left open.
    EXPECT_EQ(ReadOpenedPicture(c.Texts, Pane).Error, c.Error);
  }
}

TEST(OpenedPictureTest, AFileThatCannotBeReadIsNamed) {
  // The path is quoted as a shell would need it: the apostrophe closes the quotes, is written
  // escaped, and the quotes open again. The end of the message is the system's own text for a
  // missing file, so this expectation depends on the platform's wording.
  EXPECT_EQ(OpenPictureFile("/nonexistent/it's.png", Pane).Error,
            "cannot open '/nonexistent/it'\\''s.png': No such file or directory");
}

}  // namespace
