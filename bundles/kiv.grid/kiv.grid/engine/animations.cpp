#include "kiv.grid/engine/animations.h"

#include <algorithm>

#include "kiv.gui/menu/iresource.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/data/variant.h"

namespace kiv::grid {

Animations::~Animations() {
    clear();
}

void Animations::clear() {
    if (animations_.empty()) return;
    animations_.clear();
    remove_persistent_timer_runlater(owner_);
}

bool Animations::add(const std::string& name, IComponent* resource,
                     const std::vector<std::string>& ids, int interval) {
    gui::IResource* images = gui::IResource::cast(resource);
    if (images == nullptr || animations_.count(name) != 0) return false;
    Animation animation;
    animation.ticksPerFrame = std::max(1, interval / kPeriod);
    for (const std::string& id : ids) {
        IComponent* image = nullptr;
        if (images->image(id, image) != RESULT_OK || image == nullptr) return false;
        animation.frames.emplace_back(image);
    }
    animations_.emplace(name, std::move(animation));
    const data::Variant value(1);
    add_persistent_timer_runlater(kPeriod, owner_, &value);
    return true;
}

bool Animations::remove(const std::string& name) {
    auto it = animations_.find(name);
    if (it == animations_.end()) return false;
    animations_.erase(it);
    if (animations_.empty()) remove_persistent_timer_runlater(owner_);
    return true;
}

const Animation* Animations::find(const std::string& name) const {
    auto it = animations_.find(name);
    return it != animations_.end() ? &it->second : nullptr;
}

IComponent* Animations::frame(const std::string& name) const {
    const Animation* animation = find(name);
    if (animation == nullptr || animation->frames.empty()) return nullptr;
    return animation->frames[static_cast<size_t>(animation->frame) % animation->frames.size()]
        .get();
}

std::vector<std::string> Animations::tick() {
    std::vector<std::string> advanced;
    for (auto& [name, animation] : animations_) {
        if (++animation.ticks < animation.ticksPerFrame) continue;
        animation.ticks = 0;
        const int count = static_cast<int>(animation.frames.size());
        animation.frame = count > 0 ? (animation.frame + 1) % count : 0;
        advanced.push_back(name);
    }
    return advanced;
}

}  // namespace kiv::grid
