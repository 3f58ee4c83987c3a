// The library's only entry points, called by the editor's extension binding on its main thread.

#include <vector>

#include "Files.h"
#include "Pixels.h"
#include "Requestor.h"
#include "Server.h"
#include "XConnection.h"

namespace {

// Lives until the library is unloaded; its destructor ends the serving thread.
sorvex::Server& TheServer()
{
    static sorvex::Server server;
    return server;
}

// The bytes as this library hands them on: a PNG that decodes within the caps, passed on as it is
// unless the alpha rule changes its pixels, then encoded again.
bool Normalise(std::vector<uint8_t>& png)
{
    sorvex::Image image;
    if (!sorvex::DecodePng(png.data(), png.size(), image))
        return false;
    if (!sorvex::ApplyAlphaRule(image.rgba))
        return true;
    return sorvex::EncodePng(image, png);
}

}  // namespace

#define SORVEX_EXPORT __attribute__((visibility("default")))

extern "C" {

SORVEX_EXPORT double clipboard_has_imgdata(void)
{
    try {
        if (TheServer().Owns())
            return 1.0;
        sorvex::XConnection connection;
        return connection.valid() && sorvex::OwnerOffersPng(connection) ? 1.0 : 0.0;
    } catch (...) {
        return 0.0;
    }
}

SORVEX_EXPORT double clipboard_dump_pngfile(const char* path)
{
    try {
        if (path == nullptr || *path == '\0')
            return 0.0;
        sorvex::XConnection connection;
        std::vector<uint8_t> png;
        if (!connection.valid() || !sorvex::FetchPng(connection, png) || !Normalise(png))
            return 0.0;
        return sorvex::ReplaceFile(path, png) ? 1.0 : 0.0;
    } catch (...) {
        return 0.0;
    }
}

SORVEX_EXPORT double clipboard_load_pngfile(const char* path)
{
    try {
        std::vector<uint8_t> png;
        if (sorvex::ReadWholeFile(path, png) && Normalise(png))
            TheServer().Serve(std::move(png));
    } catch (...) {
    }
    return 0.0;
}

}  // extern "C"
