/*
 * Makes the pictures and PNG bytes that the tests compare, and reads such bytes back through the
 * library (Decoded) or through libpng alone (ReadByLibpng). Besides the library's encoder there
 * are two libpng writers: the simplified one behind EncodeAs, and the row-based one behind
 * WriteWith for filters, interlacing and extra chunks. The PNG-making helpers throw when a picture
 * cannot be made, while the two readers report a refusal through the picture they return, because
 * refusals are results the tests look at.
 */
#include "TestImages.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace sorvex::test {

Image Noise(uint32_t width, uint32_t height, uint32_t seed)
{
    // Widened before multiplying: in 32 bits, 65536 * 65536 would wrap to 0.
    Image image{width, height, std::vector<uint8_t>(size_t{width} * height * 4)};
    // The C++ standard fixes this generator's sequence, so a seed gives the same picture on every
    // platform.
    std::mt19937 random(seed);
    for (uint8_t& byte : image.rgba)
        byte = static_cast<uint8_t>(random());
    return image;
}

Image Filled(uint32_t width, uint32_t height, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    Image image{width, height, {}};
    for (size_t i = 0; i < size_t{width} * height; ++i)
        image.rgba.insert(image.rgba.end(), {r, g, b, a});
    return image;
}

namespace {

// Without the library's caps, so that pictures over them can be made.
std::vector<uint8_t> Write(uint32_t width, uint32_t height, png_uint_32 format, const void* pixels)
{
    png_image write{};
    write.version = PNG_IMAGE_VERSION;
    write.width = width;
    write.height = height;
    write.format = format;
    png_alloc_size_t size = 0;
    // This pass encodes without storing anything, just to learn the size; the second call then
    // fills a buffer of that size. A row stride of 0 means tightly packed rows.
    png_image_write_get_memory_size(write, size, 0, pixels, 0, nullptr);
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&write, out.data(), &size, 0, pixels, 0, nullptr))
        throw std::runtime_error("test picture not encodable");
    out.resize(size);
    return out;
}

}  // namespace

std::vector<uint8_t> EncodeAs(const Image& source, png_uint_32 format)
{
    // Converted to the asked layout first: libpng writes what the buffer holds.
    png_image read{};
    read.version = PNG_IMAGE_VERSION;
    std::vector<uint8_t> rgba = Write(source.width, source.height, PNG_FORMAT_RGBA, source.rgba.data());
    if (!png_image_begin_read_from_memory(&read, rgba.data(), rgba.size()))
        throw std::runtime_error("test picture unreadable");
    read.format = format;
    // The size depends on the format set just before: a 2 by 2 picture takes 4 bytes in grey but 2
    // * 2 * 4 * 2 = 32 in 16-bit RGBA.
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(read));
    // Used when the asked format has no alpha: transparent pixels are then blended onto black,
    // while opaque ones keep their colour.
    png_color background{0, 0, 0};
    if (!png_image_finish_read(&read, &background, pixels.data(), 0, nullptr))
        throw std::runtime_error("test picture not convertible");
    return Write(source.width, source.height, format, pixels.data());
}

std::vector<uint8_t> Png(const Image& image)
{
    std::vector<uint8_t> out;
    if (!EncodePng(image, out))
        throw std::runtime_error("test picture not encodable");
    return out;
}

Image Decoded(const std::vector<uint8_t>& png)
{
    Image image;
    // The answer is dropped, so a caller sees a refusal only in the picture's sides and bytes.
    DecodePng(png.data(), png.size(), image);
    return image;
}

Image ReadByLibpng(const std::vector<uint8_t>& png)
{
    png_image read{};
    read.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&read, png.data(), png.size()))
        return {};
    read.format = PNG_FORMAT_RGBA;
    Image image{read.width, read.height, std::vector<uint8_t>(PNG_IMAGE_SIZE(read))};
    // Damage in the image data shows only here, after the header was accepted; the half-filled
    // picture is replaced by an empty one.
    if (!png_image_finish_read(&read, nullptr, image.rgba.data(), 0, nullptr)) {
        png_image_free(&read);
        return {};
    }
    return image;
}

namespace {

// libpng calls this with successive pieces of the file; the io pointer is the vector given to
// png_set_write_fn.
void AppendTo(png_structp png, png_bytep data, size_t size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

// Needed although it does nothing: for a null flush function libpng's default would treat the io
// pointer as a FILE.
void NoFlush(png_structp) { }

// Holds nothing with a destructor: libpng's errors jump out.
bool WriteRows(png_structp png, png_infop info, const Image& image, const WriteChoices& choices,
    std::vector<png_bytep>& rows, std::vector<uint8_t>* out)
{
    // Any libpng error in the calls below comes back here with a non-zero value, so this has to
    // precede them.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, out, AppendTo, NoFlush);
    png_set_IHDR(png, info, image.width, image.height, 8, choices.rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA,
        choices.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, choices.filters);
    // Bounds each image data chunk: with 50, the compressed data is split into chunks of at most
    // 50 bytes.
    png_set_compression_buffer_size(png, choices.dataChunkBytes);
    if (choices.gamma)
        png_set_gAMA_fixed(png, info, 100000);
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = const_cast<char*>("Software");
    text.text = const_cast<char*>("a test");
    if (choices.text)
        png_set_text(png, info, &text, 1);
    png_write_info(png, info);
    // The rows hold four bytes per pixel even for RGB; this drops the fourth. It follows
    // png_write_info because libpng checks the colour type written there. Without it the first
    // pixel's alpha would be taken as the second one's red.
    if (choices.rgb)
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    return true;
}

}  // namespace

std::vector<uint8_t> WriteWith(const Image& image, const WriteChoices& choices)
{
    std::vector<png_bytep> rows;
    // The rows point into the picture's own bytes, so nothing is copied and the picture must
    // outlive the write.
    for (uint32_t y = 0; y < image.height; ++y)
        rows.push_back(const_cast<png_bytep>(image.rgba.data() + size_t{y} * image.width * 4));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<uint8_t> out;
    const bool written = WriteRows(png, info, image, choices, rows, &out);
    // Runs before the throw, so a failed write releases libpng's structures too.
    png_destroy_write_struct(&png, &info);
    if (!written)
        throw std::runtime_error("test picture not writable");
    return out;
}

std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators skip no whitespace, so the bytes arrive unchanged; a file that
    // cannot be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

ScratchFolder::ScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "sorvex-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the pattern holds the real path only after
    // this call.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("no scratch folder");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    // Owner rights are given back first, since a folder without them could not be emptied. Errors
    // are ignored because a destructor must not throw.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace sorvex::test
