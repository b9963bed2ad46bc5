#pragma once
// The thread rule of a bundle's stubs: a bundle whose components belong to one thread (the GUI
// thread) declares a gate, and its stubs refuse calls from any other thread.

namespace kiv::kit {

// True when a stub may run on the calling thread.
using ThreadGate = bool (*)();

// Installed by the frame from the bundle's declaration; null lets every thread through.
void installThreadGate(ThreadGate gate);

namespace detail {
// False, with a log record naming the stub's operation, when the gate refuses the calling
// thread.
bool callAllowed(const void* stub);
}  // namespace detail

}  // namespace kiv::kit
