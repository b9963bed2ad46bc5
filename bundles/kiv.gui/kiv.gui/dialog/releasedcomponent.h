#pragma once
// Released: holds a component and releases it when it goes out of scope, whichever way.

#include "kiv/component/icomponent.h"

namespace kiv::gui {

class Released {
public:
    explicit Released(IComponent* component) : component_(component) {}
    ~Released() {
        if (component_ != nullptr) component_->release();
    }
    Released(const Released&) = delete;
    Released& operator=(const Released&) = delete;
    IComponent* get() const { return component_; }

private:
    IComponent* component_;
};

}  // namespace kiv::gui
