// Points and rectangles of screen pixels: one shape for what the programs draw and for the
// areas in which they take a click.
#pragma once

struct Point {
  int x, y;
};

// A rectangle of pixels with both corners included, as the drawing operations take it.
struct Rect {
  int x1, y1, x2, y2;

  // The game's rule: a point on an edge belongs to the rectangle.
  constexpr bool Contains(Point p) const {
    return p.x >= x1 && p.x <= x2 && p.y >= y1 && p.y <= y2;
  }
  // The editor's rule: only a point strictly between the edges belongs to it; the edges
  // themselves are outside.
  constexpr bool ContainsStrictly(Point p) const {
    return p.x > x1 && p.x < x2 && p.y > y1 && p.y < y2;
  }
  // The rectangle n pixels in from every edge.
  constexpr Rect Inset(int n) const { return {x1 + n, y1 + n, x2 - n, y2 - n}; }
  constexpr Rect Translated(int dx, int dy) const { return {x1 + dx, y1 + dy, x2 + dx, y2 + dy}; }
  constexpr Point TopLeft() const { return {x1, y1}; }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};
