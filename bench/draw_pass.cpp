// The frame's whole drawing (DrawRoom) on the null device: a room of 3 layers holding 500 instances
// drawn by default (one 8 x 8 sprite) and 200 instances whose Draw event draws a text label. The goal
// is 1.5 ms of CPU a frame at most (the editor's whole frame goal is 2 ms). The room clears nothing:
// the null device fills a cleared target pixel by pixel in software, which a real device does not
// spend CPU on (with the two clears of a 640 x 480 frame the null device adds about 5 ms).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Files/Draw/Draw_Layers.h"
#include "Files/Draw/Draw_Room.h"
#include "Files/Font/Font.h"
#include "Files/Font/Text.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_Surface.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Instance/Instance_WorldBuilder_test.h"
#include "Files/Layer/Layer_Instances.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Platform/Platform_State.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Window/Run_Window.h"
#include "platform/null/null_window_system.h"

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;
constexpr int SPRITE_INSTANCES = 500;
constexpr int LABELS = 200;
constexpr int PAGE = 256;

class DrawPassWorld : protected world_test::WorldBuilder {
public:
    bool Start()
    {
        Window_SetSystem(&m_system);
        m_window = m_system.OpenWindow({.caption = "bench", .clientSize = {WIDTH, HEIGHT}}).window;
        if (m_window == nullptr || !GR_D3D_Init(m_window.get(), WIDTH, HEIGHT, 0) || !Start_Frame())
            return false;
        BeginWorld();
        Platform_ResetState();
        Layer_InitPools();
        Layer_Globals().usesLayers = true;
        Draw_InstallElementDraws();
        MakeFont();
        Sprite_Init();
        const std::vector<uint32_t> pixels(64, 0xFF00FF00u);
        if (Sprite_CreateEmpty() != 0 || !Sprite_Get(0)->LoadFromPixels(pixels.data(), 8, 8, SpriteImageOptions{}))
            return false;
        gamedata::ObjectDefinition plain = world_test::Object("plain");
        plain.sprite = 0;
        const world_test::ObjectList objects{plain, world_test::Object("label", -1, {{8, 0, 0}})};
        if (!LoadObjects(objects))
            return false;
        ObjectLists_Build();
        m_room->showColour = false;
        m_room->clearDisplay = false;
        world_test::HandlerAt(0)
            = [](CInstance* self, CInstance*) { Text_Draw(self->x, self->y, "Label 12345", -1, -1); };
        CLayer* layers[] = {Layer_Create(&m_room->layers, 100, "back"), Layer_Create(&m_room->layers, 50, "middle"),
            Layer_Create(&m_room->layers, 0, "front")};
        for (int index = 0; index < SPRITE_INSTANCES + LABELS; ++index) {
            Layer_Globals().usesLayers = false;
            CInstance* instance = Create(index < SPRITE_INSTANCES ? 0 : 1, static_cast<float>(index % 60) * 10,
                static_cast<float>(index / 60) * 20);
            Layer_Globals().usesLayers = true;
            Layer_InsertInstance(&m_room->layers, layers[index % 3], instance);
        }
        return true;
    }

    void Frame()
    {
        DrawRoom();
        Graphics::FlushBatch();
        Graphics::EndFrameStatistics();
        m_system.LastDevice()->ClearCalls();
    }

    ~DrawPassWorld()
    {
        if (m_room != nullptr) {
            Layer_ClearRoom(&m_room->layers);
            EndWorld();
        }
        Sprite_Free();
        Text_Reset();
        Font_Shutdown();
        GR_Surface_Reset();
        GR_Texture_Free_All();
        GR_D3D_Finish();
        m_window.reset();
        Window_SetSystem(nullptr);
    }

private:
    // Printable ASCII in 16 x 16 cells of one white page, advance 7.
    void MakeFont()
    {
        for (uint16_t code = 32; code < 127; ++code) {
            const int cell = code - 32;
            m_glyphs.push_back({code, static_cast<int16_t>(1 + (cell % 16) * 16),
                static_cast<int16_t>(1 + (cell / 16) * 16), 12, 13, 7, 0, 0});
        }
        const std::vector<uint32_t> white(PAGE * PAGE, 0xFFFFFFFFu);
        auto font = std::make_unique<CFontKR>();
        const auto* records = reinterpret_cast<const uint8_t*>(m_glyphs.data());
        font->AdoptGlyphs(std::vector<uint8_t>(records, records + m_glyphs.size() * sizeof(FontGlyph)));
        font->texture = GR_Texture_Create_From_Data(PAGE, PAGE, white.data(), PAGE * PAGE * 4);
        Font_Init();
        Text_SetFont(Font_Append(font.release()));
    }

    platform::NullWindowSystem m_system;
    std::unique_ptr<platform::Window> m_window;
    std::vector<FontGlyph> m_glyphs;
};

void BM_DrawRoom3Layers500Sprites200Labels(benchmark::State& state)
{
    DrawPassWorld world;
    if (!world.Start()) {
        state.SkipWithError("no null device or world");
        return;
    }
    for (auto _ : state)
        world.Frame();
    state.SetItemsProcessed(state.iterations() * (SPRITE_INSTANCES + LABELS));
}
BENCHMARK(BM_DrawRoom3Layers500Sprites200Labels)->Unit(benchmark::kMicrosecond);

}  // namespace
