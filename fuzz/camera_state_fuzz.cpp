// The camera table of a saved game (CameraManager_ReadState) over the bytes as a buffer. A table that
// reads must write and read back to the same cameras; one that does not leaves no camera.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Files/Buffer/IBuffer.h"
#include "Files/Graphics/Graphics_Camera.h"
#include "Files/Graphics/Graphics_CameraManager.h"
#include "FuzzCheck.h"

namespace {

std::vector<int> Ids()
{
    std::vector<int> ids;
    for (int id = 0; id < CameraManager_Capacity(); ++id)
        if (CameraManager_GetCamera(id) != nullptr)
            ids.push_back(id);
    return ids;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CameraManager_FreeAll();
    std::vector<uint8_t> bytes(data, data + size);
    IBuffer table(bytes.data(), static_cast<int>(bytes.size()), buffer_fixed, 1, false);
    if (!CameraManager_ReadState(&table)) {
        CameraManager_FreeAll();
        return 0;
    }
    const std::vector<int> ids = Ids();
    for (int id : ids)
        FuzzCheck(CameraManager_GetCamera(id)->id == id);
    IBuffer saved(16, buffer_grow, 1);
    CameraManager_WriteState(&saved);
    saved.Seek(buffer_seek_start, 0);
    FuzzCheck(CameraManager_ReadState(&saved));
    FuzzCheck(Ids() == ids);
    CameraManager_FreeAll();
    return 0;
}
