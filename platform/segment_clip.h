#pragma once
// Clipping a straight segment to a box, for drawing code that must not hand a painter
// coordinates far outside what it draws (Qt's rasteriser works in fixed point; page
// descriptions keep every coordinate they are given).

#include <algorithm>

namespace mirvel {

// Liang-Barsky clip of the segment to the box; false when nothing of it is inside.
inline bool ClipSegment(double& x1, double& y1, double& x2, double& y2, double lo_x, double lo_y,
                        double hi_x, double hi_y) {
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - lo_x, hi_x - x1, y1 - lo_y, hi_y - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  const double sx = x1, sy = y1;
  x1 = sx + t0 * dx;
  y1 = sy + t0 * dy;
  x2 = sx + t1 * dx;
  y2 = sy + t1 * dy;
  return true;
}

}  // namespace mirvel
