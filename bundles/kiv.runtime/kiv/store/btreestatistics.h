#pragma once
// The table store's object statistics in the log.

namespace kiv {

// Writes the counts of tree objects and data records (made so far, alive) to the log
// channel "btree" at level 3.
void logBTreeStatistics();

}  // namespace kiv
