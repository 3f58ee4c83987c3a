// Nametable files (kernels/NametableFile.h); the stream also goes out as ca65 or cc65 source text.

#include "document/Nes.h"
#include "formats/FormatFiles.h"
#include "formats/Formats.h"
#include "formats/kernels/NametableFile.h"
#include "formats/kernels/Rle.h"
#include "formats/kernels/SourceText.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

constexpr int NAMETABLES = qor::nes::NAMETABLES;
constexpr int CA65_PER_LINE = 16;

enum StreamForm { STREAM_BYTES = 0, STREAM_CA65 = 1, STREAM_CC65 = 2 };

// Nametable `number`'s 1024 bytes, empty for a number that names none.
std::span<uint8_t> Nametable(const krl::Value& number, const char* script)
{
    const int nametable = qor::formats::WholeNumberIn(number, 0, NAMETABLES - 1);
    if (nametable < 0) {
        krl::CallScript(log, krl::Value(script), "no nametable", number);
        return {};
    }
    const int size = g.ppu_size_nam();
    return qor::formats::BufferRun(g.buffer_nam_nes(), nametable * size, size);
}

}  // namespace

// (path, nametable): a raw file fills the nametable and runs on into the following ones; a stream is
// unpacked from the nametable's start. Bytes past the last nametable are dropped.
KRL_SCRIPT(LoadNamFile)
{
    const krl::Value path = arg(0);
    const int nametable = qor::formats::WholeNumberIn(arg(1), 0, NAMETABLES - 1);
    if (nametable < 0) {
        krl::CallScript(log, "LoadNamFile", "no nametable", arg(1));
        return;
    }
    const int size = g.ppu_size_nam();
    const int start = nametable * size;
    const int room = NAMETABLES * size - start;
    {
        const qor::formats::ByteFile file(path, "LoadNamFile");
        if (!file.IsOpen())
            return;
        qor::formats::ReadNametableFile(file.Read(0, room), qor::formats::BufferRun(g.buffer_nam_nes(), start, room));
    }
    krl::CallScript(SurfUpdateAll);
}

// (offset, handle of a file open for reading, nametable): the 1024 bytes at the file's offsets from
// offset on into the nametable; the handle stays open. No command calls it.
KRL_SCRIPT(ReadNamFile)
{
    const krl::Value offset = arg(0), file = arg(1);
    const std::span<uint8_t> nametable = Nametable(arg(2), "ReadNamFile");
    for (size_t i = 0; i < nametable.size(); ++i) {
        krl::file_bin_seek(file, offset + krl::Value(static_cast<double>(i)));
        nametable[i] = static_cast<uint8_t>(krl::file_bin_read_byte(file).Int());
    }
}

// (): the attribute counterpart of ReadNamFile, which reads the attributes with the tiles; it does
// nothing. No command calls it.
KRL_SCRIPT(ReadNamFileAttributes) { }

// (nametable, path, packed): the raw 1024 bytes, or with packed true the stream file.
KRL_SCRIPT(SaveNamFile)
{
    const krl::Value path = arg(1);
    if (arg(2).Truthy()) {
        krl::CallScript(RLEPackNam, path, arg(0));
        return;
    }
    const std::span<const uint8_t> nametable = Nametable(arg(0), "SaveNamFile");
    if (!nametable.empty())
        qor::formats::SaveBytes(path, nametable);
}

// (path, nametable, form): the nametable's stream as the file's bytes (form 0 or none), as ca65
// text (1) or as cc65 text (2); any other form writes nothing.
KRL_SCRIPT(RLEPackNam)
{
    const krl::Value path = arg(0);
    const krl::Value formArgument = arg(2);
    const int form
        = formArgument.Raw().kind == VALUE_UNDEFINED ? STREAM_BYTES : qor::formats::WholeNumberIn(formArgument, 0, 2);
    const std::span<const uint8_t> nametable = Nametable(arg(1), "RLEPackNam");
    if (form < 0 || nametable.empty())
        return;
    const std::vector<uint8_t> stream = qor::formats::RlePack(nametable);
    if (form == STREAM_BYTES)
        qor::formats::SaveBytes(path, stream);
    else if (form == STREAM_CA65)
        qor::formats::SaveText(path, qor::formats::Ca65Text(qor::formats::SourceName(path), stream, CA65_PER_LINE));
    else
        qor::formats::SaveText(
            path, qor::formats::Cc65Text(qor::formats::SourceName(path), stream, qor::formats::Cc65Close::CommaKept));
}

// (nametable, path): all 1024 bytes as ca65 text.
KRL_SCRIPT(SaveNamCa65File)
{
    const krl::Value path = arg(1);
    const std::span<const uint8_t> nametable = Nametable(arg(0), "SaveNamCa65File");
    if (!nametable.empty())
        qor::formats::SaveText(path, qor::formats::Ca65Text(qor::formats::SourceName(path), nametable, CA65_PER_LINE));
}

// (nametable, path): all 1024 bytes as cc65 text.
KRL_SCRIPT(SaveNamCc65File)
{
    const krl::Value path = arg(1);
    const std::span<const uint8_t> nametable = Nametable(arg(0), "SaveNamCc65File");
    if (!nametable.empty())
        qor::formats::SaveText(path,
            qor::formats::Cc65Text(qor::formats::SourceName(path), nametable, qor::formats::Cc65Close::CommaDropped));
}
