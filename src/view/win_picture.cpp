// Save picture and Render picture: the Julia pane to a PNG file as it is shown, or drawn larger
// by quindel-render's engine on other threads; Open picture, what such a file shows back in the
// window.

#include <random>
#include <string>
#include <string_view>

#include "dialog/render_dialog.h"
#include "model/opened_picture.h"
#include "model/picture_info.h"
#include "model/saved_picture.h"
#include "platform/file_dialog.h"
#include "view/win.h"

namespace {

constexpr const char* PngFilter = "PNG pictures (*.png)";

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// "Saved PATH" as the status line holds it: a path too long for it loses its start, so that
// the file's own name shows.
std::string SavedText(const std::string& path) {
  constexpr size_t Room = TExplorer::StatusTextSize - 1;
  const std::string whole = "Saved " + path;
  if (whole.size() <= Room) return whole;
  constexpr std::string_view Cut = "Saved ...";
  size_t start = path.size() - (Room - Cut.size());
  // Not inside a character of UTF-8.
  while (start < path.size() && (static_cast<unsigned char>(path[start]) & 0xC0) == 0x80) ++start;
  return std::string(Cut) + path.substr(start);
}

// A seed for the rendered picture's digits, new for every picture.
uint64_t NewSeed() {
  std::random_device device;
  return uint64_t(device()) << 32 | uint64_t(device());
}

}  // namespace

std::string TWin::AskPicturePath(const char* title, const std::string& fileName) {
  if (PictureFolder.empty()) PictureFolder = PicturesFolder();
  const auto path =
      GetSaveFileName(this, TSaveFileRequest{title, PictureFolder, fileName, PngFilter});
  if (!path || path->empty()) return {};
  if (const std::string folder = FolderOf(*path); !folder.empty()) PictureFolder = folder;
  return *path;
}

std::string TWin::AskOpenPicturePath() {
  if (PictureFolder.empty()) PictureFolder = PicturesFolder();
  const auto path =
      GetOpenFileName(this, TOpenFileRequest{"Open picture", PictureFolder, PngFilter});
  if (!path || path->empty()) return {};
  if (const std::string folder = FolderOf(*path); !folder.empty()) PictureFolder = folder;
  return *path;
}

void TWin::CmOpenPicture() {
  const std::string path = AskOpenPicturePath();
  if (path.empty()) return;
  const TOpenedPictureRead read = OpenPictureFile(path, Model().Layout().JuliaSize());
  if (!read.Ok()) {
    MessageBox(read.Error.c_str(), "Open picture", MB_OK);
    return;
  }
  ShowViewChange(Model().OpenPicture(read.Picture));
}

// The pane is taken as it is shown when the command comes: the picture does not grow while the
// file dialog is open, as no batch runs then.
void TWin::CmSavePicture() {
  const SimpleDIB* image = Model().Image();
  if (!image) return;
  const TRgbImage pixels = PanePicture(*image, Model().Layout().JuliaPane());
  const TPictureRequest picture = Model().JuliaPicture();
  const std::string path = AskPicturePath("Save picture", SavedPictureName(picture));
  if (path.empty()) return;
  if (const std::string error = SavePicture(pixels, PictureText(picture, path), path);
      !error.empty()) {
    MessageBox(error.c_str(), "Save picture", MB_OK);
    return;
  }
  ShowSaved(path);
}

void TWin::ShowSaved(const std::string& path) {
  Model().SetStatusText(SavedText(path));
  InvalidateRect(Model().StatusRect());
}

void TWin::CmRenderPicture() {
  if (Job && Job->State() != TRenderJobState::Running) EndRenderJob();
  if (Job) {
    MessageBox(("A picture is still being rendered to '" + Job->Target() + "'.").c_str(),
               "Render picture", MB_OK);
    return;
  }
  TRenderDialog dialog(this, Model().JuliaPicture());
  if (dialog.Execute() != IDOK || !dialog.Picture()) return;
  const TPictureRequest& picture = *dialog.Picture();
  const std::string path = AskPicturePath("Render picture", RenderedPictureName(picture));
  if (path.empty()) return;
  Job = std::make_unique<TRenderJob>(
      TRenderJobRequest{picture, path, TRenderJob::DefaultThreads(), NewSeed()});
  Progress = std::make_unique<TProgressWindow>(this, "Render picture", "Rendering " + path);
  UpdateMenuItems();
}

void TWin::FollowRenderJob() {
  if (!Job) return;
  if (Progress && Progress->CancelPressed()) {
    Job->Cancel();
    Progress.reset();
  }
  if (Job->State() == TRenderJobState::Running) {
    if (Progress) Progress->SetProgress(Job->Progress(), Job->TimeLeft());
    return;
  }
  EndRenderJob();
}

void TWin::EndRenderJob() {
  Progress.reset();
  // The job's thread has published its outcome and only returns: this waits for nothing.
  const std::unique_ptr<TRenderJob> job = std::move(Job);
  UpdateMenuItems();
  switch (job->State()) {
    case TRenderJobState::Written:
      ShowSaved(job->Target());
      MessageBox(("Wrote '" + job->Target() + "'.").c_str(), "Render picture", MB_OK);
      break;
    case TRenderJobState::Failed:
      MessageBox(job->Error().c_str(), "Render picture", MB_OK);
      break;
    case TRenderJobState::Cancelled:
    case TRenderJobState::Running:
      break;
  }
}
