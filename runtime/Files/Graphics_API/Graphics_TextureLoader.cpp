/*
 * Brings texture pages from files into texture objects by stepping small state machines, one
 * record per page and one per group. A synchronous fetch is stepped in a loop until it finishes
 * and is deleted on the spot; an asynchronous one is put in the manager's list and moved on by
 * Update, one state per call. Worker results come in through FileRead and Decoded, which take the
 * manager's lock and set the state that the next Update acts on. A fetch that ends recomputes its
 * group's flags, and waiting group loads poll those flags, so Update steps fetches before group
 * loads.
 */
#include "Files/Graphics_API/Graphics_TextureLoader.h"

#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <list>
#include <thread>

#include "Files/Base/MemoryManager.h"
#include "Files/Debug/Console.h"
#include "Files/GameData/GameData.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/Graphics_API/Image_Decode.h"
#include "Files/IO/Sandbox.h"
#include "Host/Mutex.h"

namespace {

constexpr const char* INTERNAL_PREFIX = "__WZ__";
// Counts the terminating null; snprintf cuts a longer file name to 259 characters.
constexpr int NAME_CAPACITY = 260;
constexpr uint32_t PAGE_MAY_SCALE = 0x1;

// The order matters: StepFetch takes an ended fetch as a success when its state is not above
// FETCH_CANCELLED, so the failure states must stay behind it.
enum FetchState {
    FETCH_NEW,
    FETCH_READ,
    FETCH_READING,
    FETCH_CHOOSE_DECODER,
    FETCH_DECODING,
    FETCH_FROM_DATA,
    FETCH_FROM_PIXELS,
    FETCH_UPLOAD,
    FETCH_DONE,
    FETCH_CANCELLED,
    FETCH_FINISHED,
    FETCH_NO_TEXTURE,
    FETCH_UNREADABLE,
    FETCH_DECODE_FAILED,
};

// Ordered like FetchState: an ended load with a state up to GROUP_CANCELLED gives a true result,
// and the two failure states come after it.
enum GroupState { GROUP_NEW, GROUP_WAITING, GROUP_DONE, GROUP_CANCELLED, GROUP_FINISHED, GROUP_INVALID, GROUP_FAILED };

struct TextureFetch {
    int id = 0;
    int texture = -1;
    // With prefetch the object is also put on the device; without it the fetch ends once the
    // object exists.
    bool prefetch = true;
    std::string fileName;
    char* data = nullptr;  // page file bytes (memory manager)
    int size = 0;
    uint8_t* pixels = nullptr;  // decoded by a worker (memory manager)
    int pixelWidth = 0, pixelHeight = 0;
    std::atomic<int> state{FETCH_NEW};
    // Set by the cancel calls while they hold the lock; it stops nothing at once, but is acted on
    // at the record's next step.
    bool cancelled = false;
    // Resolved by the first step; stays null when the texture number has no entry.
    TextureEntry* entry = nullptr;
    bool result = false;
};

struct GroupLoad {
    int id = 0;
    int group = -1;
    bool prefetch = true;
    std::atomic<int> state{GROUP_NEW};
    bool cancelled = false;
    bool result = false;
};

struct Manager {
    Mutex lock{"TextureLoadMutex"};
    // Both lists own their records and hold only asynchronous ones. Update deletes a record once
    // it is finished, and Reset deletes whatever is left.
    std::list<TextureFetch*> fetches;
    std::list<GroupLoad*> groupLoads;
    int nextFetchId = 0;
    int nextGroupId = 0;
    // Reads and decodes handed to workers whose completion has not returned yet; Reset waits for
    // it to reach zero.
    std::atomic<int> workersBusy{0};
};

Manager s_manager;
TextureLoadSettings s_settings;
// A group's number is its position here, and texture entries and group loads store that number, so
// reordering the list would make them name other groups.
std::vector<TextureGroup> s_groups;

// The caller holds the lock. After INT32_MAX the counter goes back to 0, so an id is not negative
// and FindGroupLoad can use -1 for "none".
int NextId(int& counter)
{
    const int id = counter;
    counter = counter == INT32_MAX ? 0 : counter + 1;
    return id;
}

bool ValidGroup(int group) { return group >= 0 && static_cast<size_t>(group) < s_groups.size(); }

// An entry that borrows the fall-back image has an object but does not count, so its own page can
// still be loaded over the loan.
bool Resident(const TextureEntry* entry) { return entry != nullptr && entry->object != nullptr && !entry->borrowed; }

void Set(std::atomic<int>& state, int value) { state.exchange(value); }

void FreeFetchData(TextureFetch& fetch)
{
    MEM_FREE(fetch.data);
    // Cleared so that later steps see that the data is gone and a second call does not free the
    // same block again.
    fetch.data = nullptr;
    MEM_FREE(fetch.pixels);
    fetch.pixels = nullptr;
}

// The caller holds the lock. Completions carry an id instead of a pointer, so a record that no
// longer exists gives null here instead of a stale address. Synchronous fetches are not in the
// list, but they use no workers.
TextureFetch* FindFetchById(int id)
{
    for (TextureFetch* fetch : s_manager.fetches)
        if (fetch->id == id)
            return fetch;
    return nullptr;
}

// Completion of a file read on a worker.
void FileRead(char* data, int size, void* user)
{
    s_manager.lock.Lock();
    // The id itself travels in the pointer argument, so a null pointer is simply id 0, a valid
    // one.
    TextureFetch* fetch = FindFetchById(static_cast<int>(reinterpret_cast<intptr_t>(user)));
    // An empty file counts as unreadable too. The buffer belongs to this routine until a fetch
    // takes it over, so it is freed on every path that does not store it. Cancellation is not
    // looked at here; ChooseDecoder settles it at the next step.
    if (fetch == nullptr || data == nullptr || size <= 0) {
        if (fetch != nullptr) {
            fetch->entry->loadFailed = -1;
            Set(fetch->state, FETCH_UNREADABLE);
        }
        MEM_FREE(data);
    } else {
        fetch->data = data;
        fetch->size = size;
        Set(fetch->state, FETCH_CHOOSE_DECODER);
    }
    s_manager.lock.Unlock();
    // Lowered only after the lock is released and the record is no longer touched, because Reset
    // deletes the records as soon as the count is zero.
    --s_manager.workersBusy;
}

// Completion of a decode on a worker.
void Decoded(uint8_t* pixels, int width, int height, void* user)
{
    s_manager.lock.Lock();
    TextureFetch* fetch = FindFetchById(static_cast<int>(reinterpret_cast<intptr_t>(user)));
    if (fetch == nullptr) {
        MEM_FREE(pixels);
    } else if (pixels == nullptr) {
        Set(fetch->state, FETCH_DECODE_FAILED);
    } else {
        // The record owns the pixels from here on, beside the page bytes it still holds;
        // MakeObject deals with both.
        fetch->pixels = pixels;
        fetch->pixelWidth = width;
        fetch->pixelHeight = height;
        Set(fetch->state, FETCH_FROM_PIXELS);
    }
    s_manager.lock.Unlock();
    --s_manager.workersBusy;
}

// Makes the object the entry's own and ends any loan. The texel sizes are reciprocals, so a page 8
// wide gets a texelWidth of 0.125; the object's width and height must not be zero.
void FillEntry(TextureFetch& fetch, TextureObject* object)
{
    TextureEntry& entry = *fetch.entry;
    object->entry = fetch.texture;
    entry.object = object;
    entry.borrowed = false;
    entry.width = entry.allocatedWidth = static_cast<uint16_t>(object->width);
    entry.height = entry.allocatedHeight = static_cast<uint16_t>(object->height);
    entry.texelWidth = 1.0f / static_cast<float>(object->width);
    entry.texelHeight = 1.0f / static_cast<float>(object->height);
}

// Looks up the flag in the game data by the entry's page number; an entry whose number lies
// outside the page list may not scale.
bool PageMayScale(const TextureEntry& entry)
{
    const auto& pages = GameData_State().textures;
    return entry.pageNumber >= 0 && static_cast<size_t>(entry.pageNumber) < pages.size()
        && (pages[static_cast<size_t>(entry.pageNumber)].flags & PAGE_MAY_SCALE) != 0;
}

// States 3, 5 and 6 begin alike: cancelled, gone, or already resident.
bool Settled(TextureFetch& fetch, bool toUpload)
{
    // Cancellation is tested first, so a cancelled fetch ends as cancelled even if its page has
    // become resident meanwhile. The null test must come before Resident's result is used to pick
    // the next state. True tells the caller that the next state is already set and it must stop.
    if (fetch.cancelled) {
        FreeFetchData(fetch);
        Set(fetch.state, FETCH_CANCELLED);
    } else if (fetch.entry == nullptr) {
        Set(fetch.state, FETCH_NO_TEXTURE);
    } else if (Resident(fetch.entry)) {
        FreeFetchData(fetch);
        // The page arrived by another way, so this fetch's data is dropped. From the two page-data
        // states a prefetching fetch still goes through the upload step; from decoded pixels it is
        // simply done.
        Set(fetch.state, toUpload && fetch.prefetch ? FETCH_UPLOAD : FETCH_DONE);
    } else {
        return false;
    }
    return true;
}

void MakeObject(TextureFetch& fetch, bool fromPixels)
{
    DebugConsole->Output(
        "Loaded texture - %s - %d(%08x)\n", fetch.fileName.c_str(), fetch.size, static_cast<unsigned>(fetch.size));
    TextureObject* object = nullptr;
    if (fromPixels) {
        object = Graphics::AdoptTexturePixels(fetch.pixels, fetch.pixelWidth, fetch.pixelHeight);
        // The pixels were handed over to the new object; without this line FreeFetchData below
        // would free them under it.
        fetch.pixels = nullptr;
    } else {
        object = GR_Texture_Object_From_Page(fetch.data, fetch.size, PageMayScale(*fetch.entry));
    }
    FreeFetchData(fetch);
    if (object == nullptr) {
        // No known page kind: as unreadable as a missing file.
        fetch.entry->loadFailed = -1;
        Set(fetch.state, FETCH_UNREADABLE);
        return;
    }
    FillEntry(fetch, object);
    if (fromPixels && fetch.prefetch)
        Graphics::PrefetchTexture(object);
    // The pixel path has already prefetched just above, so it is done. An object made from page
    // data gets its prefetch in a step of its own, which for a queued fetch means a later Update.
    Set(fetch.state, fromPixels || !fetch.prefetch ? FETCH_DONE : FETCH_UPLOAD);
}

void ReadPage(TextureFetch& fetch, bool async)
{
    fetch.fileName = GR_Texture_Page_File_Name(fetch.texture);
    const char* name = fetch.fileName.c_str();
    char* data = nullptr;
    int size = 0;
    // A file in the save area wins and is read at once, even for an asynchronous fetch. If it
    // exists but is empty, the page is unreadable; the program's folder is not tried after it.
    if (LoadSave_SaveFileExists(name)) {
        data = LoadSave_ReadSaveFile(name, &size);
    } else if (async) {
        // This path runs only inside Update, which holds the lock, so FileRead cannot store its
        // result before this step is over. The count is raised before the hand-over and taken back
        // if the read is refused, since no completion will lower it then.
        Set(fetch.state, FETCH_READING);
        ++s_manager.workersBusy;
        if (LoadSave_ReadBundleFileAsync(name, FileRead, reinterpret_cast<void*>(intptr_t{fetch.id})))
            return;
        --s_manager.workersBusy;
        fetch.entry->loadFailed = -1;
        Set(fetch.state, FETCH_UNREADABLE);
        return;
    } else {
        data = LoadSave_ReadBundleFile(name, &size);
    }
    if (data == nullptr || size <= 0) {
        MEM_FREE(data);
        fetch.entry->loadFailed = -1;
        Set(fetch.state, FETCH_UNREADABLE);
        return;
    }
    fetch.data = data;
    fetch.size = size;
    // Asynchronous loads decode on a worker whether or not they prefetch: decoding a page on the main
    // thread would stall its frame.
    Set(fetch.state, async ? FETCH_CHOOSE_DECODER : FETCH_FROM_DATA);
}

void ChooseDecoder(TextureFetch& fetch)
{
    // The page may have been cancelled or become resident while its file was being read.
    if (Settled(fetch, true))
        return;
    if (fetch.data == nullptr) {
        fetch.entry->loadFailed = -1;
        Set(fetch.state, FETCH_UNREADABLE);
        return;
    }
    // Set before the hand-over, because this state is what makes StepFetch leave the record alone
    // until Decoded moves it on.
    Set(fetch.state, FETCH_DECODING);
    void* user = reinterpret_cast<void*>(intptr_t{fetch.id});
    ++s_manager.workersBusy;
    // The kind is judged by the bytes, not by the file's suffix. A page that is neither kind, such
    // as a raw one, or one whose decode is refused, goes to FETCH_FROM_DATA and is turned into an
    // object on the calling thread.
    const bool handed = PNG_IsImage(fetch.data, fetch.size)
        ? PNG_DecodeAsync(fetch.data, fetch.size, Decoded, user, PageMayScale(*fetch.entry))
        : Fioq_IsPage(fetch.data, fetch.size) && Fioq_DecodeAsync(fetch.data, fetch.size, Decoded, user);
    if (!handed) {
        --s_manager.workersBusy;
        Set(fetch.state, FETCH_FROM_DATA);
    }
}

// One step of a fetch.
void StepFetch(TextureFetch& fetch, bool async)
{
    switch (fetch.state.load()) {
    case FETCH_NEW: {
        fetch.entry = GR_Texture_Get_Entry(fetch.texture);
        Set(fetch.state, fetch.entry != nullptr ? FETCH_READ : FETCH_NO_TEXTURE);
        // Queued even when the texture does not exist, so that Update ends and deletes the record.
        // Taking the lock here does not clash with Update, which holds it: queued records are
        // already past this state.
        if (async) {
            s_manager.lock.Lock();
            s_manager.fetches.push_back(&fetch);
            s_manager.lock.Unlock();
        }
        return;
    }
    case FETCH_READ:
        if (fetch.cancelled)
            Set(fetch.state, FETCH_CANCELLED);
        else if (fetch.entry == nullptr)
            Set(fetch.state, FETCH_NO_TEXTURE);
        else if (Resident(fetch.entry))
            Set(fetch.state, fetch.prefetch ? FETCH_UPLOAD : FETCH_DONE);
        else
            ReadPage(fetch, async);
        return;
    case FETCH_CHOOSE_DECODER:
        ChooseDecoder(fetch);
        return;
    case FETCH_FROM_DATA:
    case FETCH_FROM_PIXELS: {
        const bool fromPixels = fetch.state.load() == FETCH_FROM_PIXELS;
        // Passes true only for page data, so a resident page met with decoded pixels skips the
        // upload step.
        if (Settled(fetch, !fromPixels))
            return;
        if (fetch.data == nullptr && fetch.pixels == nullptr) {
            fetch.entry->loadFailed = -1;
            Set(fetch.state, FETCH_UNREADABLE);
            return;
        }
        MakeObject(fetch, fromPixels && fetch.pixels != nullptr);
        return;
    }
    case FETCH_UPLOAD:
        if (fetch.cancelled) {
            Set(fetch.state, FETCH_CANCELLED);
            return;
        }
        // Frames may have passed since the object was made, and it may have been freed in between;
        // then there is nothing to upload.
        if (Resident(fetch.entry))
            Graphics::PrefetchTexture(fetch.entry->object);
        Set(fetch.state, FETCH_DONE);
        return;
    case FETCH_DONE:
    case FETCH_CANCELLED:
    case FETCH_NO_TEXTURE:
    case FETCH_UNREADABLE:
    case FETCH_DECODE_FAILED:
    case FETCH_DECODE_FAILED + 1:
        // Done (8) and cancelled (9) count as success, the states from 11 on do not.
        fetch.result = fetch.state.load() <= FETCH_CANCELLED && fetch.entry != nullptr;
        // The group's flags are brought up to date when the page ends, whatever its outcome; a
        // waiting group load learns of it only through them.
        if (fetch.entry != nullptr)
            GR_TextureGroup_Update_Status(fetch.entry->group);
        Set(fetch.state, FETCH_FINISHED);
        return;
    default:
        return;  // waiting for a worker, or finished
    }
}

// Must be called without the lock, which it takes for the id and again when queueing.
void RunFetch(int texture, bool prefetch, bool async)
{
    s_manager.lock.Lock();
    const int id = NextId(s_manager.nextFetchId);
    s_manager.lock.Unlock();
    auto* fetch = new TextureFetch;
    fetch->id = id;
    fetch->texture = texture;
    fetch->prefetch = prefetch;
    if (async) {
        // The first step puts the record in the list, and from then on Update owns it.
        StepFetch(*fetch, true);
        return;
    }
    // Ends because no worker state can come up without async: a prefetching page goes new, read,
    // from data, upload, done, finished.
    while (fetch->state.load() != FETCH_FINISHED)
        StepFetch(*fetch, false);
    delete fetch;
}

void StepGroupLoad(GroupLoad& load, bool async)
{
    switch (load.state.load()) {
    case GROUP_NEW:
        if (ValidGroup(load.group)) {
            // Pages already resident or already being fetched get a fetch too; it finds the page
            // resident and settles without making a second object. Numbers outside the texture
            // table are skipped.
            for (const int page : s_groups[static_cast<size_t>(load.group)].pages)
                if (page >= 0 && page < GR_Texture_Count())
                    RunFetch(page, load.prefetch, async);
        }
        Set(load.state, ValidGroup(load.group) ? GROUP_WAITING : GROUP_INVALID);
        if (async) {
            s_manager.lock.Lock();
            s_manager.groupLoads.push_back(&load);
            s_manager.lock.Unlock();
        }
        return;
    case GROUP_WAITING: {
        if (load.cancelled) {
            Set(load.state, GROUP_CANCELLED);
            return;
        }
        if (!ValidGroup(load.group)) {
            Set(load.state, GROUP_INVALID);
            return;
        }
        const TextureGroup& group = s_groups[static_cast<size_t>(load.group)];
        // Failure is tested first, so one unreadable page can end the load while fetches of other
        // pages are still queued. A prefetching load also waits until each page is on the device.
        if (group.failed)
            Set(load.state, GROUP_FAILED);
        else if (group.resident && (!load.prefetch || group.fetched))
            Set(load.state, GROUP_DONE);
        return;
    }
    case GROUP_DONE:
    case GROUP_CANCELLED:
    case GROUP_INVALID:
    case GROUP_FAILED:
        // A cancelled load gives true as well, which is why LoadGroup also asks whether the group
        // is resident.
        load.result = load.state.load() <= GROUP_CANCELLED;
        Set(load.state, GROUP_FINISHED);
        return;
    default:
        return;
    }
}

// A synchronous group load runs to its end; an asynchronous one is queued. The result of a run.
bool RunGroupLoad(int group, bool prefetch, bool async)
{
    s_manager.lock.Lock();
    const int id = NextId(s_manager.nextGroupId);
    s_manager.lock.Unlock();
    auto* load = new GroupLoad;
    load->id = id;
    load->group = group;
    load->prefetch = prefetch;
    if (async) {
        StepGroupLoad(*load, true);
        return false;
    }
    // The first step runs all page fetches to their end, the second reads the group's flags, and
    // the last one below sets the result: new, waiting, done, finished. An invalid group is
    // finished after two steps, and the last does nothing.
    StepGroupLoad(*load, false);
    StepGroupLoad(*load, false);
    // Its pages ran to their ends already, so nothing can change any more: a group still waiting
    // (a page that never reaches a device that does not exist) ends by what it has.
    if (load->state.load() == GROUP_WAITING)
        Set(load->state, s_groups[static_cast<size_t>(group)].resident ? GROUP_DONE : GROUP_FAILED);
    StepGroupLoad(*load, false);
    const bool result = load->result;
    delete load;
    return result;
}

// The caller holds the lock. Fetches that do not prefetch are passed over, so a drawing request
// starts its own fetch beside one from a group load without prefetch.
bool FetchQueuedFor(int texture)
{
    for (const TextureFetch* fetch : s_manager.fetches)
        if (fetch->texture == texture && fetch->prefetch && fetch->state.load() != FETCH_FINISHED)
            return true;
    return false;
}

}  // namespace

TextureLoadSettings& TextureLoad_Settings() { return s_settings; }
std::vector<TextureGroup>& TextureGroups() { return s_groups; }

void GR_TextureGroup_Load(const std::vector<int>& pageToTexture)
{
    s_groups.clear();
    for (const GameDataTextureGroup& record : GameData_State().textureGroups) {
        TextureGroup group;
        group.name = record.name;
        group.folder = record.folder;
        group.suffix = record.suffix;
        group.loadType = static_cast<int32_t>(record.loadType);
        // Load type 0 means the pages lie in the game data, so there is nothing to load from
        // files.
        group.resident = record.loadType == 0;
        // Page numbers become texture numbers: with pageToTexture {5, 6}, page 1 becomes 6, while
        // page 9 stays 9.
        for (const int32_t page : record.pages)
            group.pages.push_back(page >= 0 && static_cast<size_t>(page) < pageToTexture.size()
                    ? pageToTexture[static_cast<size_t>(page)]
                    : page);
        s_groups.push_back(std::move(group));
    }
    for (size_t i = 0; i < s_groups.size(); ++i) {
        // rfind from position 0 matches only at the start: "__WZ__own" is internal, "my__WZ__own"
        // is not.
        const bool internal = s_groups[i].name.rfind(INTERNAL_PREFIX, 0) == 0;
        for (const int32_t texture : s_groups[i].pages) {
            if (TextureEntry* entry = GR_Texture_Get_Entry(texture)) {
                // A texture listed in several groups keeps the last one here, whereas
                // GR_TextureGroup_Find_By_Texture returns the first.
                entry->group = static_cast<int32_t>(i);
                entry->internalGroup = internal;
            }
        }
    }
}

// A null name finds nothing, and index is written only on a match. The pointer goes into the group
// list and is void once that list is refilled or cleared.
TextureGroup* GR_TextureGroup_Find(const char* name, int* index)
{
    for (size_t i = 0; name != nullptr && i < s_groups.size(); ++i) {
        if (s_groups[i].name == name) {
            if (index != nullptr)
                *index = static_cast<int>(i);
            return &s_groups[i];
        }
    }
    return nullptr;
}

TextureGroup* GR_TextureGroup_Find_By_Texture(int texture)
{
    for (TextureGroup& group : s_groups)
        for (const int32_t page : group.pages)
            if (page == texture)
                return &group;
    return nullptr;
}

void GR_TextureGroup_Update_Status(int group)
{
    if (!ValidGroup(group))
        return;
    TextureGroup& g = s_groups[static_cast<size_t>(group)];
    // Starts from the best case and lets the pages take it back, so a group without pages counts
    // as resident and fetched.
    g.resident = g.fetched = true;
    g.failed = false;
    for (const int32_t page : g.pages) {
        const TextureEntry* entry = GR_Texture_Get_Entry(page);
        if (entry == nullptr) {
            g.resident = g.fetched = false;
            return;
        }
        if (entry->loadFailed != 0)
            g.failed = true;
        // Stops at the first page that is not resident, so a failure further down is not seen yet.
        // With pages {1, 2}, where 2 failed and 1 is still loading, failed stays false until page
        // 1 ends and this runs again.
        if (!Resident(entry)) {
            g.resident = g.fetched = false;
            return;
        }
        g.fetched = g.fetched && entry->object->device != nullptr;
    }
}

int GR_TextureGroup_Get_Status(int group)
{
    if (!ValidGroup(group))
        return -1;
    const TextureGroup& g = s_groups[static_cast<size_t>(group)];
    if (g.fetched)
        return 3;
    // Only group loads count as loading; a page fetched singly leaves its group at 0. A resident
    // group stays at 2 even while a prefetching load is queued.
    if (TextureLoadManager::FindGroupLoad(group, false) >= 0)
        return g.resident ? 2 : 1;
    return g.resident ? 2 : 0;
}

std::string GR_Texture_Page_File_Name(int texture)
{
    const TextureEntry* entry = GR_Texture_Get_Entry(texture);
    char name[NAME_CAPACITY];
    if (entry == nullptr || !ValidGroup(entry->group)) {
        std::snprintf(name, sizeof name, "texture_%d.wztex", entry != nullptr ? entry->pageNumber : texture);
        return name;
    }
    const TextureGroup& group = s_groups[static_cast<size_t>(entry->group)];
    // The suffix brings its own dot: folder "pages", group "ui", number 0 and suffix ".png" give
    // "pages/ui_0.png". The number counts within the group, not over all pages.
    if (!group.folder.empty())
        std::snprintf(name, sizeof name, "%s/%s_%d%s", group.folder.c_str(), group.name.c_str(),
            entry->pageNumberInGroup, group.suffix.c_str());
    else
        std::snprintf(name, sizeof name, "%s_%d%s", group.name.c_str(), entry->pageNumberInGroup, group.suffix.c_str());
    return name;
}

bool GR_Texture_Request(int texture, bool acceptPending, bool force, bool wait, bool wholeGroup)
{
    TextureEntry* entry = GR_Texture_Get_Entry(texture);
    return entry != nullptr && GR_Texture_Request_Entry(entry, texture, acceptPending, force, wait, wholeGroup);
}

bool GR_Texture_Request_Entry(
    TextureEntry* entry, int texture, bool acceptPending, bool force, bool wait, bool wholeGroup)
{
    // The common answer: true for a page of its own, or for a load under way if the caller accepts
    // that.
    auto usable = [&](bool underWay) { return Resident(entry) || (acceptPending && underWay); };
    // With automatic loading off, an ordinary page is only reported on and no load is started;
    // forced requests and the runtime's own groups go on below.
    if (!force && !entry->internalGroup && !s_settings.automatic) {
        // A resident page is usable whatever is queued: every quad asks, and needs no lock for it.
        if (Resident(entry))
            return true;
        s_manager.lock.Lock();
        const bool underWay = FetchQueuedFor(texture);
        s_manager.lock.Unlock();
        return usable(underWay);
    }
    const bool async = !wait && s_settings.asynchronous;
    if (wholeGroup && ValidGroup(entry->group) && s_groups[static_cast<size_t>(entry->group)].loadType == 1) {
        if (s_groups[static_cast<size_t>(entry->group)].resident)
            return true;
        // Asks for a prefetching load only, since one without prefetch would not put the pages on
        // the device.
        if (TextureLoadManager::FindGroupLoad(entry->group, true) >= 0)
            return usable(true);
        RunGroupLoad(entry->group, true, async);
        // After a synchronous run only the page itself counts; after queueing, acceptPending
        // decides.
        return usable(async);
    }
    if (Resident(entry))
        return true;
    s_manager.lock.Lock();
    const bool queued = FetchQueuedFor(texture);
    s_manager.lock.Unlock();
    // One prefetching fetch per page is enough, so a repeated request joins the one already
    // queued.
    if (queued)
        return usable(true);
    RunFetch(texture, true, async);
    return usable(async);
}

bool TextureLoadManager::LoadGroup(int group, bool prefetch, bool asynchronous)
{
    if (!ValidGroup(group)) {
        DebugConsole->Output("TextureLoadManager::LoadGroup(): Texture group with index %d not found\n", group);
        return false;
    }
    const TextureGroup& g = s_groups[static_cast<size_t>(group)];
    if (g.resident && (!prefetch || g.fetched))
        return false;
    // Without prefetch, a queued load of either kind will do; with it, only a prefetching one.
    if (FindGroupLoad(group, prefetch) >= 0)
        return false;
    // A queued load gives false here, so the group's flag is read only after a synchronous run.
    return RunGroupLoad(group, prefetch, asynchronous) && g.resident;
}

bool TextureLoadManager::UnloadGroup(int group)
{
    if (!ValidGroup(group)) {
        DebugConsole->Output("TextureLoadManager::UnloadGroup(): Texture group with index %d not found\n", group);
        return false;
    }
    TextureGroup& g = s_groups[static_cast<size_t>(group)];
    if (g.loadType == 0) {
        DebugConsole->Output(
            "TextureLoadManager::UnloadGroup(): Texture group %s is in WAD and can't be unloaded\n", g.name.c_str());
        return false;
    }
    // Cancelled before the pages are freed, or a queued fetch would bring them back later. The
    // batch is flushed because quads waiting in it may still use these textures.
    CancelGroupLoads(group);
    Graphics::FlushBatch();
    for (const int32_t page : g.pages)
        if (GR_Texture_Get_Entry(page) != nullptr)
            GR_Texture_Free(page);
    GR_TextureGroup_Update_Status(group);
    return true;
}

// Only marks the records; they leave the lists in later Updates, and one waiting for a worker
// stays until its result is in. Fetches of the group's pages are marked whoever started them.
void TextureLoadManager::CancelGroupLoads(int group)
{
    if (!ValidGroup(group))
        return;
    const TextureGroup& g = s_groups[static_cast<size_t>(group)];
    s_manager.lock.Lock();
    for (GroupLoad* load : s_manager.groupLoads)
        if (load->group == group)
            load->cancelled = true;
    for (TextureFetch* fetch : s_manager.fetches)
        for (const int32_t page : g.pages)
            if (fetch->texture == page)
                fetch->cancelled = true;
    s_manager.lock.Unlock();
}

void TextureLoadManager::CancelTextureFetches(int texture)
{
    const TextureEntry* entry = GR_Texture_Get_Entry(texture);
    const int group = entry != nullptr ? entry->group : -1;
    s_manager.lock.Lock();
    for (TextureFetch* fetch : s_manager.fetches)
        if (fetch->texture == texture)
            fetch->cancelled = true;
    // The group load would otherwise wait for a page that no longer comes. Fetches of the group's
    // other pages go on.
    for (GroupLoad* load : s_manager.groupLoads)
        if (group >= 0 && load->group == group)
            load->cancelled = true;
    s_manager.lock.Unlock();
}

void TextureLoadManager::Update()
{
    // The lock is held for the whole pass, so worker completions wait and cannot change a record
    // in the middle of its step. A PNG page from the program's folder needs at least four Updates:
    // start the read, start the decode, make the object, finish.
    s_manager.lock.Lock();
    for (auto it = s_manager.fetches.begin(); it != s_manager.fetches.end();) {
        StepFetch(**it, true);
        if ((*it)->state.load() == FETCH_FINISHED) {
            delete *it;
            it = s_manager.fetches.erase(it);
        } else {
            ++it;
        }
    }
    s_manager.lock.Unlock();
    s_manager.lock.Lock();
    // A load whose last page finished in the pass above turns done in this same call and is
    // removed by the next Update.
    for (auto it = s_manager.groupLoads.begin(); it != s_manager.groupLoads.end();) {
        StepGroupLoad(**it, true);
        if ((*it)->state.load() == GROUP_FINISHED) {
            delete *it;
            it = s_manager.groupLoads.erase(it);
        } else {
            ++it;
        }
    }
    s_manager.lock.Unlock();
}

// Takes the lock itself. With prefetch false it matches loads of either kind, with true only
// prefetching ones; -1 means none.
int TextureLoadManager::FindGroupLoad(int group, bool prefetch)
{
    s_manager.lock.Lock();
    int id = -1;
    for (const GroupLoad* load : s_manager.groupLoads)
        if (load->group == group && (!prefetch || load->prefetch) && load->state.load() != GROUP_FINISHED) {
            id = load->id;
            break;
        }
    s_manager.lock.Unlock();
    return id;
}

int TextureLoadManager::QueuedFetchCount() { return static_cast<int>(s_manager.fetches.size()); }
int TextureLoadManager::QueuedGroupLoadCount() { return static_cast<int>(s_manager.groupLoads.size()); }

void TextureLoadManager::Reset()
{
    // Waits before taking the lock: the completions need it to finish, so waiting with it held
    // would never end.
    while (s_manager.workersBusy.load() > 0)
        std::this_thread::yield();
    s_manager.lock.Lock();
    for (TextureFetch* fetch : s_manager.fetches) {
        FreeFetchData(*fetch);
        delete fetch;
    }
    s_manager.fetches.clear();
    for (GroupLoad* load : s_manager.groupLoads)
        delete load;
    s_manager.groupLoads.clear();
    s_manager.lock.Unlock();
    s_groups.clear();
    s_settings = TextureLoadSettings{};
}
