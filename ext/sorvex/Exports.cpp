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

// The bytes as this library hands them on: decoded within the caps, alpha rule applied, re-encoded.
bool Normalise(const std::vector<uint8_t>& png, std::vector<uint8_t>& out)
{
    sorvex::Image image;
    if (!sorvex::DecodePng(png.data(), png.size(), image))
        return false;
    sorvex::ApplyAlphaRule(image.rgba);
    return sorvex::EncodePng(image, out);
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
        std::vector<uint8_t> fetched, png;
        if (!connection.valid() || !sorvex::FetchPng(connection, fetched) || !Normalise(fetched, png))
            return 0.0;
        return sorvex::ReplaceFile(path, png) ? 1.0 : 0.0;
    } catch (...) {
        return 0.0;
    }
}

SORVEX_EXPORT double clipboard_load_pngfile(const char* path)
{
    try {
        std::vector<uint8_t> file, png;
        if (sorvex::ReadWholeFile(path, file) && Normalise(file, png))
            TheServer().Serve(std::move(png));
    } catch (...) {
    }
    return 0.0;
}

}  // extern "C"
