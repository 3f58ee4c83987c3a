#pragma once
// What the pointer draws on, as `drawwhere` holds it (its names: `wherenames`).

namespace qor::drawn {

inline constexpr int NONE = 0;
inline constexpr int NAMETABLE = 1;  // the nametable view, also the OAM module's
inline constexpr int OAM = 2;        // the OAM module's screen
inline constexpr int CHR = 3;        // a CHR page
inline constexpr int PALETTE = 4;    // the palette panel
inline constexpr int SYSTEM_PALETTE = 5;
inline constexpr int NAMETABLE_MAP = 6;  // the map of the four nametables

}  // namespace qor::drawn
