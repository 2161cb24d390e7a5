#pragma once

// Render picture: the picture of a quindel-render command line drawn by quindel-render's own
// engine and written by its own PNG code, on a worker pool of its own, while the window goes on.
// The file is the one `quindel-render` writes for the same command line (on one thread and
// with the same seed, the same bytes; on more, the threads share the points out as they come):
// written under a temporary name and renamed once complete, so that a
// cancelled or failed job leaves no file under the chosen name.
//
// The window's thread starts the job and looks at it now and then: how far it has come, and
// once it is over, how it ended. Nothing the window's thread calls waits for the job, except
// the destructor, which cancels the job first and then waits for its threads (a cancelled
// drawing stops within a few milliseconds).
//
// One of the pool's threads takes the job's steps in turn (open, draw, write, rename) and waits
// for each step's pieces, which the others run; the pool is made for one thread more than the
// drawing's. When the system starts fewer, the drawing runs on those it started (the steps'
// thread draws too); only when it starts none does the job fail.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/stop_token.h"
#include "engine/worker_pool.h"
#include "model/picture_request.h"

// A render job: the picture, the file it is written to, and how it is drawn.
struct TRenderJobRequest {
  TPictureRequest Picture;
  std::string Output;
  // The drawing threads.
  int Threads = 1;
  // The threads' digits are seeded apart from this.
  uint64_t Seed = 0;
};

enum class TRenderJobState { Running, Written, Cancelled, Failed };

class TRenderJob {
 public:
  // Starts the job on its pool, whose threads `starter` starts (a test's may fail). A job that
  // can start no thread at all fails at once.
  explicit TRenderJob(TRenderJobRequest request, TThreadStarter starter = {});
  ~TRenderJob();
  TRenderJob(const TRenderJob&) = delete;
  TRenderJob& operator=(const TRenderJob&) = delete;

  // The drawing threads for a job beside the window: ThreadsBesideTheWindow.
  static int DefaultThreads();

  // Asks the job to stop; it ends as cancelled, leaving no file, unless it was already over.
  void Cancel();
  // The share of the points drawn, 0 to 1.
  double Progress() const;
  // The time left at the pace so far, as quindel-render's progress bar shows it ("0:30 left";
  // empty while there is no guess yet).
  std::string TimeLeft() const;
  // Running until the job is over; then how it ended.
  TRenderJobState State() const;
  // Once the job is over: for a failure, the one-line reason, which names the file.
  const std::string& Error() const;
  // The file asked for.
  const std::string& Target() const { return Request.Output; }

 private:
  void Run();
  TRenderJobState Draw();
  TRenderJobState Fail(std::string reason);

  const TRenderJobRequest Request;
  const std::chrono::steady_clock::time_point Started = std::chrono::steady_clock::now();
  const TStopToken Cancelled;
  std::atomic<double> Share{0.0};
  std::atomic<TRenderJobState> Outcome{TRenderJobState::Running};
  // Written by the job's thread before it publishes the outcome.
  std::string Reason;
  // Last, so that its threads are joined before anything the job reaches is gone.
  TWorkerPool Pool;
  std::shared_ptr<TPoolRun> Steps;
};
