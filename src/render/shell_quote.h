#pragma once

// A word as the shell writes it, for a command line that a user pastes into a terminal and for
// a message that repeats what the user gave: whatever the word holds, the shell reads it back
// as that one word, nothing in it is ever run, and no byte of it reaches a terminal raw.

#include <string>
#include <string_view>

// `word` as the shell reads it back: as it is when it holds only letters, digits and
// %+,-./:=@_ (and is not empty); otherwise in single quotes, each ' written as '\''. A byte
// that a terminal could take as a key or a control sequence (below 32, 127, a C1 control
// U+0080 to U+009F, a byte that is not part of valid UTF-8) stands outside the quotes as
// $'\xHH', which bash, zsh and ksh read back as the byte; a shell without $'...' reads it as
// other text, still inside the one word.
std::string ShellQuoted(std::string_view word);

// `word` for a message: ShellQuoted, in single quotes even when it needs none, so that it
// stands apart from the message's own words ('x.png', '0.5,0.5'$'\x0a').
std::string QuotedForMessage(std::string_view word);
