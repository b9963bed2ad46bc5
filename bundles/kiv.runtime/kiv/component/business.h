#pragma once
// A counted weak handle on a component that serves business methods by name.

#include <string>

#include "kiv/base/result.h"
#include "kivcommon/api.h"

namespace kiv {

class ComponentWeakRef;
class IComponent;
class VariantIO;

// Names a component without keeping it alive; calls by name answer 18 once it is gone.
class KIV_API BusinessObject {
public:
    BusinessObject() = default;
    BusinessObject(IComponent* component);  // NOLINT(google-explicit-constructor)
    BusinessObject(const BusinessObject& other);
    ~BusinessObject();
    // Both leave the shared nil instance unchanged.
    BusinessObject& operator=(const BusinessObject& other);
    BusinessObject& operator=(const IComponent* component);

    // The shared empty instance.
    static BusinessObject& nil();

    bool isValid() const;
    IComponent* component();
    const IComponent* component() const;
    ComponentWeakRef* weakRef() const { return ref_; }
    // True when the component is alive and its class has a procedure of that name.
    bool hasCommand(const std::string& name) const;

    // Calls by name through IComponent::command; 18 when empty or released. The arguments
    // are the call's own copies.
    RESULT command(const std::string& name);
    RESULT command(const std::string& name, VariantIO a);
    RESULT command(const std::string& name, VariantIO a, VariantIO b);
    RESULT command(const std::string& name, VariantIO a, VariantIO b, VariantIO c);
    RESULT command(const std::string& name, VariantIO** args, int count);

private:
    void take(ComponentWeakRef* ref);
    void drop();

    ComponentWeakRef* ref_ = nullptr;
};

}  // namespace kiv
