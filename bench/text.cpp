// Text per frame on the null device (the runtime's own CPU work): draw_text of 2,000 glyphs and
// string_width of a 100-character line (goal: 2 µs), with a texture-page font and with a sprite font
// (the editor's kind: one sprite frame per character, proportional, separation 1).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Files/Font/Font.h"
#include "Files/Font/Text.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Window/Run_Window.h"
#include "platform/null/null_window_system.h"

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;
// Sixteen cells of 16 pixels fill one row of the page; the 95 characters take six rows, so only
// the top 96 pixels are used.
constexpr int PAGE = 256;

// Printable ASCII in 16 x 16 cells of one page, advance 7.
class BenchFont {
public:
    BenchFont()
    {
        // The cell number gives column and row, and each glyph starts one pixel inside its cell.
        // 'A' is code 65, so cell 33, column 1, row 2, and its 12 x 13 rectangle starts at 17, 33.
        for (uint16_t code = 32; code < 127; ++code) {
            const int cell = code - 32;
            m_glyphs.push_back({code, static_cast<int16_t>(1 + (cell % 16) * 16),
                static_cast<int16_t>(1 + (cell / 16) * 16), 12, 13, 7, 0, 0});
        }
    }
    // The records are copied into a byte block for the font, so m_glyphs stays untouched.
    // Ownership of the font passes to Font_Append through release(), and the index it returns is
    // what Text_SetFont takes.
    int Append(int texture)
    {
        auto font = std::make_unique<CFontKR>();
        const auto* records = reinterpret_cast<const uint8_t*>(m_glyphs.data());
        font->AdoptGlyphs(std::vector<uint8_t>(records, records + m_glyphs.size() * sizeof(FontGlyph)));
        font->texture = texture;
        return Font_Append(font.release());
    }

private:
    std::vector<FontGlyph> m_glyphs;  // no kerning pairs follow, so plain records make the block
};

// Printable ASCII as 95 frames of a 12 x 13 sprite, each opaque over 7 columns of its cell on one page.
class BenchSprite {
public:
    explicit BenchSprite(int texture)
    {
        Sprite_Init();
        m_index = Sprite_CreateEmpty();
        CSprite* sprite = Sprite_Get(m_index);
        sprite->width = 12;
        sprite->height = 13;
        sprite->frameCount = 95;
        for (int cell = 0; cell < 95; ++cell)
            m_entries.push_back({static_cast<int16_t>(1 + (cell % 16) * 16), static_cast<int16_t>(1 + (cell / 16) * 16),
                7, 13, 2, 0, 7, 13, 12, 13, static_cast<int16_t>(texture)});
        // The sprite keeps bare pointers to the records, so they are taken only once m_entries is
        // full: a push_back after this could move the records and leave the pointers dangling.
        for (TPAGEntry& entry : m_entries)
            sprite->entries.push_back(&entry);
    }
    // The records belong to m_entries, so the sprite's list is emptied before Sprite_Free runs.
    ~BenchSprite()
    {
        Sprite_Get(m_index)->entries.clear();
        Sprite_Free();
    }
    int Index() const { return m_index; }

private:
    int m_index = -1;
    std::vector<TPAGEntry> m_entries;
};

enum class FontKind { Page, Sprite };

// Holds what the text needs to be drawn: window system, window, device with a frame started, and
// one font of the chosen kind made current. Both kinds use the same solid white page, so the runs
// differ in the font path and not in the texture.
class NullGraphics {
public:
    explicit NullGraphics(FontKind kind)
    {
        m_system = std::make_unique<platform::NullWindowSystem>();
        Window_SetSystem(m_system.get());
        m_window = m_system->OpenWindow({.caption = "bench", .clientSize = {WIDTH, HEIGHT}}).window;
        m_ready = m_window != nullptr && GR_D3D_Init(m_window.get(), WIDTH, HEIGHT, 0) && Start_Frame();
        const std::vector<uint32_t> pixels(PAGE * PAGE, 0xFFFFFFFFu);
        const int texture = GR_Texture_Create_From_Data(PAGE, PAGE, pixels.data(), PAGE * PAGE * 4);
        Font_Init();
        if (kind == FontKind::Sprite) {
            m_sprite = std::make_unique<BenchSprite>(texture);
            // 32 is the code of the first frame, matching the order in which BenchSprite lays out
            // its cells: frame 0 is the space and frame 33 is 'A'.
            Text_SetFont(Font_AddSprite(m_sprite->Index(), 32, true, 1));
        } else {
            Text_SetFont(m_font.Append(texture));
        }
    }
    // Takes things down in reverse: fonts before the sprite they may use, textures before the
    // device, the device before its window. m_system is destroyed after this body, so it is still
    // alive when the runtime lets go of it.
    ~NullGraphics()
    {
        Text_Reset();
        Font_Shutdown();
        m_sprite.reset();
        GR_Texture_Free_All();
        GR_D3D_Finish();
        m_window.reset();
        Window_SetSystem(nullptr);
    }
    bool Ready() const { return m_ready; }
    platform::NullWindowSystem& Windows() { return *m_system; }

private:
    std::unique_ptr<platform::NullWindowSystem> m_system;
    std::unique_ptr<platform::Window> m_window;
    BenchFont m_font;
    std::unique_ptr<BenchSprite> m_sprite;
    bool m_ready = false;
};

// 20 lines of 100 characters.
std::string Lines()
{
    std::string text;
    for (int line = 0; line < 20; ++line) {
        for (int i = 0; i < 100; ++i)
            text += static_cast<char>('A' + (line + i) % 26);
        text += '\n';
    }
    return text;
}

void BM_DrawText2000Glyphs(benchmark::State& state, FontKind kind)
{
    NullGraphics graphics(kind);
    if (!graphics.Ready()) {
        state.SkipWithError("no device");
        return;
    }
    const std::string text = Lines();
    for (auto _ : state) {
        Text_Draw(0, 0, text.c_str(), -1, -1);
        // Flushing inside the loop makes each iteration pay for its own vertices instead of
        // leaving them to a later one.
        Graphics::FlushBatch();
        Graphics::EndFrameStatistics();
        // Drops the calls the null device recorded, which would otherwise pile up over the
        // iterations.
        graphics.Windows().LastDevice()->ClearCalls();
    }
    // 20 lines of 100 glyphs; the 20 line ends are not counted.
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK_CAPTURE(BM_DrawText2000Glyphs, page_font, FontKind::Page)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawText2000Glyphs, sprite_font, FontKind::Sprite)->Unit(benchmark::kMicrosecond);

void BM_StringWidth100(benchmark::State& state, FontKind kind)
{
    NullGraphics graphics(kind);
    // The first line without its line end, which sits at index 100.
    const std::string line = Lines().substr(0, 100);
    for (auto _ : state)
        benchmark::DoNotOptimize(Text_Width(line.c_str(), -1, -1));
}
BENCHMARK_CAPTURE(BM_StringWidth100, page_font, FontKind::Page)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_StringWidth100, sprite_font, FontKind::Sprite)->Unit(benchmark::kNanosecond);

}  // namespace
