#pragma once
// The rule for a file's place in a deployment: a relative path of plain names joined by '/',
// which cannot leave the target folder it is joined to.

#include <string>

namespace kiv::pxldeploy {

// True for "a/b/c.pxl"; false for an empty path, an absolute one, one with an empty, "." or
// ".." segment, a '\\', a control character, or more than 4096 characters.
bool isTransferPath(const std::wstring& path);

}  // namespace kiv::pxldeploy
