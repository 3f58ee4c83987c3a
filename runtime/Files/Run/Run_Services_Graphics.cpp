// The install routines of the graphics device layer and the window's input: the render-state flush
// the step starts with, the texture loader's per-frame step, the cameras' matrices and view corners,
// the name of a shader whose error is raised, the window built-ins that hand out the window and the
// device, and the input read and clear.

#include "Files/Draw/Draw_Gui.h"
#include "Files/Draw/Draw_Layers.h"
#include "Files/Draw/Draw_Room.h"
#include "Files/Graphics/Graphics_CameraManager.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_ShaderSelect.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_TextureLoader.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Graphics_API/RenderStateManager.h"
#include "Files/Input/Input_Events.h"
#include "Files/Input/Input_State.h"
#include "Files/Platform/Platform_State.h"
#include "Files/Run/Run_Services.h"
#include "Files/Services/GraphicsServices.h"
#include "Files/Services/PlatformServices.h"
#include "Files/Shader/EffectsManager.h"
#include "Files/Value/Value.h"
#include "Files/Window/Run_Window.h"

namespace {

// Every frame starts with the device state in step with the wanted values.
void FlushRenderState()
{
    if (GR_D3D_Device != nullptr)
        g_RenderStateManager.FlushAll();
}

void SetPointerResult(RValue& result, const void* pointer)
{
    result.FreeOwned();
    result.ptr = const_cast<void*>(pointer);
    result.flags = 0;
    result.kind = VALUE_PTR;
}

void WindowHandle(RValue& result, CInstance*, CInstance*, int, RValue*) { SetPointerResult(result, Window_Handle()); }
void WindowDevice(RValue& result, CInstance*, CInstance*, int, RValue*) { SetPointerResult(result, GR_D3D_Device); }

}  // namespace

void GraphicsServices_Install()
{
    GraphicsServices services = g_GraphicsServices;
    services.flushRenderState = FlushRenderState;
    services.advanceTextureLoading = TextureLoadManager::Update;
    services.drawRoom = DrawRoom;
    services.stepLayerEffects = [] { EffectsManager_Step(nullptr); };
    services.windowToGuiMatrix = GR_GUI_Inverse;
    services.applyGuiMatrix = GR_GUI_Apply_Matrix;
    services.rebuildWindowToGui = GR_GUI_Rebuild_Inverse;
    services.setGuiProjection = GR_GUI_Set_Projection;
    Draw_InstallElementDraws();
    services.failedShaderName = Shader_FailingName;
    services.cameraMatrices = CameraManager_Matrices;
    services.viewCameraCorners = CameraManager_ViewCorners;
    services.guiSize = [](int* width, int* height) {
        *width = Gui_Settings().width;
        *height = Gui_Settings().height;
    };
    services.applicationPosition = [](float* x, float* y) {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        GR_Application_Get_Position(&x1, &y1, &x2, &y2);
        *x = static_cast<float>(x1);
        *y = static_cast<float>(y1);
    };
    services.markViewTransformDirty = GR_D3D_MarkTransformChanged;
    Services_Put(g_GraphicsServices, services);
}

void PlatformServices_Install()
{
    PlatformServices services = g_PlatformServices;
    services.windowHandle = WindowHandle;
    services.windowDevice = WindowDevice;
    services.inputUpdate = IO_Update;
    services.clearInput = IO_Clear;
    services.keyboardEvents = HandleKeyboard;
    services.mouseEvents = HandleMouse;
    PlatformServices_FillPlatform(services);
    Services_Put(g_PlatformServices, services);
}
