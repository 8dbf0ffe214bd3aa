// Digits drawn by hand-placed corners and ellipses, for tests that want a
// known shape rather than a synthesised hand. Header only: the page's smoke
// program (WebAssembly) uses it too.
#pragma once

#include "behaviour/handwriting.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace pomurako::handwriting {

// Straight lines through the corners, six points to each.
inline Stroke Through(std::initializer_list<InkPoint> corners)
{
    Stroke s;
    const std::vector<InkPoint> c(corners);
    for (std::size_t i = 0; i + 1 < c.size(); ++i)
        for (int k = 0; k < 6; ++k) {
            const double t = k / 6.0;
            s.push_back({c[i].x + t * (c[i + 1].x - c[i].x), c[i].y + t * (c[i + 1].y - c[i].y)});
        }
    s.push_back(c.back());
    return s;
}

// An ellipse anticlockwise on screen, from the top as a 0 is written.
inline Stroke Oval(double cx, double cy, double rx, double ry, double from = -std::numbers::pi / 2)
{
    Stroke s;
    for (int k = 0; k <= 32; ++k) {
        const double a = from - 2 * std::numbers::pi * k / 32;
        s.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return s;
}

}  // namespace pomurako::handwriting
