#pragma once
// ds::Component and ds::Feature: the parts that stand for an inner component (ports from its
// class's meta definition) and for a feature (ports from the feature definition): an inner
// feature, an interface feature of the module or the module's own feature.

#include <string>

#include "kiv.gui/funcmodel/part.h"

namespace ds {

class Component : public Part {
public:
    Component(Model* model, const QRect& rect, const std::string& componentId,
              const std::string& name);

    std::string componentId;
};

class Feature : public Part {
public:
    Feature(Model* model, const QRect& rect, const std::string& featureId,
            const std::string& componentId, const std::string& name, bool interfacePart);

    void updateCaption() override;

    std::string featureId;
    std::string componentId;
};

}  // namespace ds
