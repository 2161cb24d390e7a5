#pragma once

// Writes a picture as an 8-bit RGB PNG. The rows are compressed on several threads in parts
// that are independent deflate streams, each but the last ended by a sync flush so that they
// join into one zlib stream (their Adler-32 sums combined), and written in order as IDAT
// chunks, while later parts are still being compressed.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/stop_token.h"
#include "engine/worker_pool.h"
#include "render/rgb_image.h"

enum class TPngResult { Written, Failed, Stopped };

// Writes `image` to `file`, with `description` as its text, compressing on `threads` threads
// of the pool (a job of its own). Between parts it gives up when `stop` has been asked for. On
// failure `error` holds the reason, as the system gives it (such as "No space left on device").
// The file is flushed before a success is reported.
TPngResult WritePng(std::FILE* file, const TRgbImage& image, const std::string& description,
                    std::string& error, TWorkerPool& pool, int threads, const TStopToken& stop);
// The same on a pool of `threads` of its own, never stopped.
TPngResult WritePng(std::FILE* file, const TRgbImage& image, const std::string& description,
                    std::string& error, int threads = 1);

// One text chunk: a PNG keyword (printable Latin-1, 1 to 79 characters) and its value in
// UTF-8, written as tEXt when the value is ASCII and as iTXt otherwise.
struct TPngText {
  std::string Key;
  std::string Value;
};

// The same with the given text chunks, in their order, in place of the two above.
TPngResult WritePng(std::FILE* file, const TRgbImage& image, const std::vector<TPngText>& texts,
                    std::string& error, TWorkerPool& pool, int threads, const TStopToken& stop);
TPngResult WritePng(std::FILE* file, const TRgbImage& image, const std::vector<TPngText>& texts,
                    std::string& error, int threads = 1);
