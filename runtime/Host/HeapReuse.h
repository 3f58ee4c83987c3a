#pragma once
// The C library's heap keeps freed blocks of up to 16 MB for the next allocation instead of handing
// them back to the system at once. The start makes and drops many blocks of megabytes (texture
// pages, their recorded uploads, the driver's copies): each fresh block from the system costs a page
// fault for every 4 KB touched, where a reused one costs none. The C library would itself raise its
// limits this far after the first such block is freed; this only starts there.

// Set once, before the first large allocation; later calls change nothing.
void Heap_KeepLargeFreedBlocks();
