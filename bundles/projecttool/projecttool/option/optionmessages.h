#pragma once
// The boxes the options dialog shows ("保存成功!", "保存失败!"): the GUI bundle's about box,
// nothing without that bundle.

#include <string>

namespace kiv::projecttool {

void showOptionMessage(const std::wstring& caption, const std::wstring& text);

}  // namespace kiv::projecttool
