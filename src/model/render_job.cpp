/*
 * Draws a picture on a pool of worker threads and writes it to a file. The constructor queues Run,
 * which calls Draw and publishes the outcome it returns. Draw goes through the same words and
 * option parser as the command line, then opens the output, draws, encodes and commits. The
 * window's thread shares only atomics and the stop token with the job while it runs; Reason may be
 * read once State has left Running.
 */
#include "model/render_job.h"

#include <algorithm>
#include <exception>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/processor_count.h"
#include "model/render_command.h"
#include "render/exact_attractor.h"
#include "render/output_file.h"
#include "render/png_writer.h"
#include "render/progress_bar.h"
#include "render/render_description.h"
#include "render/render_options.h"

// The count is clamped before one is added, so a request for 4 threads makes a pool of 5 and a
// request for 0 makes one of 2.
TRenderJob::TRenderJob(TRenderJobRequest request, TThreadStarter starter)
    : Request(std::move(request)),
      Pool(std::max(Request.Threads, 1) + 1, TWorkerPriority::Normal, std::move(starter)) {
  // The steps' own stop is never asked for, so that they always run and say how the job ended.
  // The pool is new: no worker holds its lock.
  Steps = Pool.Start(
      {.Pieces = 1, .Threads = 1, .Work = [this](int, const TStopToken&) { Run(); }, .Stop = {}});
  // Without a thread Run is never executed, so the failure has to be published here, or State
  // would stay Running for ever.
  if (Pool.Threads() == 0)
    Outcome.store(Fail("cannot start the rendering of '" + Target() + "': " + Pool.StartError()),
                  std::memory_order_release);
}

// Only asks for the stop; the wait comes afterwards, when the members are destroyed and Pool joins
// its threads.
TRenderJob::~TRenderJob() {
  Cancel();
}

int TRenderJob::DefaultThreads() {
  return ThreadsBesideTheWindow();
}

void TRenderJob::Cancel() {
  Cancelled.RequestStop();
}

double TRenderJob::Progress() const {
  // Relaxed is enough, as no other data is read on the strength of this number.
  return Share.load(std::memory_order_relaxed);
}

std::string TRenderJob::TimeLeft() const {
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - Started;
  return TimeLeftText(Progress(), elapsed.count());
}

TRenderJobState TRenderJob::State() const {
  // Acquire pairs with the release store of the outcome, which makes Reason visible to a caller
  // that sees Failed.
  return Outcome.load(std::memory_order_acquire);
}

const std::string& TRenderJob::Error() const {
  return Reason;
}

void TRenderJob::Run() {
  TRenderJobState outcome = TRenderJobState::Failed;
  try {
    outcome = Draw();
  } catch (const std::exception& failure) {
    outcome = Fail("cannot draw '" + Target() + "': " + failure.what());
  }
  // Must stay the last step: once the outcome is visible, the window's thread may read Reason
  // without a lock.
  Outcome.store(outcome, std::memory_order_release);
}

TRenderJobState TRenderJob::Fail(std::string reason) {
  Reason = std::move(reason);
  return TRenderJobState::Failed;
}

// The steps quindel-render takes for the same command line, with the job's cancel flag.
TRenderJobState TRenderJob::Draw() {
  std::vector<std::string> words = RenderCommandArguments(Request.Picture, Request.Output);
  words.insert(words.end(), {"--threads", std::to_string(Request.Threads), "--quiet"});
  // These views point into the strings of words, which must not change or go away while args is in
  // use.
  const std::vector<std::string_view> args(words.begin(), words.end());
  const TParsedOptions parsed = ParseRenderOptions(args, Request.Threads);
  if (!parsed.Ok) return Fail(parsed.Error);
  const TRenderOptions& options = parsed.Options;

  TOutputFile output(options.Output);
  if (!output.Open()) return Fail(output.Error());
  TAttractorPicture picture;
  {
    TProgressBar bar(Share);
    try {
      picture = RenderAttractorPicture(options, Request.Seed, bar, Pool, Cancelled);
    } catch (const std::bad_alloc&) {
      // Caught here rather than in Run because the size, the likely cause, is known here and can
      // be named in the message.
      return Fail("not enough memory for a " + std::to_string(options.Width) + "x" +
                  std::to_string(options.Height) + " picture of " + output.Name());
    }
  }
  // The drawing stopped early: the picture is incomplete, and the temporary file goes.
  if (Cancelled.StopRequested()) return TRenderJobState::Cancelled;

  std::string error;
  switch (WritePng(output.Stream(), picture.Image, RenderDescription(picture.Drawn), error, Pool,
                   options.Threads, Cancelled)) {
    case TPngResult::Stopped:
      return TRenderJobState::Cancelled;
    case TPngResult::Failed:
      return Fail("cannot write " + output.Name() + ": " + error);
    case TPngResult::Written:
      break;
  }
  // The last look at the flag before Commit puts the file under the chosen name.
  if (Cancelled.StopRequested()) return TRenderJobState::Cancelled;
  if (!output.Commit()) return Fail(output.Error());
  return TRenderJobState::Written;
}
