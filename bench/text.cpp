// Text per frame on the null device (the runtime's own CPU work): draw_text of 2,000 glyphs of a
// texture-page font, and string_width of a 100-character line.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Files/Font/Font.h"
#include "Files/Font/Text.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Run/Run_Window.h"
#include "platform/null/null_window_system.h"

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;
constexpr int PAGE = 256;

// Printable ASCII in 16 x 16 cells of one page, advance 7.
class BenchFont {
public:
    BenchFont()
    {
        for (uint16_t code = 32; code < 127; ++code) {
            const int cell = code - 32;
            m_glyphs.push_back({code, static_cast<int16_t>(1 + (cell % 16) * 16),
                static_cast<int16_t>(1 + (cell / 16) * 16), 12, 13, 7, 0, 0});
        }
    }
    int Append(int texture)
    {
        auto font = std::make_unique<CFontKR>();
        for (const FontGlyph& glyph : m_glyphs)
            font->glyphs.push_back(&glyph);
        font->lineHeight = 13;
        font->texture = texture;
        return Font_Append(font.release());
    }

private:
    std::vector<FontGlyph> m_glyphs;  // no kerning pairs follow, so plain records serve
};

class NullGraphics {
public:
    NullGraphics()
    {
        m_system = std::make_unique<platform::NullWindowSystem>();
        Window_SetSystem(m_system.get());
        m_window = m_system->OpenWindow({.caption = "bench", .clientSize = {WIDTH, HEIGHT}}).window;
        m_ready = m_window != nullptr && GR_D3D_Init(m_window.get(), WIDTH, HEIGHT, 0) && Start_Frame();
        const std::vector<uint32_t> pixels(PAGE * PAGE, 0xFFFFFFFFu);
        Font_Init();
        Text_SetFont(m_font.Append(GR_Texture_Create_From_Data(PAGE, PAGE, pixels.data(), PAGE * PAGE * 4)));
    }
    ~NullGraphics()
    {
        Text_Reset();
        Font_Shutdown();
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

void BM_DrawText2000Glyphs(benchmark::State& state)
{
    NullGraphics graphics;
    if (!graphics.Ready()) {
        state.SkipWithError("no device");
        return;
    }
    const std::string text = Lines();
    for (auto _ : state) {
        Text_Draw(0, 0, text.c_str(), -1, -1);
        Graphics::FlushBatch();
        Graphics::EndFrameStatistics();
        graphics.Windows().LastDevice()->ClearCalls();
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_DrawText2000Glyphs)->Unit(benchmark::kMicrosecond);

void BM_StringWidth100(benchmark::State& state)
{
    NullGraphics graphics;
    const std::string line = Lines().substr(0, 100);
    for (auto _ : state)
        benchmark::DoNotOptimize(Text_Width(line.c_str(), -1, -1));
}
BENCHMARK(BM_StringWidth100)->Unit(benchmark::kNanosecond);

}  // namespace
