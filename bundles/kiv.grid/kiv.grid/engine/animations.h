#pragma once
// The named image animations of a view model: each cycles its frames every interval / 50
// ticks of the owner's persistent run-later timer, which runs while one animation exists.

#include <map>
#include <string>
#include <vector>

#include "kiv/component/eventslotweakhandle.h"

namespace kiv::grid {

struct Animation {
    int frame = 0;
    int ticksPerFrame = 1;
    int ticks = 0;
    // The resource keeps its images: a frame whose image went shows nothing.
    std::vector<ComponentWeakHandle> frames;
};

class Animations {
public:
    static constexpr int kPeriod = 50;

    explicit Animations(IComponent* owner) : owner_(owner) {}
    ~Animations();
    Animations(const Animations&) = delete;
    Animations& operator=(const Animations&) = delete;

    // The frames from the resource ("kiv.gui.IResource") by image id; false for a used name
    // or an id the resource does not know.
    bool add(const std::string& name, IComponent* resource, const std::vector<std::string>& ids,
             int interval);
    bool remove(const std::string& name);
    IComponent* frame(const std::string& name) const;
    const Animation* find(const std::string& name) const;
    bool empty() const { return animations_.empty(); }
    // One tick: the names whose frame advanced, in name order.
    std::vector<std::string> tick();
    void clear();

private:
    IComponent* owner_;
    std::map<std::string, Animation> animations_;
};

}  // namespace kiv::grid
