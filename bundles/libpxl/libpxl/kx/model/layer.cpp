/*
 * Changes a layer's name and state bits; a layer still held by a model takes a new name only after
 * the model's map has accepted it.
 */
#include "kx/model/layer.h"

#include "kx/model/model.h"

namespace kx {

Layer& Layer::none() {
    static Layer nil{std::string(), nullptr};
    return nil;
}

bool Layer::rename(const std::string& name) {
    if (!isValid() || name.empty()) return false;
    if (name == name_) return true;
    if (model_ && !model_->refileLayer(*this, name)) return false;
    name_ = name;
    return true;
}

void Layer::setState(uint32_t bit, bool on) {
    if (!isValid()) return;
    state_ = on ? (state_ | bit) : (state_ & ~bit);
}

}  // namespace kx
