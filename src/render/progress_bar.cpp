#include "render/progress_bar.h"

#include <algorithm>
#include <string>

void TProgressBar::Show(double fraction) {
  if (!Enabled) return;
  const int permille = int(std::clamp(fraction, 0.0, 1.0) * 1000.0);
  if (permille == LastPermille) return;
  LastPermille = permille;
  const int filled = permille * Cells / 1000;
  const std::string bar =
      std::string(size_t(filled), '#') + std::string(size_t(Cells - filled), '.');
  std::fprintf(Stream, "\rquindel-render [%s] %5.1f%%", bar.c_str(), permille / 10.0);
  std::fflush(Stream);
  Drawn = true;
}

void TProgressBar::Finish() {
  if (!Drawn) return;
  std::fprintf(Stream, "\r%*s\r", Cells + 26, "");
  std::fflush(Stream);
  Drawn = false;
}
