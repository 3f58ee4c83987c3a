// Buffers and surfaces made through these wrappers are recorded in the controller lists `buffers`
// and `surfaces`, once per creation, and freed only through them: a second free of one id, or a
// free of an id that was never recorded, does nothing.
//
// Each list has an index beside it (where each recorded id sits), so a free finds its record at once
// instead of searching thousands of records (the undo history alone holds about ten per level). A
// free moves the list's last record into the place it empties: nothing walks the lists, so their order
// carries nothing. The index is rebuilt from its list whenever the two disagree (a new list at a new
// start, or a list changed other than through these wrappers).

#include <unordered_map>
#include <vector>

#include "base/Controller.h"
#include "base/Shell.h"

namespace {

class RecordIndex {
public:
    explicit RecordIndex(QorController::Handle<krl::kind::Int> list) : m_list(list) { }

    void Add(const krl::Value& id)
    {
        const int list = Synced();
        krl::ds_list_add(list, id);
        Note(id, m_size++);
    }

    // Drops one record of the id; false when it has none.
    bool Drop(const krl::Value& id)
    {
        const int list = Synced();
        int place = PlaceOf(id);
        if (place >= 0 && !(krl::ds_list_find_value(list, place) == id)) {
            Rebuild(list);
            place = PlaceOf(id);
        }
        if (place < 0)
            return false;
        Forget(id, place);
        const int last = m_size - 1;
        if (place != last) {
            const krl::Value moved = krl::ds_list_find_value(list, last);
            krl::ds_list_replace(list, place, moved);
            Forget(moved, last);
            Note(moved, place);
        }
        krl::ds_list_delete(list, last);
        --m_size;
        return true;
    }

private:
    // Ids compare as numbers; any other value has no place.
    static bool Keyed(const krl::Value& id) { return krl::is_numeric(id).Truthy(); }

    int Synced()
    {
        const int list = g.get(m_list);
        if (list != m_listId || krl::ds_list_size(list).Int() != m_size)
            Rebuild(list);
        return list;
    }

    void Rebuild(int list)
    {
        m_listId = list;
        m_places.clear();
        m_size = krl::ds_list_size(list).Int();
        for (int i = 0; i < m_size; ++i)
            Note(krl::ds_list_find_value(list, i), i);
    }

    int PlaceOf(const krl::Value& id) const
    {
        if (!Keyed(id))
            return -1;
        const auto found = m_places.find(id.Real());
        return found == m_places.end() ? -1 : found->second.back();
    }

    void Note(const krl::Value& id, int place)
    {
        if (Keyed(id))
            m_places[id.Real()].push_back(place);
    }

    void Forget(const krl::Value& id, int place)
    {
        if (!Keyed(id))
            return;
        const auto found = m_places.find(id.Real());
        if (found == m_places.end())
            return;
        std::vector<int>& places = found->second;
        std::erase(places, place);
        if (places.empty())
            m_places.erase(found);
    }

    QorController::Handle<krl::kind::Int> m_list;
    int m_listId = -1;
    int m_size = 0;
    std::unordered_map<double, std::vector<int>> m_places;
};

RecordIndex s_buffers(QorController::Var::buffers);
RecordIndex s_surfaces(QorController::Var::surfaces);

}  // namespace

// (size, kind, alignment): a new buffer, recorded.
KRL_SCRIPT(BufferCreate)
{
    const krl::Value buffer = krl::buffer_create(arg(0), arg(1), arg(2));
    s_buffers.Add(buffer);
    result = buffer;
}

// (buffer): drops one record of the id and then deletes the buffer, so a delete that fails (the
// buffer still in use) leaves it alive but no longer recorded.
KRL_SCRIPT(BufferDelete)
{
    const krl::Value buffer = arg(0);
    if (s_buffers.Drop(buffer))
        krl::buffer_delete(buffer);
}

// (filename): the loaded buffer, recorded whatever came back (-1 when the file cannot be read).
KRL_SCRIPT(BufferLoad)
{
    const krl::Value buffer = krl::buffer_load(arg(0));
    s_buffers.Add(buffer);
    result = buffer;
}

// (width, height): a new surface, recorded.
KRL_SCRIPT(SurfaceCreate)
{
    const krl::Value surface = krl::surface_create(arg(0), arg(1));
    s_surfaces.Add(surface);
    result = surface;
}

// (surface): as BufferDelete, for the recorded surfaces.
KRL_SCRIPT(SurfaceFree)
{
    const krl::Value surface = arg(0);
    if (s_surfaces.Drop(surface))
        krl::surface_free(surface);
}
