// Writes the editor's tutorial project from its text description, its tiles cut from the fixed
// font. The file appears only whole: it is written beside its place and renamed over it.
// Usage: vornalt-tutorial-project <description> <fixed font file> <output .qor>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

#include "GlyphSheet.h"
#include "TutorialProject.h"

namespace {

constexpr const char* PROGRAM = "vornalt-tutorial-project";

bool WriteWhole(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (out) {
            std::error_code renamed;
            std::filesystem::rename(temporary, path, renamed);
            if (!renamed)
                return true;
        }
    }
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: " << PROGRAM << " <description> <fixed font file> <output .qor>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string description
        = in ? std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) : std::string();
    if (!in.is_open() || in.bad()) {
        std::cerr << PROGRAM << ": " << argv[1] << ": cannot be read\n";
        return 1;
    }
    const std::unique_ptr<glyphraster::Face> face = glyphsheets::OpenSheetFace(argv[2], PROGRAM);
    if (!face)
        return 1;
    std::string error;
    const std::optional<std::vector<uint8_t>> project = tutorialproject::MakeProject(description, *face, error);
    if (!project) {
        std::cerr << PROGRAM << ": " << argv[1] << ": " << error << "\n";
        return 1;
    }
    if (!WriteWhole(argv[3], *project)) {
        std::cerr << PROGRAM << ": cannot write " << argv[3] << "\n";
        return 1;
    }
    return 0;
}
