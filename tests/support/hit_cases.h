#pragma once

// Where the default layout's panes lie for the pointer: points of the client area, each with
// the pane it falls in (the 400 x 400 parameter pane from (1, 1), the 500 x 400 Julia pane from
// (402, 1)), if any. The model's mouse tests and the view's ask the same table.

struct HitCase {
  int x, y;
  bool param, julia;
};

inline constexpr HitCase DefaultLayoutHits[] = {
    {0, 200, false, false},   {401, 200, false, false}, {200, 0, false, false},
    {200, 401, false, false}, {1, 1, true, false},      {400, 400, true, false},
    {402, 1, false, true},    {901, 400, false, true},  {902, 200, false, false},
    {600, 401, false, false}, {950, 450, false, false}, {-5, -5, false, false}};
