#pragma once

// SQLite's memory for the store. The SQLite this game links is built without lookaside memory, so
// every statement would take its registers, cursors and journal bitmap from the system heap on
// each save; instead SQLite draws small and middling blocks from a pool of fixed slots that it
// gives back to at every statement reset, and its page cache takes its first pages in one block
// when a file is opened. A steady save then allocates nothing.
namespace engine::sqlite_heap {

// Installs the pool and the page-cache size. It must run before anything else in the process
// uses SQLite, since SQLite takes its memory settings only before it first starts; called later
// it changes nothing, and SQLite keeps the heap it already has. Calling it again is harmless.
// True when SQLite draws from the pool.
bool Prepare();

}  // namespace engine::sqlite_heap
