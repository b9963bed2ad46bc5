#pragma once
// Advisory whole-file locks that other processes of the same user can test.

#include <string>

namespace kiv::platform {

enum class FileLockResult { Acquired, Busy, Missing, Failed };

// Tries to take an exclusive lock on the file without waiting. With `create` a missing file is
// created, readable and writable by the user only. On Acquired, `handle` keeps the lock until
// releaseFileLock; a lock held through another handle, in this process or another, is Busy.
FileLockResult tryLockFile(const std::string& path, bool create, int& handle);
void releaseFileLock(int handle);

}  // namespace kiv::platform
