#pragma once
// The warning popups: each member's text, button and the mouse contexts in which a click closes
// it, and the drift of their text colour's channels between two turning values.

#include <array>
#include <span>

namespace qor::ui {

enum class WarningKind { Warning, Not8x8Mode, MisalignedSprite };

struct WarningMember {
    WarningKind kind;
    const char* text;  // nullptr: the caller's warning text
    bool okButton;
    std::array<int, 3> closeContexts;
    int closeContextCount;
};

// The nametable view, the CHR view and no particular area; over a button a click never closes one.
inline constexpr std::array<WarningMember, 3> kWarningMembers{{
    {WarningKind::Warning, nullptr, false, {0, 2, 6}, 3},
    {WarningKind::Not8x8Mode, "Error: Real time OAM drawing not available in 8x16 mode.\r\n", true, {0, 6, 0}, 2},
    {WarningKind::MisalignedSprite,
        "Error: To use real time OAM drawing all sprites\r\nthat use this attribute must be aligned to the "
        "grid,\r\nand shifted down by 1 pixel.\r\n\r\nHaving no sprites visible with the current attribute also "
        "works.\r\n",
        true, {0, 6, 0}, 2},
}};

inline constexpr const char* kWarningClickHint = "Click anywhere...";

const WarningMember& Warning(WarningKind kind);
bool WarningClosesAt(WarningKind kind, int mouseContext);

struct DriftChannel {
    double value = 0;
    double direction = 1;  // 1 up, -1 down
    bool operator==(const DriftChannel&) const = default;
};

inline constexpr double kDriftSpeed = 0.2;
inline constexpr double kDriftHigh = 200;
inline constexpr double kDriftLow = 50;

// One step: a channel past a turning value is set just inside it and turns.
DriftChannel Drift(DriftChannel channel, double speed = kDriftSpeed, double high = kDriftHigh, double low = kDriftLow);

}  // namespace qor::ui
