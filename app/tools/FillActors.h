#pragma once
// What the bucket's and the colour swap's actors share: their variables, the limits they take from
// the selections, the page they read as values and write back, the nametable surfaces they wait
// for, the busy state of a flood and its notice.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "AppLayer/Krl.h"
#include "tools/kernels/FillModel.h"

KRL_DECLARE_SCRIPT(BucketGetLimits);

#define QOR_FILL_ACTOR_VARIABLES(X)                                                                                    \
    X(L, Int)                                                                                                          \
    X(U, Int)                                                                                                          \
    X(R, Int)                                                                                                          \
    X(D, Int)                                                                                                          \
    X(fromnam, Bool)                                                                                                   \
    X(new_color, Int)                                                                                                  \
    X(prev_color, Int)                                                                                                 \
    X(new_colorsubpal, Int)                                                                                            \
    X(prev_colorpix, Int)                                                                                              \
    X(chrpixelx, Int)                                                                                                  \
    X(chrpixely, Int)                                                                                                  \
    X(nampixelx, Int)                                                                                                  \
    X(nampixely, Int)                                                                                                  \
    X(namtile, Int)                                                                                                    \
    X(floodstate, Int)                                                                                                 \
    X(floodwidth, Int)                                                                                                 \
    X(floodheight, Int)
KRL_INSTANCE(FillActor, QOR_FILL_ACTOR_VARIABLES)

namespace qor::tools {

// The limits BucketGetLimits wrote on the actor.
Limits ActorLimits(FillActor& actor);

// The pixel value the current colour draws.
int CurrentValue();

// Whether the CHR view shows the 8x16 arrangement.
bool PairsShown();

// The values of CHR page 0-2 in view order (8x16 order for `pairs`); zeros for another page.
std::vector<uint8_t> PageValuesOf(int page, bool pairs);

// The active page's view-order values written back, where they differ from `before` or inside
// `rect`, and handed to the CHR editor as a changed page.
void CommitActivePage(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after, bool pairs);
void CommitActiveRect(std::span<const uint8_t> values, bool pairs, const Limits& rect);

// The NES colours a width x height canvas of the active nametable shows (ShownColours), and the
// current colour's; -1 for a current colour that is no palette entry.
struct ShownNametable {
    std::vector<uint8_t> colours;
    int width = 0, height = 0;
    int current = -1;
    // The colour at a pixel of the canvas, none off it or past the screen.
    std::optional<int> At(int x, int y) const;
};
ShownNametable ShownOnCanvas(int width, int height);

// The nametable view's surfaces: false, with the first missing one requested, when one is gone.
bool NamSurfacesReady();

// A nametable fill's painted pixels brought into the background page and the active nametable's
// attributes, its surfaces flagged. The global fill records the page as changed for the tool step
// to commit; the flood, which ends while the tool step may not run, commits itself.
enum class NamCommit { RecordPage, Commit };
void CommitNamFill(const Painted& painted, NamCommit commit);

// The controller busy while a flood runs, and free again.
void StartFlood();
void EndFlood();

// A flood actor's flood: its state lives in a buffer of the actor's (`floodstate`) over a
// `floodwidth` x `floodheight` grid. The start makes the buffer and queues the seed; a view is good
// for the event it is taken in, none when the actor holds no flood; the end frees the buffer and
// the controller (EndFlood).
void StartActorFlood(FillActor& actor, std::span<const uint8_t> grid, int width, int height, int seedX, int seedY);
std::optional<Flood> ActorFlood(FillActor& actor);
void EndActorFlood(FillActor& actor);

// The blinking notice of a running flood, at (x, y).
void DrawFloodNotice(double x, double y);

}  // namespace qor::tools
