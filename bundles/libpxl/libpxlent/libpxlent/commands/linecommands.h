#pragma once
// The pipe width that "pipe" remembers between runs (shared by all views, 16 at first).

namespace kx {
namespace commands {

double pipeWidth();
void setPipeWidth(double width);

}  // namespace commands
}  // namespace kx
