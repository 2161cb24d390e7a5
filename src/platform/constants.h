#pragma once

// Show commands, message-box types and dialog results, with their customary values.

constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMAXIMIZED = 3;

constexpr unsigned MB_OK = 0;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
