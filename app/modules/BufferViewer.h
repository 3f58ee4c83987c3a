#pragma once
// A buffer viewer: the hex dump of one buffer drawn into its own cached surface, redrawn only on
// request (modules/kernels/BufferViewerModel.h holds its state and rules). The operations keep the
// dump's own names; pointer positions are window pixels.

#include "AppLayer/Krl.h"
#include "modules/kernels/BufferViewerModel.h"

namespace qor::modules {

class BufferViewer {
public:
    // Measures "A" in the font current now.
    BufferViewer(double x, double y, double width, double height);

    void setBuffer(const krl::Value& buffer);
    void setFont(const krl::Value& font);
    void setSize(double width, double height);
    void setPosition(double x, double y);
    void refresh() { model.refresh = true; }
    void scrollUp(double amount, double mx, double my) { ScrollUp(model, amount, mx, my); }
    void scrollDown(double amount, double mx, double my) { ScrollDown(model, amount, mx, my); }
    void mouseClick(double mx, double my) { MouseClick(model, mx, my); }
    void mouseHold(double mx, double my) { MouseHold(model, mx, my); }
    // True when the digit completed a byte that went into the buffer.
    bool writeVal(int digit);
    void draw();
    // The surface goes back to the shell's list; the viewer is done.
    void free();

    const BufferViewerModel& state() const { return model; }
    BufferViewerModel& state() { return model; }
    const krl::Value& surface() const { return drawSurface; }

private:
    void drawScrollbar(const DumpPlan& plan);
    void drawHexValue(const DumpCell& cell, int value, int tell);

    BufferViewerModel model;
    krl::Value buffer;
    krl::Value drawFont{-1};
    krl::Value drawSurface;
};

}  // namespace qor::modules
