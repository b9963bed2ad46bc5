#pragma once
// A handle on a component held under a feature type.

#include <string>

#include "kiv/base/result.h"
#include "kivcommon/api.h"

namespace kiv {

class ComponentWeakRef;
class FeatureDefine;
class IComponent;

// Binds only components whose class matches the feature definition. Never releases its
// component on destruction; `release()` does.
class KIV_API Feature {
public:
    Feature() = default;
    Feature(const std::string& type, const IComponent* component);
    Feature(const Feature& other);
    explicit Feature(const Feature* other);
    Feature& operator=(const Feature& other);
    ~Feature();

    // Creates a parentless component of the class and binds it when it matches; the caller owns
    // it (release() destroys it).
    bool createByComponentInfo(const std::string& classId);
    // Lets go of the component and releases it when it is alive.
    void release();
    // The feature type id; empty without definition.
    std::string name() const;
    bool isValid() const { return component() != nullptr; }
    IComponent* component() const;
    const IComponent* const_component() const { return component(); }
    operator IComponent*() const { return component(); }  // NOLINT(google-explicit-constructor)
    RESULT kpc(const std::string& name, void** args);
    std::wstring absPath(const std::wstring& relative) const;
    const FeatureDefine* featureDefine() const { return define_; }

    bool ____attach(const IComponent* component);
    bool ____attach(const std::string& type, const IComponent* component);

protected:
    // Shares the other handle's binding without a match test.
    void ____attach_quick(const Feature* other);

private:
    void drop();
    bool matches(const IComponent* component) const;
    void bind(const IComponent* component);

    ComponentWeakRef* ref_ = nullptr;
    const FeatureDefine* define_ = nullptr;
};

}  // namespace kiv
