#pragma once

// Decimal text to integer, as the standard conversion reads it: leading white space is
// skipped, an optional sign is taken, then decimal digits up to the first other character.
// A text with no digits there gives 0. Values beyond the range of int give its nearest end.

#include <string_view>

int ParseInt(std::string_view text);
