#include "render/png_writer.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// Raw bytes a part takes at least, so that each deflate stream has enough to work on, and
// parts a thread, so that the threads stay busy until the end.
constexpr size_t PartBytesAtLeast = 256 << 10;
constexpr int PartsAThread = 4;

// Level 1: the pictures are mostly runs of one colour, which the fastest level already
// compresses well; the higher levels take several times as long for a few per cent.
constexpr int Level = 1;

// Every row is filtered with Up (its bytes less those of the row above): a plain picture
// whose rows repeat becomes runs of zeros.
constexpr uint8_t FilterUp = 2;

// A chunk's data may hold at most 2^31 - 1 bytes.
constexpr size_t ChunkBytesAtMost = size_t(1) << 30;

// The compressed rows of one part, as raw deflate, and the Adler-32 sum of its raw bytes.
struct TPart {
  int FirstRow = 0, EndRow = 0;
  std::vector<uint8_t> Deflated;
  uLong Adler = 1;
  size_t RawBytes = 0;
  bool Ok = false;
  bool Done = false;
};

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  const uint8_t bytes[4] = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
  out.insert(out.end(), bytes, bytes + 4);
}

// Deflates the part's rows, filtered, into its buffer: a sync flush at its end, or the final
// block when it is the last part.
bool Deflate(const TRgbImage& image, TPart& part, bool last) {
  z_stream z = {};
  if (deflateInit2(&z, Level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  const size_t rowBytes = size_t(image.Width()) * 3;
  std::vector<uint8_t> row(rowBytes + 1);
  row[0] = FilterUp;
  part.RawBytes = size_t(part.EndRow - part.FirstRow) * (rowBytes + 1);
  part.Deflated.resize(deflateBound(&z, uLong(part.RawBytes)) + 64);
  size_t produced = 0;
  bool ok = true;
  for (int r = part.FirstRow; r < part.EndRow && ok; ++r) {
    const uint8_t* const in = image.Row(r);
    if (r == 0) {
      std::memcpy(row.data() + 1, in, rowBytes);
    } else {
      const uint8_t* const above = image.Row(r - 1);
      for (size_t i = 0; i < rowBytes; ++i) row[i + 1] = uint8_t(in[i] - above[i]);
    }
    part.Adler = adler32_z(part.Adler, row.data(), row.size());
    z.next_in = row.data();
    z.avail_in = uInt(row.size());
    const bool end = r + 1 == part.EndRow;
    const int flush = !end ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
    // Until the row is taken and, at the end, all of it is out; the buffer grows if need be.
    for (;;) {
      if (produced == part.Deflated.size()) part.Deflated.resize(part.Deflated.size() * 2);
      z.next_out = part.Deflated.data() + produced;
      z.avail_out = uInt(std::min<size_t>(part.Deflated.size() - produced, 1u << 30));
      const int result = deflate(&z, flush);
      produced = size_t(z.next_out - part.Deflated.data());
      if (result == Z_STREAM_ERROR) {
        ok = false;
        break;
      }
      if (result == Z_STREAM_END || (z.avail_in == 0 && z.avail_out > 0)) break;
    }
  }
  part.Deflated.resize(produced);
  deflateEnd(&z);
  return ok;
}

// The file's bytes, with the reason of the first failure.
class TPngStream {
 public:
  explicit TPngStream(std::FILE* file) : File(file) {}

  bool Chunk(const char (&type)[5], const uint8_t* data, size_t size) {
    std::vector<uint8_t> head;
    Put32(head, uint32_t(size));
    head.insert(head.end(), type, type + 4);
    uLong crc = crc32(0, head.data() + 4, 4);
    if (size > 0) crc = crc32_z(crc, data, size);
    std::vector<uint8_t> tail;
    Put32(tail, uint32_t(crc));
    return Write(head.data(), head.size()) && Write(data, size) && Write(tail.data(), 4);
  }

  bool Write(const void* data, size_t size) {
    if (size > 0 && std::fwrite(data, 1, size, File) != size) return Fail();
    return true;
  }
  bool Flush() { return std::fflush(File) == 0 || Fail(); }

  const std::string& Error() const { return Reason; }

 private:
  bool Fail() {
    Reason = errno ? std::strerror(errno) : "write error";
    return false;
  }

  std::FILE* File;
  std::string Reason;
};

std::vector<uint8_t> Header(const TRgbImage& image) {
  std::vector<uint8_t> h;
  Put32(h, uint32_t(image.Width()));
  Put32(h, uint32_t(image.Height()));
  h.insert(h.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, no interlace
  return h;
}

bool IsAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return uint8_t(c) < 0x80; });
}

// A text chunk's data: the keyword, a zero, and the text as it stands (tEXt); or, for a text
// that is not ASCII, the iTXt form: uncompressed, no language, no translated keyword, UTF-8.
std::vector<uint8_t> Text(const std::string& key, const std::string& text) {
  std::vector<uint8_t> t(key.begin(), key.end());
  t.push_back(0);
  if (!IsAscii(text)) t.insert(t.end(), {0, 0, 0, 0});
  t.insert(t.end(), text.begin(), text.end());
  return t;
}

// The picture's rows in parts, about equal.
std::vector<TPart> Parts(const TRgbImage& image, int threads) {
  const size_t rowBytes = size_t(image.Width()) * 3 + 1;
  const size_t rows = size_t(image.Height());
  const size_t byBytes = std::max<size_t>(1, rows * rowBytes / PartBytesAtLeast);
  const size_t count = std::min({rows, byBytes, size_t(std::max(1, threads)) * PartsAThread});
  std::vector<TPart> parts(count);
  for (size_t i = 0; i < count; ++i) {
    parts[i].FirstRow = int(rows * i / count);
    parts[i].EndRow = int(rows * (i + 1) / count);
  }
  return parts;
}

}  // namespace

TPngResult WritePng(std::FILE* file, const TRgbImage& image, const std::string& description,
                    std::string& error, int threads) {
  TWorkerPool pool(threads);
  return WritePng(file, image, description, error, pool, threads, TStopToken());
}

TPngResult WritePng(std::FILE* file, const TRgbImage& image, const std::vector<TPngText>& texts,
                    std::string& error, int threads) {
  TWorkerPool pool(threads);
  return WritePng(file, image, texts, error, pool, threads, TStopToken());
}

TPngResult WritePng(std::FILE* file, const TRgbImage& image, const std::string& description,
                    std::string& error, TWorkerPool& pool, int threads, const TStopToken& stop) {
  return WritePng(file, image, {{"Software", "quindel-render"}, {"Description", description}},
                  error, pool, threads, stop);
}

TPngResult WritePng(std::FILE* file, const TRgbImage& image, const std::vector<TPngText>& texts,
                    std::string& error, TWorkerPool& pool, int threads, const TStopToken& stop) {
  threads = pool.Reserve(threads);
  std::vector<TPart> parts = Parts(image, threads);
  std::mutex mutex;
  std::condition_variable done;
  // The compression's own stop, for when the writing ends early.
  const TStopToken compression;
  const std::shared_ptr<TPoolRun> run =
      pool.Start({.Pieces = int(parts.size()),
                  .Threads = std::max(1, threads),
                  .Work =
                      [&](int i, const TStopToken&) {
                        const bool ok =
                            Deflate(image, parts[size_t(i)], size_t(i) + 1 == parts.size());
                        const std::lock_guard lock(mutex);
                        parts[size_t(i)].Ok = ok;
                        parts[size_t(i)].Done = true;
                        done.notify_all();
                      },
                  .Stop = compression});
  // Every return waits for the parts in hand, which write into `parts`.
  struct TEnd {
    TPoolRun& Run;
    ~TEnd() {
      Run.RequestStop();
      Run.Wait();
    }
  } endOnReturn{*run};
  // Without a thread of the pool for the parts, this thread compresses them as it needs them.
  const bool compressesHere = run->WaiterRunsPieces();

  TPngStream out(file);
  static constexpr uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const std::vector<uint8_t> header = Header(image);
  bool ok =
      out.Write(Signature, sizeof Signature) && out.Chunk("IHDR", header.data(), header.size());
  for (const TPngText& t : texts) {
    if (!ok) break;
    const std::vector<uint8_t> data = Text(t.Key, t.Value);
    ok = out.Chunk(IsAscii(t.Value) ? "tEXt" : "iTXt", data.data(), data.size());
  }
  // The zlib stream: its header (deflate, 32K window, no dictionary), the parts, and the
  // Adler-32 sum of all the raw bytes.
  std::vector<uint8_t> idat = {0x78, 0x01};
  uLong adler = 1;
  for (size_t i = 0; i < parts.size() && ok; ++i) {
    if (stop.StopRequested()) return TPngResult::Stopped;
    {
      std::unique_lock lock(mutex);
      while (!parts[i].Done) {
        if (compressesHere) {
          lock.unlock();
          const bool ran = run->RunPiece();
          lock.lock();
          if (ran) continue;
        }
        done.wait(lock);
      }
    }
    if (!parts[i].Ok) {
      error = "compression failed";
      return TPngResult::Failed;
    }
    adler = adler32_combine(adler, parts[i].Adler, z_off_t(parts[i].RawBytes));
    idat.insert(idat.end(), parts[i].Deflated.begin(), parts[i].Deflated.end());
    std::vector<uint8_t>().swap(parts[i].Deflated);
    if (i + 1 == parts.size()) Put32(idat, uint32_t(adler));
    for (size_t at = 0; at < idat.size() && ok; at += ChunkBytesAtMost)
      ok = out.Chunk("IDAT", idat.data() + at, std::min(ChunkBytesAtMost, idat.size() - at));
    idat.clear();
  }
  ok = ok && out.Chunk("IEND", nullptr, 0) && out.Flush();
  if (!ok) {
    error = out.Error();
    return TPngResult::Failed;
  }
  return TPngResult::Written;
}
