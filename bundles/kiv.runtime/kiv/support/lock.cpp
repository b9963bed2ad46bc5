#include "kiv/support/lock.h"

namespace kiv {

Lock::Lock() : section_(std::make_unique<std::recursive_mutex>()) {}

Lock::~Lock() = default;

void Lock::enter() const {
    section_->lock();
}

void Lock::leave() const {
    section_->unlock();
}

}  // namespace kiv
