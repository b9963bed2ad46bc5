#include "kx/model/layer.h"

namespace kx {

Layer& Layer::none() {
    static Layer nil{std::string()};
    return nil;
}

bool Layer::rename(const std::string& name) {
    if (!isValid()) return false;
    name_ = name;
    return true;
}

void Layer::setState(uint32_t bit, bool on) {
    if (!isValid()) return;
    state_ = on ? (state_ | bit) : (state_ & ~bit);
}

}  // namespace kx
