// vornalt-pack MANIFEST.json -o game.dat: packs a game manifest into a game-data file.

#include "Pack.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

constexpr const char* kUsage = "usage: vornalt-pack MANIFEST.json -o game.dat\n";

bool ReadWholeFile(const std::string& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream buffer;
    buffer << file.rdbuf();
    text = buffer.str();
    return !file.bad();
}

}  // namespace

int main(int argc, char** argv)
{
    std::string manifestPath;
    std::string outputPath;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "-o" && i + 1 < argc && outputPath.empty())
            outputPath = argv[++i];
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

    std::string text;
    if (!ReadWholeFile(manifestPath, text)) {
        std::cerr << "vornalt-pack: cannot read " << manifestPath << "\n";
        return 1;
    }
    const gamedata::ManifestResult parsed = gamedata::ParseManifest(text);
    if (!parsed.manifest) {
        std::cerr << "vornalt-pack: " << manifestPath << ": " << parsed.error << "\n";
        return 1;
    }
    const std::optional<gamedata::GameDataImage> image = gamedata::PackGame(*parsed.manifest);
    if (!image) {
        std::cerr << "vornalt-pack: the game data would not fit in 4 GiB\n";
        return 1;
    }
    std::string error;
    if (!gamedata::WriteFileReplacing(outputPath, image->bytes, error)) {
        std::cerr << "vornalt-pack: " << error << "\n";
        return 1;
    }
    return 0;
}
