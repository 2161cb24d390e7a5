// Save picture and Render picture as a user does them: Ctrl+S or Ctrl+R, the dialogs answered
// from the keyboard (a path typed into the file dialog's name field, Enter), the files read back.
// Save picture writes the Julia pane's screen pixels with b and the view in its text; Render
// picture writes what quindel-render writes for the same command line while the window goes on
// taking picks, and Cancel leaves no file. A folder that cannot be written gives a message box,
// and the program goes on. Open picture shows a saved picture again.
#include <X11/keysym.h>
#include <png.h>
#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/number_text.h"
#include "engine/plane_view.h"
#include "quindel_fixture.h"

namespace quindel_e2e {
namespace {

namespace fs = std::filesystem;
using xharness::WaitUntil;

// b = 0.4 + 0.4i (the pick at this parameter-pane pixel): a dust whose two halves lie apart, so
// that its picture soon stops changing; (300, 100) is b = 0.5 + 0.5i, the twindragon.
constexpr Point RestingB{280, 120};
constexpr Point TwindragonB{300, 100};

struct TPng {
  int Width = 0;
  int Height = 0;
  std::vector<Rgb> Pixels;
  std::map<std::string, std::string> Texts;
  Rgb At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};

// The picture and text chunks of a PNG file; nothing when it cannot be read.
std::optional<TPng> ReadPng(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  TPng* result = new TPng;
  bool ok = false;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_alpha(png);
    png_set_strip_16(png);
    png_read_update_info(png, info);
    result->Width = int(png_get_image_width(png, info));
    result->Height = int(png_get_image_height(png, info));
    std::vector<png_byte> row(png_get_rowbytes(png, info));
    for (int y = 0; y < result->Height; ++y) {
      png_read_row(png, row.data(), nullptr);
      for (int x = 0; x < result->Width; ++x)
        result->Pixels.push_back(Rgb(row[3 * x]) << 16 | Rgb(row[3 * x + 1]) << 8 |
                                 Rgb(row[3 * x + 2]));
    }
    png_read_end(png, info);
    png_textp text = nullptr;
    const int count = png_get_text(png, info, &text, nullptr);
    for (int i = 0; i < count; ++i) result->Texts[text[i].key] = text[i].text;
    ok = true;
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  std::optional<TPng> out;
  if (ok) out = std::move(*result);
  delete result;
  return out;
}

class PictureTest : public QuindelTest {
 protected:
  void SetUp() override {
    QuindelTest::SetUp();
    std::string pattern = ::testing::TempDir() + "quindel_pictures_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    Folder = pattern;
  }
  void TearDown() override {
    QuindelTest::TearDown();
    fs::remove_all(Folder);
  }

  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Folder))
      names.push_back(entry.path().filename());
    return names;
  }

  // The program holds a file of the folder open: the kernel shows one that has no name as
  // "FOLDER/#INODE (deleted)".
  bool WritesInFolder() const {
    std::error_code error;
    const std::string fds = "/proc/" + std::to_string(Program->Pid()) + "/fd";
    for (const auto& entry : fs::directory_iterator(fds, error))
      if (fs::read_symlink(entry.path(), error).parent_path() == Folder && !error) return true;
    return false;
  }

  // Ctrl+R, the render dialog with a picture far larger than a test waits for, and the file
  // dialog with the path; returns once the progress window shows and the picture's file is open.
  // Fatal failures on the way.
  void StartRendering(const std::string& path, WindowId& progress) {
    WindowId dialog = 0;
    ASSERT_NO_FATAL_FAILURE(OpenWith(XK_r, "Render picture", dialog));
    FillRenderDialog(1000, 800, 10'000'000);
    const std::vector<WindowId> before = Session.ClientList();
    const std::optional<WindowId> files = Session.WaitForNewClient(before);
    ASSERT_TRUE(files) << "no file dialog; " << Shot("no-file-dialog");
    ASSERT_TRUE(WaitUntil([&] { return Session.ActiveWindow() == *files; }));
    const std::vector<WindowId> beforeFile = Session.ClientList();
    AnswerFileDialog(*files, path);
    const std::optional<WindowId> shown = WaitForWindowTitled(beforeFile, "Render picture");
    ASSERT_TRUE(shown) << "no progress window; " << Shot("no-progress");
    progress = *shown;
    ASSERT_TRUE(WaitUntil([&] { return WritesInFolder(); })) << "the picture's file is not open";
  }

  // A key with Control on the main window; the window it opens, with the title given, once it
  // has the focus. Fatal failures on the way.
  void OpenWith(xharness::KeySymbol key, const std::string& title, WindowId& window) {
    ASSERT_TRUE(WaitUntil([&] { return Session.ActiveWindow() == Frame; })) << "no focus";
    const std::vector<WindowId> before = Session.ClientList();
    Session.PressKeys({XK_Control_L, key});
    const std::optional<WindowId> opened = Session.WaitForNewClient(before);
    ASSERT_TRUE(opened) << "the key opened no window";
    window = *opened;
    ASSERT_TRUE(WaitUntil([&] { return Session.ActiveWindow() == window; }))
        << "the window has no focus; " << Shot("no-focus");
    EXPECT_EQ(Session.Title(window), title);
  }

  // Answers the open file dialog: the whole name field replaced by the path, then Enter.
  void AnswerFileDialog(WindowId dialog, const std::string& path) {
    Session.PressKeys({XK_Control_L, XK_a});
    Session.TypeText(path);
    AcceptFileDialog(dialog);
  }

  // Enter in the file dialog's name field. An Enter that comes while the field's completer
  // still shows the folders of the typed path only closes the completer: then once more.
  void AcceptFileDialog(WindowId dialog) {
    for (int i = 0; i < 3 && Session.Viewable(dialog); ++i) {
      Session.PressKey(XK_Return);
      WaitUntil([&] { return !Session.Viewable(dialog); }, Milliseconds{3000});
    }
    EXPECT_FALSE(Session.Viewable(dialog)) << "the file dialog stays; " << Shot("file-dialog");
  }

  // A window the program opens by itself (a message box, the progress window) with the title.
  std::optional<WindowId> WaitForWindowTitled(const std::vector<WindowId>& before,
                                              const std::string& title,
                                              Milliseconds timeout = Milliseconds{30000}) {
    std::optional<WindowId> found;
    WaitUntil(
        [&] {
          for (const WindowId w : Session.ClientList())
            if (std::find(before.begin(), before.end(), w) == before.end() &&
                Session.Title(w) == title)
              found = w;
          return found.has_value();
        },
        timeout);
    return found;
  }

  // The message box a render ends with. The progress window has the same title and may still be
  // there when the file is written, but is gone before the box shows: the box is the new window
  // of that title that has the focus and still has it, and is still there, half a second later.
  std::optional<WindowId> WaitForRenderBox(const std::vector<WindowId>& before) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      std::optional<WindowId> box;
      const auto focused = [&] {
        const std::optional<WindowId> active = Session.ActiveWindow();
        return active && std::find(before.begin(), before.end(), *active) == before.end() &&
               Session.Title(*active) == "Render picture" && Session.Viewable(*active);
      };
      if (WaitUntil([&] { return focused() && (box = Session.ActiveWindow(), true); },
                    Milliseconds{1000})) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        if (focused() && Session.ActiveWindow() == box) return box;
      }
    }
    return std::nullopt;
  }

  // The render dialog filled in from the keyboard (the width field has the focus with its text
  // selected; Tab selects the next field's text), with the style it proposes.
  // The chaos game with its points: the dialog opens on the exact method, the next control
  // after the points, and the arrow down from it checks the chaos game.
  void FillRenderDialog(int width, int height, long long pointsPerPixel) {
    Session.TypeText(std::to_string(width));
    Session.PressKey(XK_Tab);
    Session.TypeText(std::to_string(height));
    Session.PressKey(XK_Tab);
    Session.TypeText(std::to_string(pointsPerPixel));
    Session.PressKey(XK_Tab);
    Session.PressKey(XK_Down);
    Session.PressKey(XK_Return);
  }

  void PickResting() {
    ASSERT_TRUE(PickAt(RestingB, [](const ScreenImage& julia, const ScreenImage&) {
      return julia.CountIf(NotWhite) > 300;
    })) << Shot("pick");
    MoveTo({ImageArea.Width + 50, ImageArea.Height + 60});  // off the panes: picks nothing
    ASSERT_TRUE(StandsStill(JuliaPane, Milliseconds{1500}, {}, Milliseconds{20000}))
        << "the picture of b = 0.4 + 0.4i keeps changing";
  }

  std::string Folder;
};

// A b picked at a pixel of the parameter pane at start (2 / 400 a pixel) is written to a
// thousandth of that pixel.
constexpr double PickedTolerance = 2.0 / 400 * PixelShare;

std::string BText(Point pixel) {
  const TPlanePoint b = PickPoint(DefaultParamView, TPaneSize{400, 400}, pixel.X, pixel.Y);
  return NumberText(b.Re, PickedTolerance) + "," + NumberText(b.Im, PickedTolerance);
}

// The file dialog proposes a name from b in the user's pictures folder: Enter takes it.
TEST_F(PictureTest, SavePictureWritesTheJuliaPaneAsShownWithBAndTheViewInItsText) {
  const std::string pictures = Folder + "/home/Pictures";
  fs::create_directories(pictures);
  ASSERT_NO_FATAL_FAILURE(StartProgram({}, {"/usr/bin/env", "HOME=" + Folder + "/home"}));
  ASSERT_NO_FATAL_FAILURE(PickResting());
  const ScreenImage shown = CaptureImage(JuliaPane);

  WindowId dialog = 0;
  ASSERT_NO_FATAL_FAILURE(OpenWith(XK_s, "Save picture", dialog));
  AcceptFileDialog(dialog);
  const TPlanePoint b = PickPoint(DefaultParamView, TPaneSize{400, 400}, RestingB.X, RestingB.Y);
  const std::string name = "quindel-" + NumberText(b.Re, PickedTolerance) + "+" +
                           NumberText(b.Im, PickedTolerance) + "i.png";
  const std::string path = pictures + "/" + name;
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(path); })) << "no file " << path;
  std::optional<TPng> png = ReadPng(path);
  ASSERT_TRUE(png) << path << " is no PNG";
  ASSERT_EQ(png->Width, JuliaWidth);
  ASSERT_EQ(png->Height, JuliaHeight);
  int differing = 0, plotted = 0;
  for (int y = 0; y < JuliaHeight; ++y)
    for (int x = 0; x < JuliaWidth; ++x) {
      differing += png->At(x, y) != shown.At(x, y);
      plotted += png->At(x, y) != White;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(plotted, 300);
  EXPECT_EQ(png->Texts["Software"], "quindel");
  EXPECT_EQ(png->Texts["b"], BText(RestingB));
  EXPECT_EQ(png->Texts["Julia view"], "-2,3,-2,2");
  EXPECT_EQ(png->Texts["Colour mode"], "on");
  EXPECT_EQ(png->Texts["Command"].rfind("quindel-render attractor " + BText(RestingB), 0), 0u)
      << png->Texts["Command"];
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(pictures))
    names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{name});
  // The screen still shows the same picture: saving changed nothing in the window.
  EXPECT_TRUE(StaysUnchanged(JuliaPane, Milliseconds{300}));
}

// Open picture as a user does it: Ctrl+O, the path typed into the file dialog, Enter. The
// picture saved before shows again, elsewhere and later: its b frozen in the status line and its
// attractor in the pane; a file that is no picture of the program's gives a message box.
TEST_F(PictureTest, OpenPictureShowsASavedPictureAgainWithItsBFrozen) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_NO_FATAL_FAILURE(PickResting());
  const ScreenImage savedStatus = CaptureImage(StatusLine);
  const ScreenImage saved = CaptureImage(JuliaPane);
  const std::string path = Folder + "/resting.png";
  WindowId dialog = 0;
  ASSERT_NO_FATAL_FAILURE(OpenWith(XK_s, "Save picture", dialog));
  AnswerFileDialog(dialog, path);
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(path); })) << "no file " << path;

  ASSERT_TRUE(PickAt(TwindragonB, [](const ScreenImage& julia, const ScreenImage&) {
    return julia.CountIf(NotWhite) > 2000;
  })) << Shot("twindragon");
  MoveTo({ImageArea.Width + 50, ImageArea.Height + 60});
  ASSERT_NE(CaptureImage(StatusLine).Pixels(), savedStatus.Pixels());

  ASSERT_NO_FATAL_FAILURE(OpenWith(XK_o, "Open picture", dialog));
  AnswerFileDialog(dialog, path);
  EXPECT_TRUE(WaitUntil([&] { return CaptureImage(StatusLine).Pixels() == savedStatus.Pixels(); }))
      << "the status line does not show the saved b; " << Shot("opened-status");
  ASSERT_TRUE(StandsStill(JuliaPane, Milliseconds{1500}, {}, Milliseconds{20000}))
      << "the opened picture keeps changing";
  // The same set, drawn again by other points: they differ on its edge at most.
  const ScreenImage opened = CaptureImage(JuliaPane);
  int lit = 0, differing = 0;
  for (int y = 0; y < JuliaHeight; ++y)
    for (int x = 0; x < JuliaWidth; ++x) {
      lit += opened.At(x, y) != White;
      differing += (opened.At(x, y) == White) != (saved.At(x, y) == White);
    }
  EXPECT_GT(lit, 300);
  EXPECT_LT(differing, lit / 20) << lit << " lit; " << Shot("opened");
  // b is frozen: the pointer over the parameter pane picks nothing.
  MoveTo({100, 300});
  EXPECT_TRUE(StaysUnchanged(StatusLine, Milliseconds{500})) << Shot("frozen");

  const std::string text = Folder + "/notes.png";
  std::FILE* notes = std::fopen(text.c_str(), "w");
  ASSERT_NE(notes, nullptr);
  std::fputs("b = 0.5,0.5\n", notes);
  std::fclose(notes);
  MoveTo({ImageArea.Width + 50, ImageArea.Height + 60});
  ASSERT_NO_FATAL_FAILURE(OpenWith(XK_o, "Open picture", dialog));
  const std::vector<WindowId> before = Session.ClientList();
  AnswerFileDialog(dialog, text);
  const std::optional<WindowId> box = WaitForWindowTitled(before, "Open picture");
  ASSERT_TRUE(box) << "no message box; " << Shot("no-box");
  ASSERT_TRUE(WaitUntil([&] { return Session.ActiveWindow() == *box; }));
  Session.PressKey(XK_Return);
  EXPECT_TRUE(WaitUntil([&] { return !Session.Viewable(*box); }));
  // The box gone, the window shows again what it covered: the same b.
  EXPECT_TRUE(WaitUntil([&] { return CaptureImage(StatusLine).Pixels() == savedStatus.Pixels(); }))
      << "b changed; " << Shot("after-box");
  EXPECT_TRUE(Program->Running());
}

TEST_F(PictureTest, SavingIntoAFolderThatCannotBeWrittenShowsAMessageAndGoesOn) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  WindowId dialog = 0;
  ASSERT_NO_FATAL_FAILURE(OpenWith(XK_s, "Save picture", dialog));
  const std::vector<WindowId> before = Session.ClientList();
  // /sys takes no new file, whoever asks.
  AnswerFileDialog(dialog, "/sys/quindel-picture.png");
  const std::optional<WindowId> box = WaitForWindowTitled(before, "Save picture");
  ASSERT_TRUE(box) << "no message box; " << Shot("no-box");
  ASSERT_TRUE(WaitUntil([&] { return Session.ActiveWindow() == *box; }));
  Session.PressKey(XK_Return);
  EXPECT_TRUE(WaitUntil([&] { return !Session.Viewable(*box); }));
  EXPECT_FALSE(fs::exists("/sys/quindel-picture.png"));
  // The program goes on: a pick draws the twindragon.
  EXPECT_TRUE(PickAt(TwindragonB, [](const ScreenImage& julia, const ScreenImage&) {
    return julia.CountIf(NotWhite) > 2000;
  })) << Shot("after-failure");
  EXPECT_TRUE(Program->Running());
}

// The render's own command line, for quindel-render.
std::vector<std::string> CommandFor(Point pixel, int width, int height, long long perPixel,
                                    const std::string& output) {
  return {"attractor", BText(pixel),
          "--view",    "-2,3,-2,2",
          "--size",    std::to_string(width) + "x" + std::to_string(height),
          "--points",  std::to_string(perPixel * width * height),
          "--style",   "halves",
          "--quiet",   "-o",
          output};
}

TEST_F(PictureTest, RenderPictureWritesWhatQuindelRenderWritesForItsCommandLine) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_TRUE(PickAt(TwindragonB, [](const ScreenImage& julia, const ScreenImage&) {
    return julia.CountIf(NotWhite) > 2000;
  }));
  MoveTo({ImageArea.Width + 50, ImageArea.Height + 60});
  WindowId dialog = 0;
  ASSERT_NO_FATAL_FAILURE(OpenWith(XK_r, "Render picture", dialog));
  constexpr int Width = 250, Height = 200;
  constexpr long long PerPixel = 40;
  FillRenderDialog(Width, Height, PerPixel);
  const std::vector<WindowId> before = Session.ClientList();
  const std::optional<WindowId> files = Session.WaitForNewClient(before);
  ASSERT_TRUE(files) << "no file dialog; " << Shot("no-file-dialog");
  ASSERT_TRUE(WaitUntil([&] { return Session.ActiveWindow() == *files; }));
  EXPECT_EQ(Session.Title(*files), "Render picture");
  const std::string path = Folder + "/rendered.png";
  const std::vector<WindowId> beforeFile = Session.ClientList();
  AnswerFileDialog(*files, path);

  // Done: a message box says so (not the progress window, of the same title, which a slow render
  // shows first).
  const std::optional<WindowId> box = WaitForRenderBox(beforeFile);
  ASSERT_TRUE(box) << "no message box; " << Shot("no-box");
  Session.PressKey(XK_Return);
  EXPECT_TRUE(WaitUntil([&] { return !Session.Viewable(*box); }));

  EXPECT_EQ(FolderNames(), std::vector<std::string>{"rendered.png"});
  const std::optional<TPng> png = ReadPng(path);
  ASSERT_TRUE(png) << path << " is no PNG";
  // quindel-render's own picture of the command line: the same size and text, and, with other
  // digits, the same set in the same colours.
  const std::string reference = Folder + "/reference.png";
  xharness::ChildProcess& render =
      Launch(QUINDEL_RENDER_BINARY, CommandFor(TwindragonB, Width, Height, PerPixel, reference));
  ASSERT_EQ(render.WaitForExit(Milliseconds{60000}), 0);
  const std::optional<TPng> expected = ReadPng(reference);
  ASSERT_TRUE(expected);
  ASSERT_EQ(png->Width, expected->Width);
  ASSERT_EQ(png->Height, expected->Height);
  EXPECT_EQ(png->Texts, expected->Texts);
  int plotted = 0, differing = 0;
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) {
      plotted += png->At(x, y) != White;
      differing += (png->At(x, y) == White) != (expected->At(x, y) == White);
    }
  EXPECT_GT(plotted, Width * Height / 10);
  // 40 points a pixel cover the set: the two pictures differ on its edge at most.
  EXPECT_LT(differing, plotted / 50) << plotted << " plotted";
}

TEST_F(PictureTest, RenderPictureLeavesTheWindowTakingPicksAndCancelLeavesNoFile) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  WindowId progress = 0;
  ASSERT_NO_FATAL_FAILURE(StartRendering(Folder + "/cancelled.png", progress));
  // The job writes beside the target meanwhile, to a file with no name or a temporary one.
  for (const std::string& name : FolderNames()) EXPECT_NE(name, "cancelled.png");

  // The window goes on: a pick draws the twindragon.
  EXPECT_TRUE(PickAt(TwindragonB, [](const ScreenImage& julia, const ScreenImage&) {
    return julia.CountIf(NotWhite) > 2000;
  })) << Shot("pick-while-rendering");
  EXPECT_TRUE(Session.Viewable(progress)) << "the render ended already";

  // Esc in the progress window is its Cancel.
  ASSERT_TRUE(WaitUntil([&] { return Session.ActiveWindow() == progress; }));
  Session.PressKey(XK_Escape);
  ASSERT_TRUE(WaitUntil([&] { return !Session.Viewable(progress); }))
      << "Cancel left the progress window; " << Shot("cancel");
  EXPECT_TRUE(WaitUntil([&] { return FolderNames().empty(); })) << "a file is left";
  EXPECT_TRUE(Program->Running());
}

// The window ended by a signal, or by the loss of its display, while a picture renders: it
// ends as it would without the picture, which leaves no file, named or temporary.
TEST_F(PictureTest, RenderPictureEndedByTheWindowsEndLeavesNoFile) {
  struct TEnd {
    const char* Name;
    // Ends the program; its exit code, as the test sees it, follows.
    std::function<void()> End;
    int ExitCode;
  };
  const TEnd ends[] = {
      {"kill -TERM", [&] { kill(Program->Pid(), SIGTERM); }, 128 + SIGTERM},
      {"the X connection closed", [&] { Session.KillClient(Frame); }, 1},
  };
  for (const TEnd& end : ends) {
    SCOPED_TRACE(end.Name);
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    WindowId progress = 0;
    ASSERT_NO_FATAL_FAILURE(StartRendering(Folder + "/ended.png", progress));
    end.End();
    EXPECT_EQ(Program->WaitForExit(Milliseconds{10000}), end.ExitCode);
    EXPECT_TRUE(FolderNames().empty()) << FolderNames().front();
  }
}

}  // namespace
}  // namespace quindel_e2e
