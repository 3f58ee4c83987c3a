#pragma once
// What a filter does around its layer in the normal Draw event. Single-layer mode: "layer_begin"
// redirects the layer's drawing into a cleared temporary surface the size of the target, and
// "layer_end" draws that capture through the filter's shader onto the target below, blended as
// premultiplied alpha. Whole-target mode: "layer_end" draws everything on the target so far through
// the shader into a temporary surface, which then gives the target its pixels unblended (the two
// exchange textures where they can, so nothing is copied). Outside the normal Draw event,
// or without a surface target at the end, both do nothing.

class FilterHost;

void FilterHost_LayerBegin(FilterHost* host);
void FilterHost_LayerEnd(FilterHost* host);
