#pragma once
// An owner object that tells its wrapper when it goes away.

#include "kivcommon/api.h"

namespace kiv {

class IComponent;
class Owner;

// Told when an Owner object is destroyed.
class KIV_API IOwnerWrapper {
public:
    virtual void onOwnerDestroyed(Owner* owner) = 0;

protected:
    ~IOwnerWrapper() = default;
};

// Links an object to its owner wrapper, which may be a component.
class KIV_API Owner {
public:
    Owner(IOwnerWrapper* wrapper, bool isComponent)
        : wrapper_(wrapper), isComponent_(isComponent) {}
    Owner(const Owner&) = default;
    Owner& operator=(const Owner&) = default;
    ~Owner() {
        if (IOwnerWrapper* wrapper = wrapper_) {
            wrapper_ = nullptr;
            wrapper->onOwnerDestroyed(this);
        }
    }

    // Forgets the wrapper without telling it.
    void detach() { wrapper_ = nullptr; }
    // The wrapper as a component when it is one, else null.
    IComponent* component() const;
    IOwnerWrapper* ownerWrapper() const { return wrapper_; }

private:
    IOwnerWrapper* wrapper_;
    bool isComponent_;
};

}  // namespace kiv
