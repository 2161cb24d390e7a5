// The text of PNG files read without their pixels: the program's own files and another
// writer's (libpng: zTXt, compressed iTXt, text after the pixels) give their texts; files that
// are not whole PNGs (empty, garbage, every cut of a file, damaged chunks, huge or bombed texts)
// give the reason and no text.

#include "render/png_text_reader.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "render/png_writer.h"

namespace {

namespace fs = std::filesystem;
using TBytes = std::vector<uint8_t>;

// The keys each read here asks for. Some of the pictures also carry "Software" or "Comment"; those
// are left out of this list, so a reader that returned every text would give too many and fail.
constexpr std::string_view Wanted[] = {"b", "Julia view", "Description"};

TPngTextRead Read(const TBytes& bytes) {
  return ReadPngText(bytes, Wanted);
}

// A fresh file name of the test's own, removed at the end.
class TTempFile {
 public:
  // mkstemp replaces the six X in place and creates the file, so the name is taken from then on
  // and Path holds the real one. The descriptor is closed at once because the users of this class
  // open the file again by its name.
  TTempFile() {
    Path = ::testing::TempDir() + "png_text_XXXXXX";
    const int fd = mkstemp(Path.data());
    EXPECT_GE(fd, 0);
    if (fd >= 0) close(fd);
  }
  ~TTempFile() { fs::remove(Path); }
  // A copy would hold the same path, and the first of the two to go would remove the file under
  // the other.
  TTempFile(const TTempFile&) = delete;
  TTempFile& operator=(const TTempFile&) = delete;
  TBytes Bytes() const {
    std::ifstream in(Path, std::ios::binary);
    // The stream buffer iterator takes the bytes as they are, where formatted reading would skip
    // those that look like white space. The empty braces are the end-of-stream iterator; a file
    // that cannot be opened gives no bytes.
    return TBytes(std::istreambuf_iterator<char>(in), {});
  }
  std::string Path;
};

// The program's own PNG of a small picture with the texts.
TBytes OwnPng(const std::vector<TPngText>& texts) {
  const TTempFile file;
  std::FILE* out = std::fopen(file.Path.c_str(), "wb");
  std::string error;
  EXPECT_EQ(WritePng(out, TRgbImage(4, 3, {255, 255, 255}), texts, error), TPngResult::Written);
  // Closing flushes what stdio still buffers; Bytes() opens the file by its name and would
  // otherwise miss the tail. The temporary file goes only after the returned bytes have been read.
  std::fclose(out);
  return file.Bytes();
}

// libpng's PNG of a small grey picture with the texts in the given forms, before the pixels or
// after them.
TBytes LibpngPng(const std::vector<png_text>& before, const std::vector<png_text>& after) {
  const TTempFile file;
  std::FILE* out = std::fopen(file.Path.c_str(), "wb");
  // With no handlers given, libpng uses its own: an error prints a message and jumps back to the
  // setjmp below.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // setjmp gives 0 on the direct call and another value when libpng jumps back after an error.
  // Either way control reaches the destroy and close calls below, so a failure leaks neither the
  // structures nor the stream.
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, out);
    // Three grey pixels of 8 bits make a row of three bytes, the size of `row` below.
    png_set_IHDR(png, info, 3, 2, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Texts set before png_write_info go ahead of the pixels. Those set after the rows are written
    // by png_write_end, which passes over the ones already written.
    if (!before.empty())
      png_set_text(png, info, const_cast<png_text*>(before.data()), int(before.size()));
    png_write_info(png, info);
    png_byte row[3] = {0, 128, 255};
    for (int y = 0; y < 2; ++y) png_write_row(png, row);
    if (!after.empty())
      png_set_text(png, info, const_cast<png_text*>(after.data()), int(after.size()));
    png_write_end(png, info);
  } else {
    ADD_FAILURE() << "libpng failed";
  }
  png_destroy_write_struct(&png, &info);
  std::fclose(out);
  return file.Bytes();
}

png_text Text(int compression, const char* key, const char* value) {
  // Zeroing leaves the language fields null, which libpng writes as empty ones in iTXt. The struct
  // keeps only pointers, so the key and value must live until LibpngPng has returned.
  png_text t = {};
  t.compression = compression;
  t.key = const_cast<char*>(key);
  t.text = const_cast<char*>(value);
  t.text_length = std::strlen(value);
  return t;
}

void Put32(TBytes& out, uint32_t v) {
  // Most significant byte first, as PNG stores its numbers: 25 becomes 0, 0, 0, 25.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// A chunk as PNG frames it: length, type, data, CRC.
TBytes Chunk(const std::string& type, const TBytes& data) {
  TBytes out;
  Put32(out, uint32_t(data.size()));
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  // PNG's check sum covers the type and the data but not the length, so it starts 4 bytes in and
  // runs over 4 bytes of type and the data.
  uLong crc = crc32(0, out.data() + 4, uInt(4 + data.size()));
  Put32(out, uint32_t(crc));
  return out;
}

TBytes Bytes(std::string_view text) {
  return TBytes(text.begin(), text.end());
}

TBytes Deflated(const std::string& text) {
  // compressBound gives the most the output can need. compress then sets `size` to what it used,
  // and the resize cuts the unused tail, which would otherwise end up inside the chunk.
  uLongf size = compressBound(uLong(text.size()));
  TBytes out(size);
  EXPECT_EQ(
      compress(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), uLong(text.size())),
      Z_OK);
  out.resize(size);
  return out;
}

const TBytes Signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

TBytes Header(uint32_t width = 2, uint32_t height = 2, uint8_t depth = 8, uint8_t colour = 2) {
  TBytes h;
  Put32(h, width);
  Put32(h, height);
  // Bit depth and colour type (2 is RGB), then compression, filter and interlace methods, all 0.
  // With the two sizes that is 13 bytes of data, so the framed chunk takes 4 + 4 + 13 + 4 = 25
  // bytes.
  h.insert(h.end(), {depth, colour, 0, 0, 0});
  return Chunk("IHDR", h);
}

// A PNG made of the chunks between IHDR and IDAT, with a real picture after them.
TBytes MadePng(const std::vector<TBytes>& chunks, const TBytes& header = Header()) {
  TBytes out = Signature;
  out.insert(out.end(), header.begin(), header.end());
  for (const TBytes& c : chunks) out.insert(out.end(), c.begin(), c.end());
  // Two rows of 7 bytes: a filter byte and two RGB pixels of 3 bytes each. That fits the default
  // header; a caller that passes another header gets the same 14 bytes.
  const TBytes idat = Chunk("IDAT", Deflated(std::string(2 * 7, '\0')));
  const TBytes iend = Chunk("IEND", {});
  out.insert(out.end(), idat.begin(), idat.end());
  out.insert(out.end(), iend.begin(), iend.end());
  return out;
}

TBytes TextChunk(const std::string& key, const std::string& value) {
  TBytes data = Bytes(key);
  // A zero byte ends the keyword. The value runs to the end of the chunk with no terminator, and
  // its bytes go in unchanged, so a test can put Latin-1 there.
  data.push_back(0);
  data.insert(data.end(), value.begin(), value.end());
  return Chunk("tEXt", data);
}

TEST(PngTextReaderTest, ReadsTheTextsAskedForInEveryFormAndNoOthers) {
  const std::string view = "-2,3,-2,2";
  const std::string accented = "caf\xc3\xa9";  // UTF-8, written as iTXt
  struct TCase {
    const char* Name;
    TBytes File;
    std::vector<TPngText> Expected;
  };
  // Each case pairs a file with the texts expected from it, in the order of Wanted. In the Latin-1
  // case the single byte E9 must come back as the two UTF-8 bytes C3 A9, the same string that the
  // iTXt cases give.
  const TCase cases[] = {
      {"the program's own, tEXt and iTXt",
       OwnPng({{"Software", "quindel"},
               {"b", "0.5,0.5"},
               {"Julia view", view},
               {"Description", accented}}),
       {{"b", "0.5,0.5"}, {"Julia view", view}, {"Description", accented}}},
      {"libpng's zTXt and compressed iTXt before the pixels",
       LibpngPng({Text(PNG_TEXT_COMPRESSION_zTXt, "b", "0.25,-0.5"),
                  Text(PNG_ITXT_COMPRESSION_zTXt, "Julia view", view.c_str())},
                 {}),
       {{"b", "0.25,-0.5"}, {"Julia view", view}}},
      {"libpng's texts after the pixels",
       LibpngPng({Text(PNG_TEXT_COMPRESSION_NONE, "Comment", "x")},
                 {Text(PNG_TEXT_COMPRESSION_NONE, "b", "0.1,0.2"),
                  Text(PNG_ITXT_COMPRESSION_NONE, "Julia view", accented.c_str())}),
       {{"b", "0.1,0.2"}, {"Julia view", accented}}},
      {"a Latin-1 tEXt, in UTF-8", MadePng({TextChunk("b", "caf\xe9")}), {{"b", accented}}},
      {"the first of two", MadePng({TextChunk("b", "1,1"), TextChunk("b", "2,2")}), {{"b", "1,1"}}},
      {"no text", LibpngPng({}, {}), {}},
      {"a chunk with no keyword, and another's huge text",
       MadePng({Chunk("tEXt", Bytes("no keyword")), TextChunk("Comment", std::string(1 << 20, 'x')),
                TextChunk("b", "0,0")}),
       {{"b", "0,0"}}},
      // Chunks not kept are not read: a wrong check sum there is not seen.
      {"a damaged chunk not kept",
       [] {
         TBytes comment = TextChunk("Comment", "x");
         // A chunk ends with its check sum, so this changes one bit of that and leaves the type
         // and text intact.
         comment.back() ^= 1;
         return MadePng({comment, TextChunk("b", "0,0")});
       }(),
       {{"b", "0,0"}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TPngTextRead read = Read(c.File);
    EXPECT_EQ(read.Error, "");
    // The sizes must agree before the loop below indexes both lists.
    ASSERT_EQ(read.Texts.size(), c.Expected.size());
    for (size_t i = 0; i < c.Expected.size(); ++i) {
      EXPECT_EQ(read.Texts[i].Key, c.Expected[i].Key);
      EXPECT_EQ(read.Texts[i].Value, c.Expected[i].Value);
    }
  }
}

TEST(PngTextReaderTest, RefusesWhatIsNotAWholePngWithItsReason) {
  const TBytes good = MadePng({TextChunk("b", "0.5,0.5")});
  // Each call changes one bit in a fresh copy of the good file, so a case has a single fault.
  const auto damaged = [&](size_t at) {
    TBytes bytes = good;
    bytes[at] ^= 0x40;
    return bytes;
  };
  // That is 8 + 25 = 33, the first byte of the text chunk's length. From there +4 is the first
  // letter of the type, where the flipped bit turns 't' into '4', and +12 is the first '5' of the
  // value, after 4 bytes of length, 4 of type, the key, its zero and "0.".
  const size_t textAt = Signature.size() + 25;  // after IHDR's 25 bytes
  const TBytes textChunk = TextChunk("b", "0.5,0.5");
  TBytes bomb = Bytes("b");
  // The first zero ends the keyword and the second names the compression method, deflate.
  bomb.insert(bomb.end(), {0, 0});
  // One character more than the bound once inflated, though the repeated character packs into far
  // fewer bytes: the limit has to hold for the inflated size, not for the chunk's.
  const TBytes zeros = Deflated(std::string(PngTextBytesAtMost + 1, '0'));
  bomb.insert(bomb.end(), zeros.begin(), zeros.end());
  TBytes brokenZ = Bytes("b");
  // After the same two zeros, 1, 2, 3 cannot begin a zlib stream: the low half of its first byte
  // must be 8.
  brokenZ.insert(brokenZ.end(), {0, 0, 1, 2, 3});
  // A short text behind a long language tag: the chunk is refused by its size alone.
  TBytes tagged = Bytes("b");
  // End of the keyword, then a compression flag of 0 (plain text) and the compression method. The
  // x's that follow are the language tag; the two zeros after them end the tag and an empty
  // translated keyword.
  tagged.insert(tagged.end(), {0, 0, 0});
  tagged.insert(tagged.end(), PngTextBytesAtMost + 1000, 'x');
  tagged.insert(tagged.end(), {0, 0, '0', ',', '0'});
  TBytes longLength = Signature;
  const TBytes header = Header();
  longLength.insert(longLength.end(), header.begin(), header.end());
  // One more than the greatest length PNG allows, 2^31 - 1. The file stops right after the type,
  // so the expected reason shows that the length is refused before the missing data is noticed.
  Put32(longLength, 0x80000000u);
  longLength.insert(longLength.end(), {'I', 'D', 'A', 'T'});

  struct TCase {
    const char* Name;
    TBytes File;
    const char* Error;
  };
  // Messages are compared whole. The case "IHDR not first" puts a text chunk in the header's
  // place, and depth 4 is refused because PNG allows RGB only 8 or 16 bits.
  const TCase cases[] = {
      {"empty", {}, "it is empty"},
      {"text", Bytes("b=0.5,0.5\n"), "it is not a PNG file"},
      {"a short start of the signature", TBytes(Signature.begin(), Signature.begin() + 4),
       "it is not a PNG file"},
      {"the signature alone", Signature, "it is cut short"},
      {"IHDR not first", MadePng({}, textChunk), "it is damaged: IHDR is not its first chunk"},
      {"IHDR of size 0", MadePng({}, Header(0, 2)), "it is damaged: its IHDR is not well made"},
      {"IHDR of a depth RGB has not", MadePng({}, Header(2, 2, 4, 2)),
       "it is damaged: its IHDR is not well made"},
      {"IHDR's check sum", damaged(Signature.size() + 10),
       "it is damaged: a chunk's check sum is wrong"},
      {"a kept text's check sum", damaged(textAt + 12),
       "it is damaged: a chunk's check sum is wrong"},
      {"a chunk type that is not letters", damaged(textAt + 4),
       "it is damaged: a chunk is not well made"},
      {"a length beyond what PNG allows", longLength, "it is damaged: a chunk is not well made"},
      {"no pixels",
       [&] {
         TBytes bytes = Signature;
         // Every chunk here is well made and the file has its end, so the absent IDAT is all that
         // is left to refuse.
         for (const TBytes& c : {Header(), textChunk, Chunk("IEND", {})})
           bytes.insert(bytes.end(), c.begin(), c.end());
         return bytes;
       }(),
       "it holds no pixels"},
      {"a kept text too long", MadePng({TextChunk("b", std::string(PngTextBytesAtMost + 1, '0'))}),
       "its text \"b\" is too long"},
      {"an iTXt chunk beyond the bound", MadePng({Chunk("iTXt", tagged)}),
       "its text \"b\" is too long"},
      {"a zTXt that inflates beyond the bound", MadePng({Chunk("zTXt", bomb)}),
       "its text \"b\" is too long"},
      {"a zTXt that does not inflate", MadePng({Chunk("zTXt", brokenZ)}),
       "it is damaged: its text \"b\" is not well made"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TPngTextRead read = Read(c.File);
    EXPECT_EQ(read.Error, c.Error);
    // No text may come with an error, even where "b" was whole and came before the fault, as in
    // the file with no pixels.
    EXPECT_TRUE(read.Texts.empty());
  }
}

// A file cut anywhere is refused, whatever chunk the cut falls in; the whole file is read.
TEST(PngTextReaderTest, EveryCutOfAFileIsRefused) {
  const TBytes whole = OwnPng({{"b", "0.5,0.5"}, {"Julia view", "-2,3,-2,2"}});
  // Were the whole file refused too, the refusals below would show nothing about the cuts.
  ASSERT_TRUE(Read(whole).Ok());
  // From no bytes up to all but the last one.
  for (size_t size = 0; size < whole.size(); ++size) {
    const TPngTextRead read = Read(TBytes(whole.begin(), whole.begin() + ptrdiff_t(size)));
    EXPECT_FALSE(read.Ok()) << size << " of " << whole.size() << " bytes";
    EXPECT_TRUE(read.Texts.empty());
  }
}

TEST(PngTextReaderTest, AFileIsReadAndWhatIsNoFileSaysSo) {
  const TTempFile file;
  const TBytes png = OwnPng({{"b", "0.5,0.5"}});
  {
    // The block closes the stream, and so flushes it, before the file is read by name.
    std::ofstream out(file.Path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  }
  const TPngTextRead read = ReadPngTextFile(file.Path, Wanted);
  EXPECT_EQ(read.Error, "");
  ASSERT_EQ(read.Texts.size(), 1u);
  EXPECT_EQ(read.Texts[0].Value, "0.5,0.5");

  EXPECT_EQ(ReadPngTextFile(file.Path + "-none", Wanted).Error, "No such file or directory");
  EXPECT_EQ(ReadPngTextFile(::testing::TempDir(), Wanted).Error, "it is a folder");
  const std::string fifo = file.Path + "-fifo";
  // Opening a FIFO for reading normally waits for a writer, and none comes here: a reader that
  // simply opened the path would hang the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(ReadPngTextFile(fifo, Wanted).Error, "it is not a file") << "and it does not wait";
  // TTempFile removes only its own path, so the FIFO made beside it is removed by hand.
  fs::remove(fifo);
}

}  // namespace
