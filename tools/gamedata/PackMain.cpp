// vornalt-pack MANIFEST.json [--code-list CODES.json] -o game.dat: packs a game manifest into a
// game-data file, with the code table and scripts from a code list when one is given.

#include "Pack.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

constexpr const char* kUsage = "usage: vornalt-pack MANIFEST.json [--code-list CODES.json] -o game.dat\n";

// Reports a file it cannot read.
bool ReadWholeFile(const std::string& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream buffer;
    if (file)
        buffer << file.rdbuf();
    if (!file || file.bad()) {
        std::cerr << "vornalt-pack: cannot read " << path << "\n";
        return false;
    }
    text = buffer.str();
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string manifestPath;
    std::string codeListPath;
    std::string outputPath;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "-o" && i + 1 < argc && outputPath.empty())
            outputPath = argv[++i];
        else if (argument == "--code-list" && i + 1 < argc && codeListPath.empty())
            codeListPath = argv[++i];
        else if (!argument.empty() && argument[0] != '-' && manifestPath.empty())
            manifestPath = argument;
        else {
            std::cerr << "vornalt-pack: unexpected argument \"" << argument << "\"\n" << kUsage;
            return 2;
        }
    }
    if (manifestPath.empty() || outputPath.empty()) {
        std::cerr << kUsage;
        return 2;
    }

    std::optional<gamedata::CodeList> codeList;
    std::string text;
    if (!codeListPath.empty()) {
        if (!ReadWholeFile(codeListPath, text))
            return 1;
        gamedata::CodeListResult read = gamedata::ParseCodeList(text);
        if (!read.codeList) {
            std::cerr << "vornalt-pack: " << codeListPath << ": " << read.error << "\n";
            return 1;
        }
        codeList = std::move(read.codeList);
    }
    if (!ReadWholeFile(manifestPath, text))
        return 1;
    gamedata::ManifestResult parsed = gamedata::ParseManifest(text, codeList ? &*codeList : nullptr);
    if (!parsed.manifest) {
        std::cerr << "vornalt-pack: " << manifestPath << ": " << parsed.error << "\n";
        return 1;
    }
    // Shader, effect and sprite frame files are named relative to the manifest's folder.
    const std::string problem = gamedata::LoadManifestFiles(*parsed.manifest, gamedata::FolderOf(manifestPath),
        [](const std::string& path, std::string& source) { return ReadWholeFile(path, source); });
    if (!problem.empty()) {
        std::cerr << "vornalt-pack: " << manifestPath << ": " << problem << "\n";
        return 1;
    }
    std::vector<gamedata::PageFile> pageFiles;
    const std::optional<gamedata::GameDataImage> image = gamedata::PackGame(*parsed.manifest, &pageFiles);
    if (!image) {
        std::cerr << "vornalt-pack: the game data would not fit in 4 GiB\n";
        return 1;
    }
    std::string error;
    // The pages first: a game data file never names page files that are not there yet.
    if (!gamedata::WritePageFiles(outputPath, pageFiles, error)
        || !gamedata::WriteFileReplacing(outputPath, image->bytes, error)) {
        std::cerr << "vornalt-pack: " << error << "\n";
        return 1;
    }
    return 0;
}
