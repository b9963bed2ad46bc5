#include "kiv/runtime/quitrequest.h"

#include <atomic>

namespace kiv {

namespace {

std::atomic<bool> quitRequested{false};

}  // namespace

void requestQuit() {
    quitRequested.store(true);
}

bool isQuitRequested() {
    return quitRequested.load();
}

}  // namespace kiv
