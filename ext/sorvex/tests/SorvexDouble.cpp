// A stand-in for libsorvex.so in the editor's tests: the "clipboard" is the PNG file named by
// SORVEX_DOUBLE_CLIPBOARD; a load copies its file there.

#include <cstdlib>
#include <filesystem>

namespace {

const char* Clipboard() { return std::getenv("SORVEX_DOUBLE_CLIPBOARD"); }

bool Copy(const char* from, const char* to)
{
    std::error_code failed;
    return from != nullptr && to != nullptr
        && std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, failed);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) double clipboard_has_imgdata(void)
{
    return Clipboard() != nullptr && std::filesystem::exists(Clipboard()) ? 1.0 : 0.0;
}

__attribute__((visibility("default"))) double clipboard_dump_pngfile(const char* path)
{
    return clipboard_has_imgdata() == 1.0 && Copy(Clipboard(), path) ? 1.0 : 0.0;
}

__attribute__((visibility("default"))) double clipboard_load_pngfile(const char* path)
{
    Copy(path, Clipboard());
    return 0.0;
}

}  // extern "C"
