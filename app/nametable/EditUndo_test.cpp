// The bulk edits and the CHR clean-up as undo steps: each command, run once on a seeded document,
// becomes one level of the history, and one Undo brings back the nametables, both pages and the OAM.

#include <gtest/gtest.h>

#include <vector>

#include "chr/Chr.h"
#include "document/Document.h"
#include "harness/AppHarness.h"
#include "harness/PopupProbe_test.h"
#include "nametable/Nametable.h"
#include "base/Controller.h"
#include "base/Shell.h"

KRL_DECLARE_SCRIPT(BtScrFillNam);
KRL_DECLARE_SCRIPT(BtScrClearNam);
KRL_DECLARE_SCRIPT(BtScrRandomNam);
KRL_DECLARE_SCRIPT(BtScrRandomCHR);
KRL_DECLARE_SCRIPT(BtScrUnusedTiles);

namespace {

using Bytes = std::vector<uint8_t>;
using EditUndo = AppHarness;

constexpr int COPY_BYTES = 128 * 128 * 4;
// A frame by which a command's snapshot is taken: a popup's change waits for the frames in which the
// closed popup still holds the input.
constexpr int SETTLED = 6;

Bytes Of(std::span<const uint8_t> bytes) { return Bytes(bytes.begin(), bytes.end()); }

// The document's bytes that the commands change.
std::vector<Bytes> Document()
{
    return {Of(qor::NametableBytes()), Of(krl::bytes(qor::ChrWorkingCopy(0)).Span(0, COPY_BYTES)),
        Of(krl::bytes(qor::ChrWorkingCopy(1)).Span(0, COPY_BYTES)), Of(krl::bytes(g.buffer_oam_nes()).Span(0, 256))};
}

// Tiles 0-39 drawn in a few repeated greys on both pages; the nametables name even tiles only, so the
// odd drawn ones are unused.
void Seed()
{
    for (int page = 0; page < 2; ++page) {
        std::span<uint8_t> copy = krl::bytes(qor::ChrWorkingCopy(page)).Span(0, COPY_BYTES);
        for (size_t pixel = 0; pixel < copy.size() / 4; ++pixel) {
            const int tile = int(pixel % 128 / 8 + pixel / 1024 * 16);
            const uint8_t grey = tile < 40 ? uint8_t(tile % 3 * 80) : 0;
            copy[pixel * 4] = copy[pixel * 4 + 1] = copy[pixel * 4 + 2] = grey;
            copy[pixel * 4 + 3] = 255;
        }
    }
    std::span<uint8_t> nam = qor::NametableBytes();
    for (size_t i = 0; i < nam.size(); ++i)
        nam[i] = uint8_t(i * 7 % 45 * 2);
    std::span<uint8_t> oam = krl::bytes(g.buffer_oam_nes()).Span(0, 256);
    for (size_t i = 0; i < oam.size(); ++i)
        oam[i] = uint8_t(i * 5 % 40);
    krl::CallScript(SetQorUnsaved);
    krl::CallScript(SaveTrue);
}

TEST_F(EditUndo, OneUndoAfterEachCommandRestoresTheDocument)
{
    const struct {
        const char* name;
        void (*run)();
    } commands[] = {
        {"fill", [] { krl::CallScript(BtScrFillNam); }},
        {"clear", [] { krl::CallScript(BtScrClearNam); }},
        {"random nametable", [] { krl::CallScript(BtScrRandomNam); }},
        {"random CHR", [] { krl::CallScript(BtScrRandomCHR); }},
        {"CHR clean-up with the suggested options",
            [] {
                krl::CallScript(BtScrUnusedTiles);
                qor::ui::probe::Press("BtScrConfirmUnusedTiles");
            }},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        static std::vector<Bytes> before;
        static void (*run)() = nullptr;
        run = command.run;
        ExpectCleanRun(Run([](int frame) {
            if (frame == 1) {
                g.set_emptytilenam(0);
                g.set_active_nam(0);
                g.set_active_chr(0);
                // The tools' step, which turns the clean-up's page mark into the snapshot, waits while
                // the library panel is open.
                g.set_librariestoggle(false);
                Seed();
            } else if (frame == 2) {
                before = Document();
                run();
            } else if (frame == SETTLED) {
                EXPECT_NE(Document(), before) << "the command changed the document";
                krl::CallScript(Undo);
            } else if (frame == SETTLED + 1) {
                EXPECT_EQ(Document(), before);
            }
            return frame <= SETTLED;
        }));
    }
}

}  // namespace
