#pragma once
// Colours the renders share, 0xAABBGGRR as the styles take them.

namespace kiv::grid {

// Text of a cell drawn with status 2.
inline constexpr unsigned int kErrorTextColor = 0x000000FF;  // red
// The tree renders' default text and arrow colour.
inline constexpr unsigned int kTreeTextColor = 0xFF000000;  // opaque black

}  // namespace kiv::grid
