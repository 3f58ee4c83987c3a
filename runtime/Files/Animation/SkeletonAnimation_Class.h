#pragma once
// CSkeletonSprite: the skeleton data and texture atlas of a skeleton sprite, read from the JSON export
// and its atlas text. Pages draw from the sprite's own texture-page entries (sprites in the game data,
// page k from frame entry k) or from PNG files beside the JSON (sprites added from files). It answers
// list queries about the data and draws posed skeletons. Owned by its CSprite; the data outlives
// every CSkeletonInstance made from it. Main thread only.
//
// The game data stores both texts scrambled: each byte has a running 8-bit key subtracted, the key
// starting at SKELETON_TEXT_SEED and becoming key x (key + 1) after each byte.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Files/Animation/Skeleton_Atlas.h"
#include "Files/Animation/Skeleton_Clipping.h"
#include "Files/Animation/Skeleton_Data.h"
#include "Files/Animation/Skeleton_Render.h"

class CInstance;
class CSprite;
class CSkeletonInstance;

constexpr uint8_t SKELETON_TEXT_SEED = 0x3B;

// Both texts restored in place.
void Skeleton_Descramble(uint8_t* text, size_t length);

struct SkeletonPageSize {
    int32_t width = 0, height = 0;
};

class CSkeletonSprite {
public:
    CSkeletonSprite() : serial(NextSerial()) { }
    ~CSkeletonSprite();
    CSkeletonSprite(const CSkeletonSprite&) = delete;
    CSkeletonSprite& operator=(const CSkeletonSprite&) = delete;

    // ---- Loading ----
    // The folder (up to the last "/" or "\") and the name without its extension, then LoadFiles.
    bool LoadFromFile(const char* path);
    // "<folder><name>.atlas" and "<folder><name>.json" from the save area or the bundle; pages are PNG
    // files in the folder.
    bool LoadFiles(const char* name, const char* folder);
    // Texts as the game data stores them (scrambled); page k draws from entries[k] with pages[k]'s size.
    bool LoadFromData(std::string jsonText, std::string atlasText, const std::vector<TPAGEntry*>& entries,
        const std::vector<SkeletonPageSize>& pages);
    bool IsValid() const { return skeletonData != nullptr && atlas != nullptr; }
    // Why the last load failed; empty when it succeeded or its files could not be read.
    const std::string& LastError() const { return m_lastError; }

    // ---- Queries ----
    int GetPageCount() const;
    int GetPageTexture(int page) const;
    bool IsPremultiplied() const { return premultiplied; }
    void ListAnimations(int list) const;
    void ListBones(int list) const;
    void ListSkins(int list) const;
    void ListSlots(int list) const;
    void SlotData(int list) const;

    // ---- Drawing (frame, position, scale, angle in degrees, colour 0xBBGGRR, alpha) ----
    // The instance being drawn poses its own skeleton state when it has one (the pose stays); anything
    // else draws a temporary one.
    void Draw(float frame, float x, float y, float xscale, float yscale, float angle, int colour, float alpha,
        CInstance* instance);
    void DrawSkeleton(const char* animation, const char* skin, float frame, float x, float y, float xscale,
        float yscale, float angle, int colour, float alpha, CInstance* instance);
    void DrawTime(const char* animation, const char* skin, float seconds, float x, float y, float xscale, float yscale,
        float angle, int colour, float alpha);
    void DrawInstance(const CSkeletonInstance& source, const char* animation, const char* skin, float frame, float x,
        float y, float xscale, float yscale, float angle, int colour, float alpha);
    void DrawCollision(const char* animation, float frame, float x, float y, float xscale, float yscale, float angle);
    static void DrawBounds(const CSkeletonInstance& instance);
    void Render(CSkeletonInstance& instance, int colour, float alpha) const;

    // ---- Fields ----
    std::unique_ptr<skeleton::SkeletonData> skeletonData;
    std::unique_ptr<skeleton::Atlas> atlas;
    bool premultiplied = false;
    // The sprite whose playback speed gives the frame rate, when known.
    const CSprite* owner = nullptr;
    // Never the same for two sprites' data, even at one address: a skeleton state knows its data by it.
    const uint64_t serial;

private:
    static uint64_t NextSerial();
    bool Read(std::string_view json, std::string_view atlasText, const skeleton::AtlasPageCallback& onPage);
    // One renderer object per page; a file page owns its texture.
    std::vector<std::unique_ptr<SkeletonPageTexture>> m_pages;
    std::vector<int> m_ownTextures;
    mutable SkeletonTintState m_tint;
    mutable skeleton::SkeletonClipping m_clipper;
    std::string m_lastError;
};
