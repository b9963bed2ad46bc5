#pragma once
// What a control hands the graphics engine to load: the engine reads drawings by alias URL,
// so a resolved file path is turned back into the URL of the alias folder it lies in.

#include <string>

namespace pxlview5 {

std::wstring loadableDrawingUrl(const std::wstring& url, const std::wstring& resolved);

}  // namespace pxlview5
