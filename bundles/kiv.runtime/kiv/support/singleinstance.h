#pragma once
// Claiming a process name so that a program can find out whether another copy already runs.

#include "kivcommon/api.h"

namespace kiv {

// True when a process of this user (this one included) holds the name. Creates nothing.
KIV_API bool isProcessExist(const char* name);

// Claims the name for this process until it ends. False when the name is empty, already held
// (here or by another process) or cannot be claimed.
KIV_API bool registerProcess(const char* name);

}  // namespace kiv
