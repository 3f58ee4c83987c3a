#pragma once
// The C library's heap keeps freed blocks of up to 16 MB for the next allocation instead of handing
// them back to the system at once. The start makes and drops many blocks of megabytes (texture
// pages, their recorded uploads, the driver's copies): each fresh block from the system costs a page
// fault for every 4 KB touched, where a reused one costs none. The C library raises these limits by
// itself only as such blocks are freed, to each one's size; this starts them where the start needs.

// Called at the program's start, before its first large allocation.
void Heap_KeepLargeFreedBlocks();
