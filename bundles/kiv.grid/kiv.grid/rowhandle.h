#pragma once
// A row of a grid as it crosses the view grid's interfaces: an opaque number the grid gives out
// and checks when it comes back, never an address.

namespace kiv::grid {

using RowHandle = unsigned long long;

}  // namespace kiv::grid
