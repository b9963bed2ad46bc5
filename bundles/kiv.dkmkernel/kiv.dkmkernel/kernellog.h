#pragma once
// Log records of the data kernel: the origin prefix "[<source> , <line>] " before the text.

#include <string>

namespace kiv::dkmkernel {

// `unit` is the source unit's name below the kernel's folder ("Dictionary").
void logKernel(const wchar_t* channel, float level, const char* unit, int line,
               const std::wstring& text);
// A record without origin.
void logKernelText(const wchar_t* channel, float level, const std::wstring& text);

}  // namespace kiv::dkmkernel
