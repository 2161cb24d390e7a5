// Words for a pasted command line: plain words stay as they are, any other is quoted so that
// the shell reads back the one word, and no byte of it can act on a terminal.

#include "render/shell_quote.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct QuoteCase {
  std::string word;
  std::string quoted;
};

class ShellQuotedTest : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(ShellQuotedTest, Quotes) {
  EXPECT_EQ(ShellQuoted(GetParam().word), GetParam().quoted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShellQuotedTest,
    ::testing::Values(QuoteCase{"picture.png", "picture.png"},
                      QuoteCase{"/home/u/a-b_c+d,e:f=g@h%i.png", "/home/u/a-b_c+d,e:f=g@h%i.png"},
                      QuoteCase{"", "''"}, QuoteCase{"my picture.png", "'my picture.png'"},
                      QuoteCase{"$(rm -rf ~).png", "'$(rm -rf ~).png'"},
                      QuoteCase{"`reboot`;x&y|z>w<v*?[]{}~#!\\\"",
                                "'`reboot`;x&y|z>w<v*?[]{}~#!\\\"'"},
                      QuoteCase{"it's.png", "'it'\\''s.png'"}, QuoteCase{"'", "\\'"},
                      QuoteCase{"''a", "\\'\\''a'"},
                      // Control bytes stand outside the quotes as $'\xHH'.
                      QuoteCase{"a\nb", "'a'$'\\x0a''b'"},
                      QuoteCase{"\nrm -rf ~\n", "$'\\x0a''rm -rf ~'$'\\x0a'"},
                      QuoteCase{"\x15\x1b[2J\x7f", "$'\\x15'$'\\x1b''[2J'$'\\x7f'"},
                      QuoteCase{"a\tb\rc", "'a'$'\\x09''b'$'\\x0d''c'"},
                      // UTF-8 letters stay as they are; C1 controls and broken UTF-8 do not.
                      QuoteCase{"\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8c\x80.png",
                                "'\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8c\x80.png'"},
                      QuoteCase{"\xc2\x9b"
                                "31m",
                                "$'\\xc2'$'\\x9b''31m'"},
                      QuoteCase{"\xff\xc3", "$'\\xff'$'\\xc3'"},
                      QuoteCase{"\xc0\xaf", "$'\\xc0'$'\\xaf'"},
                      QuoteCase{"\xed\xa0\x80", "$'\\xed'$'\\xa0'$'\\x80'"}));

TEST(ShellQuotedTest, NoByteBelowSpaceOrDeleteIsLeft) {
  std::string every;
  for (int c = 1; c < 256; ++c) every += char(c);
  const std::string quoted = ShellQuoted(every);
  for (const char c : quoted) {
    const auto byte = static_cast<unsigned char>(c);
    EXPECT_TRUE(byte >= 0x20 && byte != 0x7f) << int(byte);
  }
}

}  // namespace

namespace {

TEST(QuotedForMessageTest, AlwaysInQuotesReadBackAsTheWord) {
  EXPECT_EQ(QuotedForMessage("x.png"), "'x.png'");
  EXPECT_EQ(QuotedForMessage(""), "''");
  EXPECT_EQ(QuotedForMessage("a b"), "'a b'");
  EXPECT_EQ(QuotedForMessage("0.5,0.5\n"), "'0.5,0.5'$'\\x0a'");
}

}  // namespace
