#pragma once
// Texture groups and the texture loader. Pages may live outside memory, in page files named after
// their group (looked for in the save area first, then in the program's folder); a page that drawing
// needs, or a whole group a script asks for, is read, decoded and made resident either at once or
// step by step across frames, with the file reads and decodes on job workers. Workers hand results
// back through two completion routines that take the loader's lock and find their record by id.
//
// TextureFetch states: 0 new, 1 resolve and read, 2 reading on a worker, 3 choose decoder, 4 decoding
// on a worker, 5 make from page data, 6 make from decoded pixels, 7 upload, 8 done, 9 cancelled,
// 10 finished, 11 no such texture, 12 file missing or unreadable (also a page of no known kind),
// 13 decoding failed. GroupLoad states: 0 new, 1 waiting for its pages, 2 done, 3 cancelled,
// 4 finished, 5 no such group, 6 a page failed.

#include <cstdint>
#include <string>
#include <vector>

struct TextureEntry;

struct TextureGroup {
    std::string name;  // names beginning with "__WZ__" are the runtime's own groups
    std::string folder;
    std::string suffix;
    int32_t loadType = 0;   // 0: pages inside the game data (resident from the start); 1: page files
    bool resident = false;  // every page has an object of its own
    bool fetched = false;   // ... and each is on the device
    bool failed = false;
    std::vector<int32_t> pages;  // texture numbers
};

struct TextureLoadSettings {
    bool automatic = true;  // a missing page that is drawn is loaded on demand
    bool debug = false;
    bool asynchronous = true;  // requests run step by step across frames
    int32_t fallbackSprite = -1;
};
TextureLoadSettings& TextureLoad_Settings();

std::vector<TextureGroup>& TextureGroups();
// The groups of the game data, their page lists mapped to texture numbers (numbers outside the
// pages are left); every listed texture learns its group.
void GR_TextureGroup_Load(const std::vector<int>& pageToTexture);

TextureGroup* GR_TextureGroup_Find(const char* name, int* index);
TextureGroup* GR_TextureGroup_Find_By_Texture(int texture);
void GR_TextureGroup_Update_Status(int group);
// -1 invalid, 0 unloaded, 1 loading, 2 loaded, 3 fetched.
int GR_TextureGroup_Get_Status(int group);

// The name of a page's file: "folder/group_page suffix", "group_page suffix", or
// "texture_<page>.wztex" for a page without a group.
std::string GR_Texture_Page_File_Name(int texture);

// True when the texture can be drawn now, or with acceptPending while its load is under way; starts
// a load when needed (at once with wait or when not asynchronous).
bool GR_Texture_Request(int texture, bool acceptPending, bool force, bool wait, bool wholeGroup);
// The same for the texture's entry in use, as GR_Texture_Get_Entry gave it.
bool GR_Texture_Request_Entry(
    TextureEntry* entry, int texture, bool acceptPending, bool force, bool wait, bool wholeGroup);

namespace TextureLoadManager {
// True only when a load ran to completion here and left the group resident (and fetched, with
// prefetch); false when already loaded, queued now or before, or for an invalid group.
bool LoadGroup(int group, bool prefetch, bool asynchronous);
bool UnloadGroup(int group);
// Marks the queued loads of the group and the queued fetches of its pages cancelled.
void CancelGroupLoads(int group);
// Marks the queued fetches of the texture cancelled, and the queued loads of the group it belongs to.
void CancelTextureFetches(int texture);
// The per-frame step: queued fetches one state each, then queued group loads.
void Update();
int FindGroupLoad(int group, bool prefetch);
// Queued records, for tests and the debug overlay.
int QueuedFetchCount();
int QueuedGroupLoadCount();
// Waits for the workers' pending results and drops every record (shutdown, tests).
void Reset();
}  // namespace TextureLoadManager
