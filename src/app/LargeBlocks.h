#pragma once
// Large blocks of memory backed by huge pages where the kernel has them (see LargeBlocks.cpp). The
// app's operator new does it for C++; SQLite is told to allocate through the same.

namespace vantorel {

// Call before anything opens a database.
void UseLargeBlocksInSqlite();

}  // namespace vantorel
