// quindel-render: draws an attractor A(b) or the connectedness locus to a PNG file.
// Exit codes: 0 done, 1 the output could not be written or the work could not be done (memory),
// 2 bad input; a run stopped by SIGHUP, SIGINT, SIGQUIT or SIGTERM ends by that
// signal and leaves no file under the target's name, nor its temporary file.

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "engine/processor_count.h"
#include "engine/stop_token.h"
#include "engine/worker_pool.h"
#include "render/exact_attractor.h"
#include "render/locus_renderer.h"
#include "render/message_text.h"
#include "render/output_file.h"
#include "render/png_writer.h"
#include "render/render_description.h"
#include "render/render_options.h"
#include "render/stop_request.h"

#ifndef QUINDEL_VERSION
#error "the build gives the project's version as QUINDEL_VERSION"
#endif

namespace {

constexpr int ExitUnwritable = 1;
constexpr int ExitBadInput = 2;

// Every run draws with new digits: the calendar time and the process.
uint64_t TimeSeed() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) ^
         (uint64_t(getpid()) << 40);
}

// A file's size as people read it: bytes, then kB, MB, GB with one decimal.
std::string SizeText(uint64_t bytes) {
  if (bytes < 1000) return MessageText(bytes, " bytes");
  static constexpr const char* Units[] = {"kB", "MB", "GB", "TB"};
  double size = double(bytes) / 1000.0;
  size_t unit = 0;
  while (size >= 999.95 && unit + 1 < std::size(Units)) {
    size /= 1000.0;
    ++unit;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %s", size, Units[unit]);
  return text;
}

std::string TimeText(double seconds) {
  if (seconds >= 60.0) return ClockText(seconds);
  char text[32];
  std::snprintf(text, sizeof text, seconds < 10.0 ? "%.2f s" : "%.1f s", seconds);
  return text;
}

// The closing line: what was written, how large, and what it took.
std::string Summary(const TRenderOptions& o, const TOutputFile& output, double seconds) {
  const std::string work =
      o.Kind == TPictureKind::Locus
          ? MessageText(uint64_t(o.Width) * uint64_t(o.Height), " parameters to depth ", o.Depth)
      : o.Method == TAttractorMethod::Exact ? std::string("exact picture")
                                            : MessageText(o.Points, " points");
  return MessageText("wrote ", output.Name(), ": ", o.Width, "x", o.Height, ", ",
                     SizeText(output.Size()), ", ", work, " in ", TimeText(seconds));
}

void Say(const std::string& message) {
  std::fprintf(stderr, "quindel-render: %s\n", message.c_str());
}

int Fail(int code, const std::string& message) {
  Say(message);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const TParsedOptions parsed = ParseRenderOptions(args, ProcessorCount());
  if (!parsed.Ok) return Fail(ExitBadInput, parsed.Error);
  if (parsed.Action == TRenderAction::Help) {
    std::fputs(RenderUsage().c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : ExitUnwritable;
  }
  if (parsed.Action == TRenderAction::Version) {
    std::puts("quindel-render " QUINDEL_VERSION);
    return std::fflush(stdout) == 0 ? 0 : ExitUnwritable;
  }
  const TRenderOptions& options = parsed.Options;
  if (!options.Quiet && !parsed.Note.empty()) Say(parsed.Note);

  // This run's stop, which a stop signal asks for; the pool its work runs on.
  const TStopToken stop;
  InstallStopHandlers(stop);
  TWorkerPool pool(options.Threads);
  // A file size limit fails the write (EFBIG) rather than ending the process with its
  // temporary file left behind.
  std::signal(SIGXFSZ, SIG_IGN);
  TOutputFile output(options.Output);
  if (!output.Open()) return Fail(ExitUnwritable, output.Error());

  TAttractorPicture picture{{}, options, {}};
  {
    TProgressBar bar(stderr, !options.Quiet && isatty(STDERR_FILENO));
    try {
      if (options.Kind == TPictureKind::Attractor)
        picture = RenderAttractorPicture(options, TimeSeed(), bar, pool, stop);
      else
        picture.Image = RenderLocus(options, bar, pool, stop);
    } catch (const std::bad_alloc&) {
      return Fail(ExitUnwritable, MessageText("not enough memory for a ", options.Width, "x",
                                              options.Height, " picture of ", output.Name()));
    } catch (const std::exception& failure) {
      return Fail(ExitUnwritable, MessageText("cannot draw ", output.Name(), ": ", failure.what()));
    }
  }
  if (StopSignal() != 0) {
    output.Discard();
    EndByStopSignal();
  }

  if (!options.Quiet && !picture.Note.empty()) Say(picture.Note);

  std::string error;
  switch (WritePng(output.Stream(), picture.Image, RenderDescription(picture.Drawn), error, pool,
                   options.Threads, stop)) {
    case TPngResult::Stopped:
      output.Discard();
      EndByStopSignal();
    case TPngResult::Failed:
      output.Discard();
      return Fail(ExitUnwritable, MessageText("cannot write ", output.Name(), ": ", error));
    case TPngResult::Written:
      break;
  }
  if (!output.Commit()) return Fail(ExitUnwritable, output.Error());
  if (!options.Quiet)
    Say(Summary(picture.Drawn, output,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()));
  return 0;
}
