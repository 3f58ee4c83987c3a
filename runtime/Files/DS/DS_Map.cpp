/*
 * Implements a hash table whose entries are nodes chained per bucket in insertion order, with the
 * nodes carved out of blocks that the map keeps until it is emptied. Adding and setting hash the
 * key once, look along one chain, then take a node, fill it and link it at the tail. Deletion
 * unlinks a node and puts it on a free list for the next insertion. The table, the node blocks and
 * the count of keys that are not strings must change together, so linking and unlinking go through
 * one pair of methods. Emptying the map instead goes straight through the blocks and resets all
 * three at the end.
 */
#include "Files/DS/DS_Map.h"

#include <algorithm>
#include <new>

#include "Files/Base/GC.h"
#include "Files/Base/MemoryManager.h"
#include "Files/DS/DS_MapKeys.h"
#include "Files/DS/DS_Tables.h"
#include "Files/DS/DS_Value.h"
#include "Files/Support/Support_CRC32.h"
#include "Files/Value/Error.h"
#include "Files/Value/String.h"

namespace {

// Node blocks start at the expected size (at least SMALLEST_BLOCK) and double up to LARGEST_BLOCK.
constexpr int32_t SMALLEST_BLOCK = 8;
// With no expected size the blocks hold 8, 16, 32 nodes and so on up to 1024; with 100 expected
// they hold 100, 200, 400, 800, then 1024 each.
constexpr int32_t LARGEST_BLOCK = 1024;
// The nodes start after the header, aligned for them.
constexpr size_t BLOCK_HEADER
    = (sizeof(DsMapNodeBlock) + alignof(DsMapNode) - 1) / alignof(DsMapNode) * alignof(DsMapNode);

DsMapNode* NodesOf(DsMapNodeBlock* block)
{
    return reinterpret_cast<DsMapNode*>(reinterpret_cast<unsigned char*>(block) + BLOCK_HEADER);
}

int32_t HashOfReal(double number) { return static_cast<int32_t>(CRC32_Bytes(&number, sizeof number)); }

// Kinds that cannot be hashed by value: vec3, vec4, vec44, accessor, null, iterator and unknown ones.
bool IsOtherKey(const RValue* key) { return key->Kind() != VALUE_STRING; }

// Set alone asks this; Add, Replace and InsertEntry take a key of whatever kind they are given.
// Arrays, pointers and objects pass, and hash by their payload bits.
bool IsIllegalKey(uint32_t kind)
{
    return kind == VALUE_VEC3 || kind == VALUE_VEC4 || kind == VALUE_VEC44 || kind == VALUE_ACCESSOR
        || kind == VALUE_NULL || kind == VALUE_ITERATOR || kind > VALUE_REF;
}

}  // namespace

// Keys that should find each other must hash alike, so numbers are widened to a double before
// their bytes are hashed: int32 5 and int64 5 both hash the 8 bytes of 5.0. An int64 beyond 2^53
// may round to its neighbour's double; the two then share a hash, and DS_Equal decides between
// them.
int32_t DsMap_KeyHash(const RValue* key)
{
    switch (key->Kind()) {
    case VALUE_REAL:
        return HashOfReal(key->val);
    case VALUE_STRING:
        return static_cast<int32_t>(CRC32_String(RValue::GetText(key)));
    case VALUE_ARRAY:
    case VALUE_PTR:
    case VALUE_VEC3:
    case VALUE_OBJECT:
    case VALUE_VEC4:
    case VALUE_VEC44:
    case VALUE_ACCESSOR:
        return static_cast<int32_t>(CRC32_Bytes(&key->v64, sizeof key->v64));
    case VALUE_UNDEFINED:
    case VALUE_UNSET:
        return 0;
    case VALUE_INT32:
    case VALUE_REF:
        return HashOfReal(key->v32);
    case VALUE_INT64:
        return HashOfReal(static_cast<double>(key->v64));
    case VALUE_BOOL:
        return HashOfReal(key->val);
    default:
        // null, iterator and unknown kinds hold no number; they share the hash of 0.
        return HashOfReal(0.0);
    }
}

CDS_Map::CDS_Map(int bucketCount, int expectedEntries)
    : m_firstBlockSize(std::clamp(expectedEntries, SMALLEST_BLOCK, LARGEST_BLOCK)), m_nextBlockSize(m_firstBlockSize)
{
    // The CRC table has to be filled before the first key is hashed.
    CRC32_InitTable();
    if (bucketCount < 1)
        bucketCount = 1;
    // The buckets begin directly behind the table header in one allocation, so the header's size
    // must keep them aligned. The cleared memory already means empty chains and a count of 0.
    static_assert(sizeof(DsMapTable) % alignof(DsMapBucket) == 0);
    table = static_cast<DsMapTable*>(
        MEM_ALLOC_CLEAR(sizeof(DsMapTable) + sizeof(DsMapBucket) * static_cast<size_t>(bucketCount)));
    table->buckets = reinterpret_cast<DsMapBucket*>(table + 1);
    // The mask equals the bucket count less one. For 256 it is 255 and reaches each bucket; for 6
    // it is 5 (binary 101), so hashes land in buckets 0, 1, 4 and 5 alone. Iteration still covers
    // 0 to mask.
    table->mask = bucketCount - 1;
}

CDS_Map::~CDS_Map()
{
    // Clear writes to the buckets, so the table is freed after it.
    Clear();
    MEM_FREE(table);
}

// ---- Nodes ----

DsMapNode* CDS_Map::NewNode()
{
    // A freed node was constructed afresh by FreeNode, so its key and value are ready to be
    // assigned; just the link and the flag need resetting.
    if (m_freeNodes != nullptr) {
        DsMapNode* node = m_freeNodes;
        m_freeNodes = node->next;
        node->next = nullptr;
        node->inUse = true;
        return node;
    }
    // Free nodes ran out, so the newest block is tried next. Older blocks are full by then, which
    // DeleteEntries relies on when it takes their whole capacity as used.
    if (m_blocks == nullptr || m_blockUsed == m_blocks->capacity) {
        const size_t bytes = BLOCK_HEADER + sizeof(DsMapNode) * static_cast<size_t>(m_nextBlockSize);
        auto* block = static_cast<DsMapNodeBlock*>(MEM_ALLOC(bytes));
        block->older = m_blocks;
        block->capacity = m_nextBlockSize;
        m_blocks = block;
        m_blockUsed = 0;
        m_nextBlockSize = std::min(2 * m_nextBlockSize, LARGEST_BLOCK);
    }
    // The block is raw memory, so a node is constructed when it is first handed out; slots from
    // m_blockUsed on hold no object and must not be read.
    DsMapNode* node = new (NodesOf(m_blocks) + m_blockUsed++) DsMapNode;
    node->inUse = true;
    return node;
}

void CDS_Map::FreeNode(DsMapNode* node)
{
    // Destroying the node releases its key and value. An empty one is built in its place because
    // DeleteEntries reads inUse, and may prefetch the key and value, in each slot handed out so
    // far.
    node->~DsMapNode();
    auto* free = new (node) DsMapNode;
    free->next = m_freeNodes;
    m_freeNodes = free;
}

// Every node in use must have been destroyed first.
void CDS_Map::FreeNodeBlocks()
{
    while (m_blocks != nullptr) {
        DsMapNodeBlock* older = m_blocks->older;
        MEM_FREE(m_blocks);
        m_blocks = older;
    }
    // The free list points into the blocks just released, so it has to go with them.
    m_freeNodes = nullptr;
    m_blockUsed = 0;
    m_nextBlockSize = m_firstBlockSize;
}

// ---- Entries ----

void CDS_Map::InsertEntry(int32_t hash, const RValue* key, const RValue* value)
{
    // The guard is set up before the node is touched and lives until the entry is linked, covering
    // the whole store.
    DsStoreGuard guard(&proxy, DS_KIND_MAP, this, key, value);
    DsMapNode* node = NewNode();
    node->hash = hash;
    node->key = *key;
    node->value = *value;
    Link(node);
}

// Expects the hash and key to be set and next to be null, as NewNode leaves it; the new tail would
// otherwise drag a stale chain along.
void CDS_Map::Link(DsMapNode* node)
{
    m_otherKeys += IsOtherKey(&node->key);
    // The hash is masked as unsigned bits, so a negative one works too: hash -1 with mask 255
    // gives bucket 255.
    DsMapBucket& bucket = table->buckets[static_cast<uint32_t>(node->hash) & static_cast<uint32_t>(table->mask)];
    node->previous = bucket.tail;
    if (bucket.tail != nullptr)
        bucket.tail->next = node;
    else
        bucket.head = node;
    bucket.tail = node;
    ++table->count;
}

// Reads the node's hash, key and links, so it must run before FreeNode. A missing neighbour means
// the node was the head or tail, and the bucket's own pointer moves instead.
void CDS_Map::Unlink(DsMapNode* node)
{
    DsMapBucket& bucket = table->buckets[static_cast<uint32_t>(node->hash) & static_cast<uint32_t>(table->mask)];
    if (node->previous != nullptr)
        node->previous->next = node->next;
    else
        bucket.head = node->next;
    if (node->next != nullptr)
        node->next->previous = node->previous;
    else
        bucket.tail = node->previous;
    --table->count;
    m_otherKeys -= IsOtherKey(&node->key);
}

bool CDS_Map::Add(const RValue* key, const RValue* value)
{
    const int32_t hash = DsMap_KeyHash(key);
    if (FindHashed(hash, key) != nullptr)
        return false;
    InsertEntry(hash, key, value);
    return true;
}

bool CDS_Map::AddSharedKey(const char* key, const RValue* value)
{
    // The record comes with a reference for this caller, and its hash is already known, so the
    // text need not be hashed here again.
    const DsMapKey shared = DsMap_SharedKey(key);
    // Holds the reference until the new entry takes it over.
    RValue keyValue;
    keyValue.pRefString = shared.record;
    keyValue.kind = VALUE_STRING;
    if (FindHashed(shared.hash, &keyValue) != nullptr)
        return false;
    DsStoreGuard guard(&proxy, DS_KIND_MAP, this, value);
    DsMapNode* node = NewNode();
    node->hash = shared.hash;
    node->key.pRefString = shared.record;
    node->key.kind = VALUE_STRING;
    // The node now owns the reference. Turning the local value into an unset one keeps its
    // destructor from releasing the record a second time; on the early return above, that release
    // is wanted.
    keyValue.kind = VALUE_UNSET;
    node->value = *value;
    Link(node);
    return true;
}

bool CDS_Map::AddKeyValue(const char* key, double number, const char* text)
{
    RValue keyValue;
    RValue::InitString(&keyValue, key);
    RValue value(number);
    // A given text replaces the number as the value.
    if (text != nullptr)
        RValue::SetString(&value, text);
    return Add(&keyValue, &value);
}

void CDS_Map::Set(const RValue* key, const RValue* value, RValue* out)
{
    if (IsIllegalKey(key->Kind())) {
        Error_Raise("Illegal key type for ds_map");
        return;
    }
    const int32_t hash = DsMap_KeyHash(key);
    DsMapNode* node = FindHashed(hash, key);
    // For a new key, out receives the value just stored, since there is no earlier one to hand
    // back.
    if (node == nullptr) {
        InsertEntry(hash, key, value);
        if (out != nullptr)
            DS_CopyOut(out, value);
        return;
    }
    // The old value is copied out before it is overwritten. The node stays in its bucket with its
    // stored hash, because FindHashed matched on that same hash. The key is replaced as well:
    // setting int32 5 over real 5.0 leaves an int32 key.
    DsStoreGuard guard(&proxy, DS_KIND_MAP, this, key, value);
    if (out != nullptr)
        DS_CopyOut(out, &node->value);
    // An equal key is a string exactly when the old one is, so the count of other keys holds.
    node->key = *key;
    node->value = *value;
}

// Unlike Set, this keeps the stored key and changes just the value when the entry exists.
bool CDS_Map::Replace(const RValue* key, const RValue* value)
{
    DsMapNode* node = Find(key);
    if (node == nullptr) {
        Add(key, value);
        return false;
    }
    DsStoreGuard guard(&proxy, DS_KIND_MAP, this, value);
    node->value = *value;
    return true;
}

void CDS_Map::Delete(const RValue* key)
{
    DsMapNode* node = Find(key);
    if (node == nullptr)
        return;
    Unlink(node);
    FreeNode(node);
}

DsMapNode* CDS_Map::Find(const RValue* key) const { return FindHashed(DsMap_KeyHash(key), key); }

// Comparing the stored hash first spares most chain neighbours the costlier key comparison.
DsMapNode* CDS_Map::FindHashed(int32_t hash, const RValue* key) const
{
    DsMapNode* node = table->buckets[static_cast<uint32_t>(hash) & static_cast<uint32_t>(table->mask)].head;
    for (; node != nullptr; node = node->next)
        if (node->hash == hash && DS_Equal(&node->key, key))
            return node;
    return nullptr;
}

// ---- Iteration ----

DsMapNode* CDS_Map::Next(const DsMapNode* node) const
{
    if (node->next != nullptr)
        return node->next;
    // The node's bucket is exhausted, so the search goes on at the one after it, derived from the
    // stored hash. In bucket 255 of 256 the loop starts at 256 and ends at once with null.
    for (int32_t bucket = (node->hash & table->mask) + 1; bucket <= table->mask; ++bucket)
        if (table->buckets[bucket].head != nullptr)
            return table->buckets[bucket].head;
    return nullptr;
}

DsMapNode* CDS_Map::Previous(const DsMapNode* node) const
{
    if (node->previous != nullptr)
        return node->previous;
    for (int32_t bucket = (node->hash & table->mask) - 1; bucket >= 0; --bucket)
        if (table->buckets[bucket].tail != nullptr)
            return table->buckets[bucket].tail;
    return nullptr;
}

DsMapNode* CDS_Map::FindFirst() const
{
    for (int32_t bucket = 0; bucket <= table->mask; ++bucket)
        if (table->buckets[bucket].head != nullptr)
            return table->buckets[bucket].head;
    return nullptr;
}

DsMapNode* CDS_Map::FindLast() const
{
    for (int32_t bucket = table->mask; bucket >= 0; --bucket)
        if (table->buckets[bucket].tail != nullptr)
            return table->buckets[bucket].tail;
    return nullptr;
}

DsMapNode* CDS_Map::FindNext(const RValue* key) const
{
    // Searches from the first entry by key equality instead of by hash, so a call costs time in
    // proportion to the map's size. Null means either that the key is absent or that it was the
    // last.
    for (DsMapNode* node = FindFirst(); node != nullptr; node = Next(node))
        if (DS_Equal(&node->key, key))
            return Next(node);
    return nullptr;
}

DsMapNode* CDS_Map::FindPrevious(const RValue* key) const
{
    for (DsMapNode* node = FindFirst(); node != nullptr; node = Next(node))
        if (DS_Equal(&node->key, key))
            return Previous(node);
    return nullptr;
}

// ---- Walking ahead ----

DsMapWalk::DsMapWalk(const CDS_Map* map) : m_map(map), m_frontier(map->FindFirst()) { Refill(); }

// Each entry joins the ring as its node arrives; then its records are asked for, and halfway along
// the ring, their texts.
void DsMapWalk::Refill()
{
    // The ring holds up to 16 nodes and the frontier is one more, all found before the caller sees
    // them. Deleting an entry that has not been handed out yet would leave a dangling pointer
    // here.
    while (m_count < AHEAD && m_frontier != nullptr) {
        DsMapNode* node = m_frontier;
        Slot(m_count++) = node;
        m_frontier = m_map->Next(node);
        __builtin_prefetch(m_frontier);
        DS_FetchRecord(node->key);
        DS_FetchRecord(node->value);
    }
}

DsMapNode* DsMapWalk::Next()
{
    if (m_count == 0)
        return nullptr;
    DsMapNode* node = Slot(0);
    m_first = (m_first + 1) & (AHEAD - 1);
    --m_count;
    // Refilling happens before the node is returned, so nothing reads that node's links after the
    // caller has it.
    Refill();
    // Slot 8 is filled only when at least 9 entries wait. Its records were asked for some steps
    // ago, so reading them for the address of the text is less likely to stall.
    if (m_count > AHEAD / 2) {
        const DsMapNode* halfway = Slot(AHEAD / 2);
        DS_FetchText(halfway->key);
        DS_FetchText(halfway->value);
    }
    return node;
}

// ---- Clearing and copying ----

// Goes through the node blocks rather than the buckets: the nodes lie together, only the buckets that
// hold entries are cleared, and the records of the keys and values a few nodes on are asked for ahead.
void CDS_Map::DeleteEntries(bool cascade)
{
    constexpr int32_t AHEAD = 8;
    // Slots handed out differ by block: with blocks of 8 and 16 and 3 nodes taken from the newer,
    // this visits those 3 and then all 8 of the older.
    int32_t used = m_blockUsed;
    for (DsMapNodeBlock* block = m_blocks; block != nullptr; block = block->older) {
        DsMapNode* nodes = NodesOf(block);
        for (int32_t index = 0; index < used; ++index) {
            if (index + AHEAD < used) {
                DS_FetchRecord(nodes[index + AHEAD].key);
                DS_FetchRecord(nodes[index + AHEAD].value);
            }
            DsMapNode& node = nodes[index];
            if (!node.inUse)
                continue;
            // Several nodes may share a bucket, and clearing it again does no harm.
            table->buckets[static_cast<uint32_t>(node.hash) & static_cast<uint32_t>(table->mask)] = {};
            // Without the cascade, a marked container outlives the entry that named it; Assign
            // depends on this.
            if (cascade)
                DS_DestroyNested(&node.value);
            node.~DsMapNode();
        }
        // Every block but the newest was used up before the next was made.
        if (block->older != nullptr)
            used = block->older->capacity;
    }
    FreeNodeBlocks();
    table->count = 0;
    m_otherKeys = 0;
}

void CDS_Map::Clear()
{
    DsLockGuard hold;
    clearing = true;
    // The lock and the flag both span the cascade, since destroying a nested container may lead
    // back to this map.
    DeleteEntries(true);
    clearing = false;
    DS_ReleaseProxy(&proxy);
}

void CDS_Map::Assign(const CDS_Map* other)
{
    // Emptying the target first would wipe out the source if they were the same map.
    if (other == this)
        return;
    DeleteEntries(false);
    if (other->proxy != nullptr)
        DS_EnsureProxy(&proxy, DS_KIND_MAP, this);
    // The source holds no equal keys, so no lookup is needed. Each entry is placed by this map's
    // own mask, so differing bucket counts can give the copy another iteration order. Nested marks
    // are copied with the values.
    for (DsMapNode* node = other->FindFirst(); node != nullptr; node = other->Next(node))
        InsertEntry(DsMap_KeyHash(&node->key), &node->key, &node->value);
}

void CDS_Map::MarkValues() const
{
    for (DsMapNode* node = FindFirst(); node != nullptr; node = Next(node)) {
        GC_MarkValue(&node->key);
        GC_MarkValue(&node->value);
    }
}
