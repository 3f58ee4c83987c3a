#pragma once
// The event map of a finished asynchronous save or load: a new map in the map table holding the
// numbers "id", "status" and "error". The map belongs to the asynchronous event pass from then on.

int BufferAsync_CreateEventMap(int requestId, int status, int error);
