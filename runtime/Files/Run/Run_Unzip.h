#pragma once
// Extraction of a zip archive into a folder of the save area. Each entry with content is streamed
// into destination/name through the save area's temporary-and-rename save, so an entry that cannot
// be read whole writes nothing. Entries whose names are absolute or climb out of the destination
// ("..") and symbolic-link entries are skipped with a line on the debug output; empty entries are
// listed but create no file.

// The number of entries in the archive (0 when it cannot be opened). The first maxNames entries'
// "destination/name" texts go to names, in slots of slotSize bytes (at most slotSize - 1 characters).
int Run_Unzip(const char* archivePath, const char* destination, int maxNames, int slotSize, char* names);
