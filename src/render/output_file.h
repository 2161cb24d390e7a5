#pragma once

// The picture's file. A file is written under a short temporary name in the target's folder
// and renamed to the target only when it is complete and on disk: a failed or stopped run
// leaves nothing under the target's name (and an existing file there untouched). Before any
// work, Open checks that the target can be had: its folder exists and takes the temporary, and
// the target, if it exists, is a regular file that may be written (a symbolic link is followed
// to the file it names, which is the one replaced). The target "-" is standard output, written
// as it comes, when it is not a terminal.

#include <cstdint>
#include <cstdio>
#include <string>

class TOutputFile {
 public:
  explicit TOutputFile(std::string target);
  ~TOutputFile();
  TOutputFile(const TOutputFile&) = delete;
  TOutputFile& operator=(const TOutputFile&) = delete;

  // Checks the target and creates the temporary file; false, with the message, when the
  // target cannot be written.
  bool Open();
  // The open temporary file (or standard output).
  std::FILE* Stream() const { return File; }
  // Flushes the file to disk and renames it to the target; false, with the message, on
  // failure, and the temporary file is gone.
  bool Commit();
  // Removes the temporary file.
  void Discard();
  // The one-line message of the last failure; it names the target.
  const std::string& Error() const { return Message; }
  const std::string& TemporaryName() const { return Temporary; }
  // The target as messages name it: its name in quotes, or "standard output".
  std::string Name() const;
  // The bytes written, once committed.
  uint64_t Size() const { return Bytes; }

 private:
  bool OpenStandardOutput();
  bool Fail(const char* what, int error);
  bool FailWith(const std::string& why);

  std::string Target;
  // The file that is replaced: the target, or what its symbolic links lead to.
  std::string Destination;
  std::string Temporary;
  std::FILE* File = nullptr;
  bool ToStandardOutput = false;
  uint64_t Bytes = 0;
  std::string Message;
};
