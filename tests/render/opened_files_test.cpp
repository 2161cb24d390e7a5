// Open picture on real files: every kind of file the program writes (Save picture in colour mode
// and not, Render picture in each style, quindel-render's own pictures) opens with its b, view,
// colour mode and method; files it did not write (a PNG with no text, text,
// an empty file, a cut one, a folder, the locus) give a message that names the file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "model/opened_picture.h"
#include "model/picture_info.h"
#include "model/render_job.h"
#include "model/saved_picture.h"
#include "render/shell_quote.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The Julia pane at its default size, and its views.
constexpr TPaneSize Pane{500, 400};
// Both views have the pane's shape, 500/400 = 1.25: this one is 5 by 4, Zoomed is 0.125 by 0.1.
// They therefore come back unchanged when a file is opened for the pane, and the expected results
// can repeat them.
const TPlaneView Start{.XMin = -2, .XMax = 3, .YMax = 2, .YMin = -2};
// YMax stands before YMin here, while --view takes the lower bound first: this view is
// 0.125,0.25,0.4,0.5 on a command line.
const TPlaneView Zoomed{.XMin = 0.125, .XMax = 0.25, .YMax = 0.5, .YMin = 0.4};

// Each helper writes one file and returns its path, so the case tables can call it in place. The
// helpers check with EXPECT, as gtest's ASSERT needs a function that returns void; after a failed
// write the path is still returned and the test goes on.
class OpenedFiles : public testing::Test {
 protected:
  std::string File(const std::string& name) const { return Temp.File(name); }

  // Save picture of the pane's picture, as the window writes it.
  std::string Saved(const std::string& name, const TPictureRequest& picture) const {
    const std::string path = File(name);
    // Plain white will do: the tests compare what is read back about the picture, not its pixels.
    const TRgbImage pixels(int(Pane.Width), int(Pane.Height), TRgb{255, 255, 255});
    // SavePicture returns its error message, so an empty string means that the file was written.
    EXPECT_EQ(SavePicture(pixels, PictureText(picture, path), path), "");
    return path;
  }

  // Render picture's job, run to its end.
  std::string RenderedByJob(const std::string& name, const TPictureRequest& picture) const {
    TRenderJobRequest request{picture, File(name), 2, 99};
    // Few points keep the job short: at 100x80 pixels, 2 a pixel make 16,000.
    request.Picture.PointsPerPixel = 2;
    TRenderJob job(request);
    // The wait has a limit, so a job that never ends fails the test instead of hanging it. The
    // steady clock is not moved by changes to the system's time.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (job.State() == TRenderJobState::Running && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // This also catches the time limit: the state is then still Running, not Written.
    EXPECT_EQ(job.State(), TRenderJobState::Written) << job.Error();
    return request.Output;
  }

  // quindel-render's own file for the arguments.
  std::string RenderedByCommand(const std::string& name, const std::string& args) const {
    const std::string path = File(name);
    // The shell splits args into words, so they go in unquoted; only the path is quoted. When the
    // time runs out, timeout ends the command and exits with a status other than 0, which the
    // check below reports.
    const std::string command = std::string("timeout 60 ") + QUINDEL_RENDER_BINARY + " " + args +
                                " --quiet -o " + ShellQuoted(path);
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return path;
  }

  std::string Written(const std::string& name, const std::string& bytes) const {
    const std::string path = File(name);
    // The unnamed stream is closed at the end of this statement, so the bytes are in the file
    // before its path is returned. Empty bytes still create the file.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // gtest builds a new fixture for each test, so a file name has to be unique only within its own
  // test.
  const TTempFolder Temp{"opened_files"};
};

// The 100x80 size has the same 1.25 shape as the views and the pane.
TPictureRequest Picture(double bRe, double bIm, const TPlaneView& view, TAttractorStyle style,
                        TAttractorMethod method = TAttractorMethod::Chaos) {
  return TPictureRequest{.BRe = bRe,
                         .BIm = bIm,
                         .View = view,
                         .Width = 100,
                         .Height = 80,
                         .Style = style,
                         .Method = method};
}

// A PNG with no text.
std::string NoText(const std::string& path) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  std::string error;
  EXPECT_EQ(WritePng(out, TRgbImage(2, 2, {0, 0, 0}), std::vector<TPngText>{}, error),
            TPngResult::Written);
  // Closing flushes the stream, so the PNG is complete on disk before it is opened by its path.
  std::fclose(out);
  return path;
}

// Colour mode is expected on for the halves style only; plain and density both open with it off.
TEST_F(OpenedFiles, EveryKindOfFileTheProgramWritesOpensWithWhatItShows) {
  struct TCase {
    const char* Name;
    std::string Path;
    TOpenedPicture Expected;
  };
  // The whole table is built, and every file in it written, before the loop opens the first one;
  // two cases with the same file name would overwrite each other.
  const TCase cases[] = {
      {"Save picture, colour mode on",
       Saved("saved-on.png", Picture(0.5, 0.5, Start, TAttractorStyle::Halves)),
       {0.5, 0.5, Start, true, TAttractorMethod::Chaos}},
      {"Save picture, colour mode off",
       Saved("saved-off.png", Picture(-0.3, 0.6, Zoomed, TAttractorStyle::Plain)),
       {-0.3, 0.6, Zoomed, false, TAttractorMethod::Chaos}},
      {"Save picture of the exact picture",
       Saved("saved-exact.png",
             Picture(0.5, 0.5, Start, TAttractorStyle::Halves, TAttractorMethod::Exact)),
       {0.5, 0.5, Start, true, TAttractorMethod::Exact}},
      {"Render picture, halves",
       RenderedByJob("job-halves.png", Picture(0.35, 0.65, Start, TAttractorStyle::Halves)),
       {0.35, 0.65, Start, true, TAttractorMethod::Chaos}},
      {"Render picture, plain",
       RenderedByJob("job-plain.png", Picture(0.35, 0.65, Zoomed, TAttractorStyle::Plain)),
       {0.35, 0.65, Zoomed, false, TAttractorMethod::Chaos}},
      {"Render picture, exact",
       RenderedByJob("job-exact.png",
                     [] {
                       // Setting Method afterwards gives the same request as passing Exact for the
                       // last argument of Picture.
                       TPictureRequest p = Picture(0.35, 0.65, Zoomed, TAttractorStyle::Halves);
                       p.Method = TAttractorMethod::Exact;
                       return p;
                     }()),
       {0.35, 0.65, Zoomed, true, TAttractorMethod::Exact}},
      {"Render picture, density",
       RenderedByJob("job-density.png", Picture(0.7, 0.3, Start, TAttractorStyle::Density)),
       {0.7, 0.3, Start, false, TAttractorMethod::Chaos}},
      {"quindel-render, halves and exact by default",
       RenderedByCommand("halves.png", "attractor 0.5+0.5i --view -2,3,-2,2 --size 100x80"),
       {0.5, 0.5, Start, true, TAttractorMethod::Exact}},
      {"quindel-render, plain",
       RenderedByCommand("plain.png",
                         "attractor 0.3,0.6 --view 0.125,0.25,0.4,0.5 --size 50x40 --style plain"),
       {0.3, 0.6, Zoomed, false, TAttractorMethod::Exact}},
      {"quindel-render, the chaos game",
       RenderedByCommand("chaos.png",
                         "attractor 0.3,0.6 --view 0.125,0.25,0.4,0.5 --size 50x40 --method chaos"),
       {0.3, 0.6, Zoomed, true, TAttractorMethod::Chaos}},
      // Its own aspect, square, widened to the pane's.
      {"quindel-render, density, a square picture",
       RenderedByCommand("density.png",
                         "attractor 0.7,0.3 --view -1,1,-1,1 --size 60 "
                         "--points 10000 --style density"),
       {0.7,
        0.3,
        {.XMin = -1.25, .XMax = 1.25, .YMax = 1, .YMin = -1},
        false,
        TAttractorMethod::Chaos}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TOpenedPictureRead read = OpenPictureFile(c.Path, Pane);
    // A file that does not open ends the test here, since its Picture would have nothing to
    // compare; the trace names the case.
    ASSERT_EQ(read.Error, "");
    EXPECT_EQ(read.Picture, c.Expected);
  }
}

TEST_F(OpenedFiles, FilesItDidNotWriteAreNamedWithTheReason) {
  // A good picture, read back whole as the source of the cut file below.
  const std::string saved = Saved("whole.png", Picture(0.5, 0.5, Start, TAttractorStyle::Halves));
  std::ifstream in(saved, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  struct TCase {
    const char* Name;
    std::string Path;
    std::string Reason;
  };
  // A PNG ends with the 12-byte IEND chunk, so dropping 20 bytes removes it and the last 8 bytes
  // before it, while the signature at the start stays. The text file is named .png, so it has to
  // be refused by its contents.
  const TCase cases[] = {
      {"a PNG with no text", NoText(File("other.png")),
       "it holds no b: it is not a picture that quindel saved or rendered"},
      {"the locus", RenderedByCommand("locus.png", "locus --size 40"),
       "it is a picture of the connectedness locus, which has no b"},
      {"text", Written("notes.png", "b = 0.5,0.5\n"), "it is not a PNG file"},
      {"empty", Written("empty.png", ""), "it is empty"},
      {"cut short", Written("cut.png", bytes.substr(0, bytes.size() - 20)), "it is cut short"},
      {"a folder", Temp.Path, "it is a folder"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The whole message is compared, so a file that opens, with its empty error, fails here too.
    EXPECT_EQ(OpenPictureFile(c.Path, Pane).Error,
              "cannot open " + QuotedForMessage(c.Path) + ": " + c.Reason);
  }
}

}  // namespace
