// The explorer's pictures to files, on quindel-render's own code: Save picture's pane through
// its palette with its text chunks, and Render picture's job on threads of its own, which
// reports its progress, can be cancelled, and leaves no file when it does not finish.

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "model/pane_layout.h"
#include "model/picture_info.h"
#include "model/render_command.h"
#include "model/render_job.h"
#include "model/saved_picture.h"
#include "model/simple_dib.h"
#include "render/exact_attractor.h"
#include "render/render_description.h"
#include "render_test_support.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The picture tests' own folder.
struct TFolder : TTempFolder {
  TFolder() : TTempFolder("picture_files") {}
};

// A PNG file's text chunks: the key's value, and whether it came as iTXt.
struct TChunk {
  std::string Value;
  bool International = false;
};

std::map<std::string, TChunk> ReadTexts(const std::string& path) {
  std::map<std::string, TChunk> texts;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return texts;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_read_info(png, info);
    png_textp text = nullptr;
    const int count = png_get_text(png, info, &text, nullptr);
    for (int i = 0; i < count; ++i)
      texts[text[i].key] = {text[i].text, text[i].compression == PNG_ITXT_COMPRESSION_NONE};
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return texts;
}

TRenderJobRequest SmallRequest(const std::string& output) {
  TRenderJobRequest r;
  r.Picture.BRe = 0.5;
  r.Picture.BIm = 0.5;
  r.Picture.View = TPlaneView{.XMin = -0.6,
                              .XMax = 1.4,
                              .YMax = 1.2,
                              .YMin = -0.3};  // reversed rows, as the Julia pane has it
  r.Picture.Width = 80;
  r.Picture.Height = 60;
  r.Picture.PointsPerPixel = 40;
  r.Picture.Style = TAttractorStyle::Halves;
  r.Output = output;
  r.Threads = 2;
  r.Seed = 1234;
  return r;
}

// quindel-render's own steps for the job's command line: the options it parses and the picture
// it draws with the seed.
TRenderOptions CommandOptions(const TRenderJobRequest& r) {
  std::vector<std::string> words = RenderCommandArguments(r.Picture, r.Output);
  words.resize(words.size() - 2);  // without "-o FILE", which OptionsFor adds
  words.insert(words.end(), {"--threads", std::to_string(r.Threads)});
  return OptionsFor(words);
}

// On one thread: on more, the threads share the points out as they come, so that the picture
// also depends on which thread took which.
TEST(RenderJob, WritesWhatQuindelRenderDrawsForTheCommandLineWithTheSeed) {
  TFolder folder;
  TRenderJobRequest request = SmallRequest(folder.File("job.png"));
  request.Threads = 1;
  for (const auto& [method, style] :
       {std::pair{TAttractorMethod::Chaos, TAttractorStyle::Halves},
        std::pair{TAttractorMethod::Chaos, TAttractorStyle::Plain},
        std::pair{TAttractorMethod::Chaos, TAttractorStyle::Density},
        std::pair{TAttractorMethod::Exact, TAttractorStyle::Halves},
        std::pair{TAttractorMethod::Exact, TAttractorStyle::Density}}) {
    TRenderJobRequest r = request;
    r.Picture.Method = method;
    r.Picture.Style = style;
    TRenderJob job(r);
    ASSERT_EQ(WaitForEnd(job), TRenderJobState::Written) << job.Error();
    EXPECT_EQ(job.Progress(), 1.0);
    const TRenderOptions options = CommandOptions(r);
    TProgressBar quiet(stderr, false);
    const TRgbImage expected = RenderAttractorPicture(options, r.Seed, quiet).Image;
    const TRgbImage written = ReadPng(r.Output);
    ASSERT_EQ(written.Width(), 80);
    ASSERT_EQ(written.Height(), 60);
    int plotted = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 80; ++x) {
        ASSERT_EQ(written.At(x, y), expected.At(x, y)) << x << "," << y;
        plotted += written.At(x, y) != TRgb{255, 255, 255};
      }
    EXPECT_GT(plotted, 500);
    const auto texts = ReadTexts(r.Output);
    EXPECT_EQ(texts.at("Software").Value, "quindel-render");
    EXPECT_EQ(texts.at("Description").Value, RenderDescription(options));
    // Only the picture is left in the folder: no temporary file.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"job.png"});
  }
}

// The system starts fewer threads than the job asks for: the picture is drawn on those that
// started (the job's steps' thread alone draws what all would have on one thread); only
// when none starts does the job fail, saying why.
TEST(RenderJob, ThreadsThatCannotStartLeaveThePictureToThoseThatDid) {
  TFolder folder;
  for (const int threads : {1, 4}) {
    for (const int starts : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << threads << " threads, " << starts << " start");
      TRenderJobRequest r = SmallRequest(folder.File("job.png"));
      r.Threads = threads;
      int tries = 0;
      TRenderJob job(r, [&tries, starts](std::function<void()> body) {
        if (tries++ >= starts)
          throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        return std::thread(std::move(body));
      });
      if (starts == 0) {
        ASSERT_EQ(WaitForEnd(job), TRenderJobState::Failed);
        EXPECT_NE(job.Error().find("cannot start the rendering of '" + r.Output + "': "),
                  std::string::npos)
            << job.Error();
        EXPECT_NE(job.Error().find("Resource temporarily unavailable"), std::string::npos)
            << job.Error();
        EXPECT_TRUE(folder.Names().empty());
        continue;
      }
      ASSERT_EQ(WaitForEnd(job), TRenderJobState::Written) << job.Error();
      EXPECT_EQ(job.Progress(), 1.0);
      const TRgbImage written = ReadPng(r.Output);
      TProgressBar quiet(stderr, false);
      const TRgbImage expected = RenderAttractorPicture(CommandOptions(r), r.Seed, quiet).Image;
      int plotted = 0, differ = 0;
      for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) {
          plotted += written.At(x, y) != TRgb{255, 255, 255};
          differ += written.At(x, y) != expected.At(x, y);
        }
      EXPECT_GT(plotted, 500);
      if (threads == 1) {
        EXPECT_EQ(differ, 0);
      }
      fs::remove(r.Output);
    }
  }
}

// A job of many points: its progress moves on while it runs, and Cancel ends it with no file.
TEST(RenderJob, ReportsProgressAndCancelLeavesNoFile) {
  TFolder folder;
  TRenderJobRequest r = SmallRequest(folder.File("cancelled.png"));
  r.Picture.PointsPerPixel = 2'000'000'000;  // far more than the test waits for
  TRenderJob job(r);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (job.Progress() == 0.0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const double early = job.Progress();
  EXPECT_GT(early, 0.0);
  EXPECT_LT(early, 1.0);
  EXPECT_EQ(job.State(), TRenderJobState::Running);
  // While it runs, nothing is under the target's name: the folder holds the picture's
  // temporary file, or nothing where the picture's file has no name.
  const std::vector<std::string> during = folder.Names();
  EXPECT_LE(during.size(), 1u);
  for (const std::string& name : during) EXPECT_NE(name, "cancelled.png");
  job.Cancel();
  EXPECT_EQ(WaitForEnd(job), TRenderJobState::Cancelled);
  EXPECT_TRUE(folder.Names().empty());
}

// A job dropped while it runs (the window closes) stops and leaves nothing either.
TEST(RenderJob, DroppedWhileRunningLeavesNoFile) {
  TFolder folder;
  TRenderJobRequest r = SmallRequest(folder.File("dropped.png"));
  r.Picture.PointsPerPixel = 2'000'000'000;
  { TRenderJob job(r); }
  EXPECT_TRUE(folder.Names().empty());
}

TEST(RenderJob, FailureIsReportedWithTheFileAndTheReason) {
  TFolder folder;
  struct TCase {
    std::string Output;
    std::string Reason;
  };
  for (const TCase& c : {TCase{folder.File("missing/a.png"), "No such file or directory"},
                         TCase{folder.Path, "Is a directory"}}) {
    TRenderJob job(SmallRequest(c.Output));
    ASSERT_EQ(WaitForEnd(job), TRenderJobState::Failed);
    EXPECT_NE(job.Error().find("'" + c.Output + "'"), std::string::npos) << job.Error();
    EXPECT_NE(job.Error().find(c.Reason), std::string::npos) << job.Error();
  }
  // A size quindel-render refuses is refused with its own message.
  TRenderJobRequest r = SmallRequest(folder.File("large.png"));
  r.Picture.Width = 40000;
  TRenderJob job(r);
  ASSERT_EQ(WaitForEnd(job), TRenderJobState::Failed);
  EXPECT_NE(job.Error().find("--size"), std::string::npos) << job.Error();
  EXPECT_TRUE(folder.Names().empty());
}

// An image of two small panes with a few pixels of known palette indices.
std::unique_ptr<SimpleDIB> Marked(const TPaneLayout& layout) {
  auto image = SimpleDIB::Create(layout.ImageWidth(), layout.ImageHeight());
  for (int y = 0; y < layout.ImageHeight(); ++y)
    for (int x = 0; x < layout.ImageWidth(); ++x) image->SetPixel(x, y, 255);
  const TRect julia = layout.JuliaPane();
  image->SetPixel(julia.left, julia.top, 249);              // red, top-left
  image->SetPixel(julia.right - 1, julia.bottom - 1, 250);  // green, bottom-right
  image->SetPixel(julia.left + 3, julia.top + 1, 0);        // black
  image->SetPixel(julia.left - 1, julia.top, 252);          // blue: the frame line, outside
  return image;
}

TEST(SavedPicture, IsTheJuliaPaneThroughThePalette) {
  const TPaneLayout layout{30, 20, 12, 9};
  const auto image = Marked(layout);
  const TRgbImage picture = PanePicture(*image, layout.JuliaPane());
  ASSERT_EQ(picture.Width(), 12);
  ASSERT_EQ(picture.Height(), 9);
  int notWhite = 0;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 12; ++x) notWhite += picture.At(x, y) != TRgb{255, 255, 255};
  EXPECT_EQ(notWhite, 3);
  EXPECT_EQ(picture.At(0, 0), (TRgb{255, 0, 0}));
  EXPECT_EQ(picture.At(11, 8), (TRgb{0, 255, 0}));
  EXPECT_EQ(picture.At(3, 1), (TRgb{0, 0, 0}));
}

TEST(SavedPicture, WritesThePixelsAndTheTextUnderTheName) {
  TFolder folder;
  const TPaneLayout layout{30, 20, 12, 9};
  const auto image = Marked(layout);
  const TRgbImage picture = PanePicture(*image, layout.JuliaPane());
  TPictureRequest request;
  request.BRe = 0.5;
  request.BIm = -0.25;
  request.View = TPlaneView{.XMin = -2, .XMax = 3, .YMax = 2, .YMin = -2};
  request.Width = 48;
  request.Height = 36;
  // A name beyond Latin-1 puts the command line into an iTXt chunk.
  const std::string path = folder.File("d\xc3\xa9j\xc3\xa0 \xe2\x82\xac.png");
  const std::vector<TPictureText> texts = PictureText(request, path);
  ASSERT_EQ(SavePicture(picture, texts, path), "");
  const TRgbImage written = ReadPng(path);
  ASSERT_EQ(written.Width(), 12);
  ASSERT_EQ(written.Height(), 9);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 12; ++x) EXPECT_EQ(written.At(x, y), picture.At(x, y)) << x << "," << y;
  const auto chunks = ReadTexts(path);
  ASSERT_EQ(chunks.size(), texts.size());
  for (const TPictureText& text : texts) {
    ASSERT_TRUE(chunks.contains(text.Key)) << text.Key;
    EXPECT_EQ(chunks.at(text.Key).Value, text.Value);
    EXPECT_EQ(chunks.at(text.Key).International, text.Key == "Command") << text.Key;
  }
  EXPECT_EQ(chunks.at("b").Value, "0.5,-0.25");
  EXPECT_EQ(folder.Names().size(), 1u);
}

TEST(SavedPicture, FailureNamesTheFileAndLeavesNothing) {
  TFolder folder;
  const TRgbImage picture(4, 3, TRgb{255, 255, 255});
  const std::string missing = folder.File("none/p.png");
  const std::string error = SavePicture(picture, {}, missing);
  EXPECT_NE(error.find("'" + missing + "'"), std::string::npos) << error;
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
  // An existing file that cannot be replaced (a folder in its place) stays as it was.
  fs::create_directory(folder.File("taken.png"));
  EXPECT_NE(SavePicture(picture, {}, folder.File("taken.png")), "");
  EXPECT_TRUE(fs::is_directory(folder.File("taken.png")));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"taken.png"});
}

}  // namespace
