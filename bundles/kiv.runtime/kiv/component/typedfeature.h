#pragma once
// A feature handle of one fixed feature type, named by a constant text:
//
//   inline constexpr char kTaskFeature[] = "kiv.common.feature.Task";
//   using Task = kiv::TypedFeature<kTaskFeature>;

#include "kiv/component/feature.h"

namespace kiv {

template <const char* Id>
class TypedFeature : public Feature {
public:
    static constexpr const char* kType = Id;

    // Bound to the component when its class has the feature; the type is known even unbound.
    explicit TypedFeature(const IComponent* component = nullptr) : Feature(Id, component) {}

    // Binds the component when its class has the feature (the type is looked up anew), else
    // unbinds; false when unbound.
    bool bindTo(const IComponent* component) { return ____attach(Id, component); }
    // Shares the component of another handle, unchecked: the other handle checked it.
    void shareFrom(const Feature& other) { ____attach_quick(&other); }
};

}  // namespace kiv
