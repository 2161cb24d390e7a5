#pragma once

// The picture's file, written under a temporary name in the target's folder and renamed to
// the target only when it is complete and on disk: a failed or stopped run leaves nothing
// under the target's name (and an existing file there untouched).

#include <cstdio>
#include <string>

class TOutputFile {
 public:
  explicit TOutputFile(std::string target);
  ~TOutputFile();
  TOutputFile(const TOutputFile&) = delete;
  TOutputFile& operator=(const TOutputFile&) = delete;

  // Creates the temporary file; false, with the message, when the target's folder does not
  // take it.
  bool Open();
  // The open temporary file.
  std::FILE* Stream() const { return File; }
  // Flushes the file to disk and renames it to the target; false, with the message, on
  // failure, and the temporary file is gone.
  bool Commit();
  // Removes the temporary file.
  void Discard();
  // The one-line message of the last failure; it names the target.
  const std::string& Error() const { return Message; }
  const std::string& TemporaryName() const { return Temporary; }

 private:
  bool Fail(const char* what, int error);

  std::string Target;
  std::string Temporary;
  std::FILE* File = nullptr;
  std::string Message;
};
