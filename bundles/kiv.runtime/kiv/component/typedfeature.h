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
    static const char* featureId() { return Id; }

    // Bound to the type, without component.
    TypedFeature() : Feature(Id, nullptr) {}
    // Bound to the component when its class has the feature.
    explicit TypedFeature(const IComponent* component) : Feature(Id, component) {}

    // Binds the component under the type; false, and empty, when its class lacks the feature.
    bool attach(const IComponent* component) { return ____attach(Id, component); }
};

}  // namespace kiv
