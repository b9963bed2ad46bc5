#pragma once
// How a switch's (a bool field's) value reads on a screen: the text that the alarm events show
// for it too.

#include <string>

namespace kx {

// "开" when on, "关" when off.
inline std::wstring switchText(bool on) {
    return on ? L"开" : L"关";
}

}  // namespace kx
