#pragma once
// The CRT overlay images at start-up: each has a default file the user may drop into the images
// folder and a custom file, the one the editor loads. A missing pair is written from the built-in
// image; a default alone is copied to the custom name first. The custom file is never overwritten.

#include <array>
#include <string>

namespace qor::modules {

enum class OverlayImage { FrameNewer, FrameOlder, ReflectionNewer, ReflectionOlder, DotMask };
inline constexpr int OVERLAY_IMAGES = 5;

struct OverlayFiles {
    OverlayImage image;
    const char* defaultName;  // each with its own leading separator
    const char* customName;
};
// In the order they are made.
inline constexpr std::array<OverlayFiles, OVERLAY_IMAGES> OVERLAY_FILES{{
    {OverlayImage::FrameNewer, "/spr_overscan_new.png", "/spr_overscan_new_custom.png"},
    {OverlayImage::FrameOlder, "/spr_overscan_old.png", "/spr_overscan_old_custom.png"},
    {OverlayImage::ReflectionNewer, "/spr_overscan_reflection_new.png", "/spr_overscan_reflection_new_custom.png"},
    {OverlayImage::ReflectionOlder, "/spr_overscan_reflection_old.png", "/spr_overscan_reflection_old_custom.png"},
    {OverlayImage::DotMask, "/spr_dotmask.png", "/spr_dotmask_custom.png"},
}};

inline constexpr const char* OVERLAY_FOLDER = "images";
// The built-in images are exported at six times the screen.
inline constexpr int OVERLAY_EXPORT_WIDTH = 1536;
inline constexpr int OVERLAY_EXPORT_HEIGHT = 1440;

// The whole factor a built-in image of that size is enlarged by on the export canvas, at least 1:
// the program carries its images at half the export's size, which fit a texture page; an image
// that does not fill the canvas lies at its top-left, the rest transparent.
int OverlayExportScale(double width, double height);

enum class OverlayStep { Export, LoadCustom, CopyThenLoad };

OverlayStep PlanOverlay(bool defaultExists, bool customExists);

// The image to use after loading a custom file: the loaded one, or the built-in one when the file
// did not decode (the load gave no image).
double KeptOverlay(double loaded, double builtIn);

}  // namespace qor::modules
