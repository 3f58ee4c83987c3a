#pragma once
// CDS_Map: a chained hash table from key values to values (ds_map).
//
// The bucket count is fixed at creation (256, or the size a script asks for) and the table never
// grows. A key's hash is the CRC-32 register of its real's 8 bytes or of its text (DsMap_KeyHash);
// the bucket is hash AND mask. Insertion appends at the bucket's tail, so the iteration order is
// bucket 0 to bucket mask, then insertion order within a bucket. Lookups compare the stored hash and
// then the keys with the container precision, so 5.0, int32 5 and int64 5 find each other while "5"
// does not. A value may carry a nested mark (DS_Value.h): the map owns what it names.

#include <cstdint>

#include "Files/DS/DS_GCProxy.h"
#include "Files/Value/Value.h"

struct DsMapNode {
    DsMapNode* previous = nullptr;
    DsMapNode* next = nullptr;
    int32_t hash = 0;
    bool inUse = false;  // false while the node waits in its map's free list
    RValue key;
    RValue value;
};

struct DsMapBucket {
    DsMapNode* head;
    DsMapNode* tail;
};

// The map's chained table: bucket count mask + 1, in the same block as the table.
struct DsMapTable {
    DsMapBucket* buckets;
    int32_t mask;
    int32_t count;
};

// The header of a block of nodes that a map hands out (the nodes follow it). The map keeps its
// blocks until it is cleared, so an insertion allocates only when the newest block is used up.
struct DsMapNodeBlock {
    DsMapNodeBlock* older;
    int32_t capacity;
};

constexpr int DS_MAP_DEFAULT_BUCKETS = 256;

// The key hash: CRC-32 of a real's bytes (numbers of every kind as reals first), of a string's text,
// or of the 8 payload bytes of a reference kind; 0 for undefined and unset.
int32_t DsMap_KeyHash(const RValue* key);

class CDS_Map {
public:
    CDS_Map() : CDS_Map(DS_MAP_DEFAULT_BUCKETS) { }
    // bucketCount must be at least 1; a power of two uses every bucket. The first block of nodes
    // holds expectedEntries entries (at least a few).
    explicit CDS_Map(int bucketCount, int expectedEntries = 0);
    ~CDS_Map();
    CDS_Map(const CDS_Map&) = delete;
    CDS_Map& operator=(const CDS_Map&) = delete;

    // False, and no change, when an equal key exists.
    bool Add(const RValue* key, const RValue* value);
    // A string key with a string value when text is given, else a real value.
    bool AddKeyValue(const char* key, double number, const char* text);
    // Add with a string key whose record is shared between maps (DS_MapKeys.h): for the runtime's own
    // key texts, which recur in map after map.
    bool AddSharedKey(const char* key, const RValue* value);
    // Raises "Illegal key type for ds_map" for keys that cannot be hashed by value.
    void Set(const RValue* key, const RValue* value, RValue* out = nullptr);
    // True when an existing entry was replaced; false when the key was added.
    bool Replace(const RValue* key, const RValue* value);
    void Delete(const RValue* key);
    DsMapNode* Find(const RValue* key) const;
    bool Exists(const RValue* key) const { return Find(key) != nullptr; }
    DsMapNode* FindFirst() const;
    DsMapNode* FindLast() const;
    DsMapNode* FindNext(const RValue* key) const;
    DsMapNode* FindPrevious(const RValue* key) const;
    int Size() const { return table->count; }
    // True when every key is a string, so every key prints as a different name.
    bool HasOnlyStringKeys() const { return m_otherKeys == 0; }
    // Releases every entry, destroys the nested containers it marks; takes "DsMutex".
    void Clear();
    void Assign(const CDS_Map* other);

    // Appends an entry under the given hash without looking for an equal key.
    void InsertEntry(int32_t hash, const RValue* key, const RValue* value);

    // Iteration: bucket by bucket, head to tail.
    DsMapNode* Next(const DsMapNode* node) const;
    DsMapNode* Previous(const DsMapNode* node) const;

    void MarkValues() const;

    DsMapTable* table;
    // Set while Clear runs, so a cascade that comes back to this map leaves it alone.
    bool clearing = false;
    DS_GCProxy* proxy = nullptr;

private:
    DsMapNode* FindHashed(int32_t hash, const RValue* key) const;
    // Appends a filled node at its bucket's tail.
    void Link(DsMapNode* node);
    void Unlink(DsMapNode* node);
    void DeleteEntries(bool cascade);
    DsMapNode* NewNode();
    // Releases the node's key and value; its room goes to the next new node.
    void FreeNode(DsMapNode* node);
    void FreeNodeBlocks();

    int32_t m_otherKeys = 0;             // keys of a kind other than string
    DsMapNodeBlock* m_blocks = nullptr;  // the newest first
    DsMapNode* m_freeNodes = nullptr;    // freed nodes, linked through next
    int32_t m_blockUsed = 0;             // nodes handed out of the newest block
    int32_t m_firstBlockSize;
    int32_t m_nextBlockSize;
};

// Walks a map's entries in its order, as FindFirst and Next do, while fetching ahead: the nodes, the
// records of their string keys and values and the texts lie scattered in memory, and a walk over a
// large map that met each in turn would wait on one cache miss after another. The walk reads a node
// only before handing it out, so the caller may delete each node it is given.
class DsMapWalk {
public:
    explicit DsMapWalk(const CDS_Map* map);
    // The next entry; null after the last.
    DsMapNode* Next();

private:
    static constexpr int AHEAD = 16;  // a power of two

    DsMapNode*& Slot(int index) { return m_ahead[(m_first + index) & (AHEAD - 1)]; }
    void Refill();

    const CDS_Map* m_map;
    DsMapNode* m_frontier;  // the first entry not yet in the ring
    DsMapNode* m_ahead[AHEAD];
    int m_first = 0;
    int m_count = 0;
};
