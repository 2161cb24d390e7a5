// quindel-render: draws an attractor A(b) or the connectedness locus to a PNG file.
// Exit codes: 0 done, 1 the output could not be written, 2 bad input; a run stopped by
// SIGINT or SIGTERM ends by that signal and leaves no file under the target's name.

#include <sched.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "render/attractor_renderer.h"
#include "render/locus_renderer.h"
#include "render/message_text.h"
#include "render/output_file.h"
#include "render/png_writer.h"
#include "render/render_options.h"
#include "render/stop_request.h"

namespace {

constexpr int ExitUnwritable = 1;
constexpr int ExitBadInput = 2;

int Cores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? int(online) : 1;
}

// Every run draws with new digits: the calendar time and the process.
uint64_t TimeSeed() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) ^
         (uint64_t(getpid()) << 40);
}

std::string Describe(const TRenderOptions& o) {
  const TPlaneView& v = o.View;
  const std::string view = MessageText(v.XMin, ",", v.XMax, ",", v.YMin, ",", v.YMax);
  if (o.Command == TRenderCommand::Locus)
    return MessageText("connectedness locus, view ", view, ", depth ", o.Depth);
  static constexpr const char* Styles[] = {"halves", "plain", "density"};
  return MessageText("attractor of b = ", o.BRe, ",", o.BIm, ", view ", view, ", ", o.Points,
                     " points, style ", Styles[int(o.Style)]);
}

int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "quindel-render: %s\n", message.c_str());
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const TParsedOptions parsed = ParseRenderOptions(args, Cores());
  if (!parsed.Ok) return Fail(ExitBadInput, parsed.Error);
  const TRenderOptions& options = parsed.Options;

  InstallStopHandlers();
  TOutputFile output(options.Output);
  if (!output.Open()) return Fail(ExitUnwritable, output.Error());

  TRgbImage image;
  {
    TProgressBar bar(stderr, !options.Quiet && isatty(STDERR_FILENO));
    try {
      image = options.Command == TRenderCommand::Attractor
                  ? RenderAttractor(options, TimeSeed(), bar)
                  : RenderLocus(options, bar);
    } catch (const std::bad_alloc&) {
      return Fail(ExitUnwritable,
                  MessageText("not enough memory for a ", options.Width, "x", options.Height,
                              " picture of '", options.Output, "'"));
    }
  }
  if (StopRequested()) {
    output.Discard();
    EndByStopSignal();
  }

  std::string error;
  switch (WritePng(output.Stream(), image, Describe(options), error, options.Threads)) {
    case TPngResult::Stopped:
      output.Discard();
      EndByStopSignal();
    case TPngResult::Failed:
      output.Discard();
      return Fail(ExitUnwritable, MessageText("cannot write '", options.Output, "': ", error));
    case TPngResult::Written:
      break;
  }
  if (!output.Commit()) return Fail(ExitUnwritable, output.Error());
  return 0;
}
