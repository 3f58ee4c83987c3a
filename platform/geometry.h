#pragma once
// Screen geometry in pixels: x grows to the right, y downwards; a rectangle's right and bottom edges are
// exclusive, so its width is right - left.

namespace platform {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rectangle {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const Rectangle&, const Rectangle&) = default;
};

}  // namespace platform
