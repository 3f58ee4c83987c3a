// Buffers and surfaces made through these wrappers are recorded in the controller lists `buffers`
// and `surfaces`, once per creation, and freed only through them: a second free of one id, or a
// free of an id that was never recorded, does nothing.

#include "shell/Controller.h"
#include "shell/Shell.h"

// (size, kind, alignment): a new buffer, recorded.
KRL_SCRIPT(BufferCreate)
{
    const krl::Value buffer = krl::buffer_create(arg(0), arg(1), arg(2));
    krl::ds_list_add(g.buffers(), buffer);
    result = buffer;
}

// (buffer): drops one record of the id and then deletes the buffer, so a delete that fails (the
// buffer still in use) leaves it alive but no longer recorded.
KRL_SCRIPT(BufferDelete)
{
    const krl::Value buffer = arg(0);
    const krl::Value position = krl::ds_list_find_index(g.buffers(), buffer);
    if (position == -1)
        return;
    krl::ds_list_delete(g.buffers(), position);
    krl::buffer_delete(buffer);
}

// (filename): the loaded buffer, recorded whatever came back (-1 when the file cannot be read).
KRL_SCRIPT(BufferLoad)
{
    const krl::Value buffer = krl::buffer_load(arg(0));
    krl::ds_list_add(g.buffers(), buffer);
    result = buffer;
}

// (width, height): a new surface, recorded.
KRL_SCRIPT(SurfaceCreate)
{
    const krl::Value surface = krl::surface_create(arg(0), arg(1));
    krl::ds_list_add(g.surfaces(), surface);
    result = surface;
}

// (surface): as BufferDelete, for the recorded surfaces.
KRL_SCRIPT(SurfaceFree)
{
    const krl::Value surface = arg(0);
    const krl::Value position = krl::ds_list_find_index(g.surfaces(), surface);
    if (position == -1)
        return;
    krl::ds_list_delete(g.surfaces(), position);
    krl::surface_free(surface);
}
