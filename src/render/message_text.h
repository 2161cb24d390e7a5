#pragma once

// Messages put together from texts and numbers (the standard library here has no
// std::format): numbers in their shortest exact decimal form.

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

namespace message_text {

inline void Append(std::string& text, std::string_view part) {
  text += part;
}

template <class TNumber>
requires std::integral<TNumber> || std::floating_point<TNumber>
void Append(std::string& text, TNumber value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  text.append(buffer, result.ptr);
}

}  // namespace message_text

template <class... TParts>
std::string MessageText(const TParts&... parts) {
  std::string text;
  (message_text::Append(text, parts), ...);
  return text;
}
