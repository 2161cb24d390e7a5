#include "render/shell_quote.h"

#include <cstdint>

namespace {

bool IsPlain(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("%+,-./:=@_").find(c) != std::string_view::npos;
}

// The length of the valid UTF-8 sequence at the start of `text` for a printable character
// (U+00A0 or above, not a surrogate); 0 when the first byte does not start one.
size_t PrintableSequence(std::string_view text) {
  const auto byte = [&](size_t i) { return uint8_t(text[i]); };
  const uint8_t lead = byte(0);
  size_t length = 0;
  uint32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return 0;
    code = code << 6 | (byte(i) & 0x3Fu);
  }
  // Overlong forms, surrogates, code points past U+10FFFF and the C1 controls are refused.
  constexpr uint32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < Least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  if (code < 0xA0) return 0;
  return length;
}

}  // namespace

std::string ShellQuoted(std::string_view word) {
  bool plain = !word.empty();
  for (const char c : word) plain = plain && IsPlain(c);
  if (plain) return std::string(word);

  std::string quoted;
  bool open = false;  // inside a '...' part
  const auto Open = [&] {
    if (!open) quoted += '\'';
    open = true;
  };
  const auto Close = [&] {
    if (open) quoted += '\'';
    open = false;
  };
  for (size_t i = 0; i < word.size();) {
    const auto c = uint8_t(word[i]);
    if (c == '\'') {
      Close();
      quoted += "\\'";
      ++i;
    } else if (c >= 0x20 && c < 0x7F) {
      Open();
      quoted += char(c);
      ++i;
    } else if (const size_t n = c >= 0x80 ? PrintableSequence(word.substr(i)) : 0; n > 0) {
      Open();
      quoted.append(word.substr(i, n));
      i += n;
    } else {
      Close();
      constexpr char Hex[] = "0123456789abcdef";
      quoted += "$'\\x";
      quoted += Hex[c >> 4];
      quoted += Hex[c & 0xF];
      quoted += '\'';
      ++i;
    }
  }
  Close();
  return quoted.empty() ? "''" : quoted;
}

std::string QuotedForMessage(std::string_view word) {
  std::string quoted = ShellQuoted(word);
  if (quoted == word) quoted = "'" + quoted + "'";
  return quoted;
}
