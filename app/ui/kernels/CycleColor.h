#pragma once
// The cycling highlight colour: each channel a triangle wave between 0 and 255 with a period of
// 510 / speed frames, green and blue a third and two thirds of the way ahead of red.

namespace qor::ui {

struct Rgb {
    int red = 0, green = 0, blue = 0;
    bool operator==(const Rgb&) const = default;
};

Rgb CycleChannels(double speed, double time);

}  // namespace qor::ui
