#pragma once

// The picture's file. Nothing is ever left under the target's name but a complete picture that
// is on disk: a failed or stopped run leaves nothing there (and an existing file there
// untouched). Where the folder's file system allows, the picture is written to an unnamed file
// in the target's folder and linked in under the target's name once complete, so that a
// process ended in any way, even by SIGKILL, leaves nothing behind. Elsewhere it is written
// under a short temporary name in that folder and renamed; that name is removed whenever the
// run does not finish, and, in a program that asks for it (RemoveTemporariesAtEnd), also when
// a stop signal or exit() ends the process in the middle. Before any work, Open checks that
// the target can be had: its folder exists and takes a new file, and the target, if it exists,
// is a regular file that may be written (a symbolic link is followed to the file it names,
// which is the one replaced). The target "-" is standard output, written as it comes, when it
// is not a terminal.

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <string>

// How the picture is written before it takes the target's name.
enum class TTemporaryFile {
  // An unnamed file where the folder's file system can make one, else a named temporary.
  UnnamedWherePossible,
  // Always a named temporary (the fallback; for its tests).
  Named,
};

class TOutputFile {
 public:
  explicit TOutputFile(std::string target,
                       TTemporaryFile temporary = TTemporaryFile::UnnamedWherePossible);
  ~TOutputFile();
  TOutputFile(const TOutputFile&) = delete;
  TOutputFile& operator=(const TOutputFile&) = delete;

  // Checks the target and creates the file the picture is written to; false, with the
  // message, when the target cannot be written.
  bool Open();
  // The open file (or standard output).
  std::FILE* Stream() const { return File; }
  // Flushes the file to disk and gives it the target's name; false, with the message, on
  // failure, and nothing of the picture is left.
  bool Commit();
  // Drops the picture: its file is closed and, if it has a name, removed.
  void Discard();
  // The one-line message of the last failure; it names the target.
  const std::string& Error() const { return Message; }
  // The temporary's name while the picture is written under one; empty for an unnamed file.
  const std::string& TemporaryName() const { return Temporary; }
  // The target as messages name it: its name in quotes, or "standard output".
  std::string Name() const;
  // The bytes written, once committed.
  uint64_t Size() const { return Bytes; }

  // For a program that has no stop handling of its own: SIGHUP, SIGINT, SIGQUIT and SIGTERM,
  // and exit() from anywhere (as Qt's on the loss of the display), first remove the named
  // temporaries of every picture still being written, then end the process as they would.
  static void RemoveTemporariesAtEnd();

 private:
  // The unnamed file in the folder; false when the folder's file system cannot make one.
  bool OpenUnnamed(const std::string& folder, mode_t mode, bool keepMode);
  bool OpenNamed(const std::string& folder, mode_t mode, bool keepMode);
  // Gives the complete unnamed file the destination's name.
  bool LinkUnnamed(int fd);
  // Renames the complete named temporary to the destination.
  bool RenameTemporary();
  bool OpenStandardOutput();
  bool Fail(const char* what, int error);
  bool FailWith(const std::string& why);

  std::string Target;
  // The file that is replaced: the target, or what its symbolic links lead to.
  std::string Destination;
  TTemporaryFile Kind;
  std::string Temporary;
  // The named temporary's place in the list of files to remove at a stop; -1 when none.
  int TemporarySlot = -1;
  bool Unnamed = false;
  std::FILE* File = nullptr;
  bool ToStandardOutput = false;
  uint64_t Bytes = 0;
  std::string Message;
};
