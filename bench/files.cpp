// The file family's speed goals: json_encode and json_decode of a 100,000-entry map against json-c
// alone (within 1.5 times), load_csv of 10 MB (at most 150 ms) and reading 10 MB line by line
// (linear: compare the 1 MB and 10 MB runs), writing a file line by line (linear as well), and
// unpacking an archive of many one-byte entries (linear in their number: compare 2,000 and 20,000).

#include <benchmark/benchmark.h>
#include <json-c/json.h>

#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Files/Base/MemoryManager.h"
#include "Files/DS/DS_Grid.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Function/Function_DS.h"
#include "Files/IO/CSV.h"
#include "Files/IO/File_Builtins.h"
#include "Files/IO/JSON.h"
#include "Files/IO/JSON_Builtins.h"
#include "Files/IO/Run_Unzip.h"
#include "Files/IO/Sandbox.h"

namespace {

constexpr int MAP_ENTRIES = 100000;

// The runner's start-up order: small blocks come from the memory manager's pools, as in a game.
void StartLikeTheRunner()
{
    MemoryManager_Init();
    DS_InitLock();
}

std::string MapJson()
{
    std::string text = "{";
    for (int i = 0; i < MAP_ENTRIES; ++i)
        text += (i > 0 ? ",\"key" : "\"key") + std::to_string(i) + "\":" + std::to_string(i) + ".5";
    return text + "}";
}

void JsonC_ParseAndPrint(benchmark::State& state)
{
    const std::string text = MapJson();
    for (auto _ : state) {
        json_object* object = json_tokener_parse(text.c_str());
        benchmark::DoNotOptimize(json_object_to_json_string_ext(object, JSON_C_TO_STRING_PLAIN));
        json_object_put(object);
    }
}
BENCHMARK(JsonC_ParseAndPrint)->Unit(benchmark::kMillisecond);

int DecodeMap(const std::string& text)
{
    RValue argument;
    RValue::SetString(&argument, text.c_str());
    RValue map;
    F_JsonDecode(map, nullptr, nullptr, 1, &argument);
    return static_cast<int>(map.val);
}

void EncodeMap(int map)
{
    RValue argument(static_cast<double>(map));
    RValue encoded;
    F_JsonEncode(encoded, nullptr, nullptr, 1, &argument);
    benchmark::DoNotOptimize(encoded);
}

void Json_DecodeAndEncode(benchmark::State& state)
{
    StartLikeTheRunner();
    const std::string text = MapJson();
    for (auto _ : state) {
        const int map = DecodeMap(text);
        EncodeMap(map);
        DsMap_Destroy(map);
    }
}
BENCHMARK(Json_DecodeAndEncode)->Unit(benchmark::kMillisecond);

// The two halves apart, to see where the time goes: decoding includes destroying the map.
void Json_Decode(benchmark::State& state)
{
    StartLikeTheRunner();
    const std::string text = MapJson();
    for (auto _ : state)
        DsMap_Destroy(DecodeMap(text));
}
BENCHMARK(Json_Decode)->Unit(benchmark::kMillisecond);

void Json_Encode(benchmark::State& state)
{
    StartLikeTheRunner();
    const int map = DecodeMap(MapJson());
    for (auto _ : state)
        EncodeMap(map);
    DsMap_Destroy(map);
}
BENCHMARK(Json_Encode)->Unit(benchmark::kMillisecond);

// A save area of its own holding the file; removed when the benchmark ends.
class Folder {
public:
    explicit Folder(const std::string& contents)
    {
        m_root = std::filesystem::temp_directory_path() / ("vornalt_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(m_root / "save");
        Sandbox_State().saveFolder = (m_root / "save").string() + "/";
        std::ofstream(m_root / "save" / "data.txt", std::ios::binary) << contents;
    }
    ~Folder() { std::filesystem::remove_all(m_root); }
    std::string Path() const { return (m_root / "save" / "data.txt").string(); }

private:
    std::filesystem::path m_root;
};

void LoadCsv(benchmark::State& state)
{
    StartLikeTheRunner();
    std::string text;
    while (text.size() < static_cast<size_t>(state.range(0)) << 20)
        text += "tile,0x3F,\"a, quoted\",12.5,palette\r\n";
    const Folder folder(text);
    for (auto _ : state) {
        const int grid = CSV_Load(folder.Path().c_str());
        benchmark::DoNotOptimize(grid);
        g_DsGrids.Destroy(grid);
    }
}
BENCHMARK(LoadCsv)->Arg(10)->Unit(benchmark::kMillisecond);

void ReadLines(benchmark::State& state)
{
    StartLikeTheRunner();
    std::string text;
    while (text.size() < static_cast<size_t>(state.range(0)) << 20)
        text += "a line of a text export, as long as most\r\n";
    const Folder folder(text);
    RValue name;
    RValue::SetString(&name, folder.Path().c_str());
    for (auto _ : state) {
        RValue file;
        F_FileTextOpenRead(file, nullptr, nullptr, 1, &name);
        RValue eof;
        for (F_FileTextEof(eof, nullptr, nullptr, 1, &file); eof.val == 0.0;
             F_FileTextEof(eof, nullptr, nullptr, 1, &file)) {
            RValue line;
            F_FileTextReadln(line, nullptr, nullptr, 1, &file);
        }
        RValue ignored;
        F_FileTextClose(ignored, nullptr, nullptr, 1, &file);
    }
}
BENCHMARK(ReadLines)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// Writing a file line by line grows its buffer a little at each write: linear too.
void WriteLines(benchmark::State& state)
{
    StartLikeTheRunner();
    const Folder folder("");
    RValue name;
    RValue::SetString(&name, folder.Path().c_str());
    RValue line;
    RValue::SetString(&line, "a line of a text export, as long as most");
    const int64_t lines = (state.range(0) << 20) / 42;
    for (auto _ : state) {
        RValue file;
        F_FileTextOpenWrite(file, nullptr, nullptr, 1, &name);
        RValue arguments[2] = {file, line};
        RValue ignored;
        for (int64_t i = 0; i < lines; ++i) {
            F_FileTextWriteString(ignored, nullptr, nullptr, 2, arguments);
            F_FileTextWriteln(ignored, nullptr, nullptr, 1, &file);
        }
        F_FileTextClose(ignored, nullptr, nullptr, 1, &file);
    }
}
BENCHMARK(WriteLines)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void UnzipEntries(benchmark::State& state)
{
    StartLikeTheRunner();
    const Folder folder("");
    const std::string archivePath = folder.Path() + ".zip";
    int error = 0;
    zip_t* archive = zip_open(archivePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    static const char byte = 'x';
    for (int64_t entry = 0; entry < state.range(0); ++entry) {
        zip_source_t* source = zip_source_buffer(archive, &byte, 1, 0);
        zip_file_add(archive, ("entry" + std::to_string(entry)).c_str(), source, ZIP_FL_OVERWRITE);
    }
    zip_close(archive);
    for (auto _ : state)
        benchmark::DoNotOptimize(Run_Unzip(archivePath.c_str(), "unpacked", 0, 0, nullptr));
}
BENCHMARK(UnzipEntries)->Arg(2000)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
