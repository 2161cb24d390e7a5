#include "model/render_job.h"

#include <exception>
#include <new>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/processor_count.h"
#include "model/render_command.h"
#include "render/attractor_renderer.h"
#include "render/output_file.h"
#include "render/png_writer.h"
#include "render/progress_bar.h"
#include "render/render_description.h"
#include "render/render_options.h"
#include "render/run_workers.h"

TRenderJob::TRenderJob(TRenderJobRequest request) : Request(std::move(request)) {
  try {
    Worker = std::thread([this] { Run(); });
  } catch (const std::system_error& error) {
    Outcome.store(Fail("cannot start the rendering of '" + Target() + "': " +
                       error.code().message()),
                  std::memory_order_release);
  }
}

TRenderJob::~TRenderJob() {
  Cancel();
  if (Worker.joinable()) Worker.join();
}

int TRenderJob::DefaultThreads() {
  return ThreadsBesideTheWindow();
}

void TRenderJob::Cancel() {
  Cancelled.store(true, std::memory_order_relaxed);
}

double TRenderJob::Progress() const {
  return Share.load(std::memory_order_relaxed);
}

std::string TRenderJob::TimeLeft() const {
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - Started;
  return TimeLeftText(Progress(), elapsed.count());
}

TRenderJobState TRenderJob::State() const {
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
  const std::vector<std::string_view> args(words.begin(), words.end());
  const TParsedOptions parsed = ParseRenderOptions(args, Request.Threads);
  if (!parsed.Ok) return Fail(parsed.Error);
  const TRenderOptions& options = parsed.Options;

  TOutputFile output(options.Output);
  if (!output.Open()) return Fail(output.Error());
  TRgbImage image;
  {
    TProgressBar bar(Share);
    try {
      image = RenderAttractor(options, Request.Seed, bar, OwnBufferBudget, &Cancelled);
    } catch (const std::bad_alloc&) {
      return Fail("not enough memory for a " + std::to_string(options.Width) + "x" +
                  std::to_string(options.Height) + " picture of " + output.Name());
    } catch (const TWorkerStartFailure& failure) {
      return Fail(failure.what());
    }
  }
  // The drawing stopped early: the picture is incomplete, and the temporary file goes.
  if (Cancelled.load(std::memory_order_relaxed)) return TRenderJobState::Cancelled;

  std::string error;
  if (WritePng(output.Stream(), image, RenderDescription(options), error, options.Threads) !=
      TPngResult::Written)
    return Fail("cannot write " + output.Name() + ": " + (error.empty() ? "stopped" : error));
  if (Cancelled.load(std::memory_order_relaxed)) return TRenderJobState::Cancelled;
  if (!output.Commit()) return Fail(output.Error());
  return TRenderJobState::Written;
}
