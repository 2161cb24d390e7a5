#include "render/png_text_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

namespace {

constexpr std::array<uint8_t, 8> Signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// A chunk's length, type and CRC around its data.
constexpr size_t ChunkHeadBytes = 8;
constexpr size_t ChunkCrcBytes = 4;
// A chunk's data holds at most 2^31 - 1 bytes.
constexpr uint32_t ChunkBytesAtMost = 0x7FFFFFFF;
constexpr uint32_t HeaderBytes = 13;
// A keyword is 1 to 79 bytes, followed by a zero.
constexpr size_t KeywordBytesAtMost = 79;
// Room in a kept chunk for an iTXt's fields beside its keyword (its flags, language tag and
// translated keyword), and for deflate's growth of a text that does not compress.
constexpr size_t TextFieldsBytesAtMost = 256;
// A kept chunk's data: its keyword and its zero, the fields, and its text.
constexpr size_t TextChunkBytesAtMost =
    KeywordBytesAtMost + 1 + TextFieldsBytesAtMost + PngTextBytesAtMost;

// The bytes of a file or of a buffer, read where the reader asks.
class TSource {
 public:
  virtual ~TSource() = default;
  virtual uint64_t Size() const = 0;
  // Fills `out` from offset `at`; false, with the reason, when the bytes cannot be read.
  virtual bool Read(uint64_t at, std::span<uint8_t> out, std::string& error) = 0;
};

class TBufferSource : public TSource {
 public:
  explicit TBufferSource(std::span<const uint8_t> bytes) : Bytes(bytes) {}
  uint64_t Size() const override { return Bytes.size(); }
  bool Read(uint64_t at, std::span<uint8_t> out, std::string&) override {
    std::copy_n(Bytes.begin() + ptrdiff_t(at), out.size(), out.begin());
    return true;
  }

 private:
  std::span<const uint8_t> Bytes;
};

class TFileSource : public TSource {
 public:
  TFileSource(int fd, uint64_t size) : Fd(fd), Bytes(size) {}
  ~TFileSource() override { close(Fd); }
  TFileSource(const TFileSource&) = delete;
  TFileSource& operator=(const TFileSource&) = delete;
  uint64_t Size() const override { return Bytes; }
  bool Read(uint64_t at, std::span<uint8_t> out, std::string& error) override {
    size_t done = 0;
    while (done < out.size()) {
      const ssize_t got = pread(Fd, out.data() + done, out.size() - done, off_t(at + done));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        // A file that shrank under the reader ends early.
        error =
            got < 0 ? std::string("it cannot be read: ") + std::strerror(errno) : "it is cut short";
        return false;
      }
      done += size_t(got);
    }
    return true;
  }

 private:
  int Fd;
  uint64_t Bytes;
};

uint32_t Get32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

bool IsLetter(uint8_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The IHDR's values as PNG allows them: a size of 1 to 2^31 - 1 on each side, a bit depth the
// colour type takes, deflate, adaptive filtering, no interlace or Adam7.
bool ValidHeader(const uint8_t* h) {
  const uint32_t width = Get32(h), height = Get32(h + 4);
  const uint8_t depth = h[8], colour = h[9];
  if (width == 0 || height == 0 || width > ChunkBytesAtMost || height > ChunkBytesAtMost)
    return false;
  const auto depthIn = [depth](std::initializer_list<uint8_t> depths) {
    return std::find(depths.begin(), depths.end(), depth) != depths.end();
  };
  bool depthOk = false;
  switch (colour) {
    case 0:
      depthOk = depthIn({1, 2, 4, 8, 16});
      break;
    case 3:
      depthOk = depthIn({1, 2, 4, 8});
      break;
    case 2:
    case 4:
    case 6:
      depthOk = depthIn({8, 16});
      break;
    default:
      break;
  }
  return depthOk && h[10] == 0 && h[11] == 0 && h[12] <= 1;
}

std::string Latin1ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const uint8_t u = uint8_t(c);
    if (u < 0x80) {
      out.push_back(c);
    } else {
      out.push_back(char(0xC0 | u >> 6));
      out.push_back(char(0x80 | (u & 0x3F)));
    }
  }
  return out;
}

// A zlib stream inflated: none when it is damaged; more than PngTextBytesAtMost bytes (and no
// more of it) when it is longer.
std::optional<std::string> Inflated(std::span<const uint8_t> in) {
  z_stream z = {};
  if (inflateInit(&z) != Z_OK) return std::nullopt;
  std::string out(PngTextBytesAtMost + 1, '\0');
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = uInt(in.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  const int result = inflate(&z, Z_FINISH);
  const size_t produced = out.size() - z.avail_out;
  inflateEnd(&z);
  if (produced > PngTextBytesAtMost) return out;
  if (result != Z_STREAM_END) return std::nullopt;
  out.resize(produced);
  return out;
}

// The text of a kept chunk's data after its keyword and zero: none when the chunk is not well
// made.
std::optional<std::string> ChunkText(std::string_view type, std::span<const uint8_t> rest) {
  const auto view = [](std::span<const uint8_t> bytes) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  };
  if (type == "tEXt") return Latin1ToUtf8(view(rest));
  if (type == "zTXt") {
    if (rest.empty() || rest[0] != 0) return std::nullopt;  // deflate, the only method
    const std::optional<std::string> text = Inflated(rest.subspan(1));
    if (!text) return std::nullopt;
    return Latin1ToUtf8(*text);
  }
  // iTXt: the compression flag and method, the language tag and the translated keyword, each
  // ended by a zero, then the UTF-8 text.
  if (rest.size() < 2 || rest[0] > 1 || rest[1] != 0) return std::nullopt;
  const bool compressed = rest[0] == 1;
  rest = rest.subspan(2);
  for (int field = 0; field < 2; ++field) {
    const auto zero = std::find(rest.begin(), rest.end(), uint8_t(0));
    if (zero == rest.end()) return std::nullopt;
    rest = rest.subspan(size_t(zero - rest.begin()) + 1);
  }
  if (!compressed) return std::string(view(rest));
  return Inflated(rest);
}

class TReader {
 public:
  TReader(TSource& source, std::span<const std::string_view> keys) : Source(source), Keys(keys) {}

  TPngTextRead Read() {
    TPngTextRead result;
    result.Error = Walk();
    if (result.Error.empty()) result.Texts = std::move(Texts);
    return result;
  }

 private:
  std::string Walk() {
    const uint64_t size = Source.Size();
    if (size == 0) return "it is empty";
    std::array<uint8_t, Signature.size()> signature{};
    if (size < signature.size()) return "it is not a PNG file";
    if (!Source.Read(0, signature, Error)) return Error;
    if (signature != Signature) return "it is not a PNG file";
    uint64_t at = signature.size();
    bool first = true, pixels = false;
    for (;;) {
      std::array<uint8_t, ChunkHeadBytes> head{};
      if (size - at < head.size()) return "it is cut short";
      if (!Source.Read(at, head, Error)) return Error;
      const uint32_t length = Get32(head.data());
      const std::string_view type(reinterpret_cast<const char*>(head.data() + 4), 4);
      if (length > ChunkBytesAtMost || !std::all_of(head.begin() + 4, head.end(), IsLetter))
        return "it is damaged: a chunk is not well made";
      if (size - at - head.size() < uint64_t(length) + ChunkCrcBytes) return "it is cut short";
      const uint64_t data = at + head.size();
      if (first != (type == "IHDR")) return "it is damaged: IHDR is not its first chunk";
      if (first) {
        std::vector<uint8_t> header;
        if (length != HeaderBytes) return "it is damaged: its IHDR is not well made";
        if (!Whole(head, data, length, header)) return Error;
        if (!ValidHeader(header.data())) return "it is damaged: its IHDR is not well made";
        first = false;
      } else if (type == "IEND") {
        if (!pixels) return "it holds no pixels";
        return {};
      } else if (type == "IDAT") {
        pixels = true;
      } else if (type == "tEXt" || type == "zTXt" || type == "iTXt") {
        if (!TextChunk(head, data, length)) return Error;
      }
      at = data + length + ChunkCrcBytes;
    }
  }

  // The chunk's data, its CRC checked; false with the reason otherwise.
  bool Whole(std::span<const uint8_t> head, uint64_t data, uint32_t length,
             std::vector<uint8_t>& out) {
    out.resize(size_t(length) + ChunkCrcBytes);
    if (!Source.Read(data, out, Error)) return false;
    uLong crc = crc32(0, head.data() + 4, 4);
    crc = crc32_z(crc, out.data(), length);
    const uint32_t stored = Get32(out.data() + length);
    out.resize(length);
    if (uint32_t(crc) != stored) {
      Error = "it is damaged: a chunk's check sum is wrong";
      return false;
    }
    return true;
  }

  // A text chunk: kept when its keyword is asked for and not yet found.
  bool TextChunk(std::span<const uint8_t> head, uint64_t data, uint32_t length) {
    std::array<uint8_t, KeywordBytesAtMost + 1> start{};
    const size_t peek = std::min<size_t>(length, start.size());
    if (!Source.Read(data, std::span(start).first(peek), Error)) return false;
    const auto zero = std::find(start.begin(), start.begin() + ptrdiff_t(peek), uint8_t(0));
    // A chunk with no keyword is another program's fault, and holds nothing asked for.
    if (zero == start.begin() + ptrdiff_t(peek) || zero == start.begin()) return true;
    const std::string key(start.begin(), zero);
    if (std::find(Keys.begin(), Keys.end(), key) == Keys.end()) return true;
    if (std::any_of(Texts.begin(), Texts.end(), [&](const TPngText& t) { return t.Key == key; }))
      return true;
    if (length > TextChunkBytesAtMost) return TooLong(key);
    std::vector<uint8_t> bytes;
    if (!Whole(head, data, length, bytes)) return false;
    const std::string_view type(reinterpret_cast<const char*>(head.data() + 4), 4);
    const std::optional<std::string> text =
        ChunkText(type, std::span<const uint8_t>(bytes).subspan(key.size() + 1));
    if (!text) {
      Error = "it is damaged: its text \"" + key + "\" is not well made";
      return false;
    }
    if (text->size() > PngTextBytesAtMost) return TooLong(key);
    Texts.push_back({key, *text});
    return true;
  }

  bool TooLong(const std::string& key) {
    Error = "its text \"" + key + "\" is too long";
    return false;
  }

  TSource& Source;
  std::span<const std::string_view> Keys;
  std::vector<TPngText> Texts;
  std::string Error;
};

}  // namespace

TPngTextRead ReadPngText(std::span<const uint8_t> bytes, std::span<const std::string_view> keys) {
  TBufferSource source(bytes);
  return TReader(source, keys).Read();
}

TPngTextRead ReadPngTextFile(const std::string& path, std::span<const std::string_view> keys) {
  TPngTextRead failed;
  // Not blocking on a FIFO, whose writer may never come.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    failed.Error = std::strerror(errno);
    return failed;
  }
  struct stat info = {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    failed.Error = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a file";
    close(fd);
    return failed;
  }
  TFileSource source(fd, uint64_t(info.st_size));
  return TReader(source, keys).Read();
}
