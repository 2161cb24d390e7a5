#pragma once

// The file dialogs for saving a file and for opening one, and the folder that pictures are
// saved in by default.

#include <optional>
#include <string>

class TWindow;

struct TSaveFileRequest {
  std::string Title;
  // The folder the dialog opens in, and the file name it proposes there.
  std::string Folder;
  std::string FileName;
  // The kinds of file the dialog lists, as "PNG pictures (*.png)".
  std::string Filter;
};

// Runs the save dialog modally, owned by owner's top-level window: the path of the file chosen
// (the user has agreed to replace it if it exists), none when the dialog was cancelled.
std::optional<std::string> GetSaveFileName(TWindow* owner, const TSaveFileRequest& request);

struct TOpenFileRequest {
  std::string Title;
  // The folder the dialog opens in.
  std::string Folder;
  // The kinds of file the dialog lists, as "PNG pictures (*.png)".
  std::string Filter;
};

// Runs the open dialog modally, owned by owner's top-level window: the path of the file chosen
// (one that exists), none when the dialog was cancelled.
std::optional<std::string> GetOpenFileName(TWindow* owner, const TOpenFileRequest& request);

// The user's pictures folder, or the home folder when there is none.
std::string PicturesFolder();
