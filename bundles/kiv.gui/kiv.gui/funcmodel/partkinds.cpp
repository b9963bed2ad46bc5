/*
 * Builds the ports of components and features while they are constructed, from the definition
 * found under their id; when the lookup finds none, buildPorts is not called and the part still
 * exists.
 */
#include "kiv.gui/funcmodel/partkinds.h"

#include "kiv.gui/funcmodel/modelstyle.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/component/featuredefine.h"
#include "kiv/component/metaobject.h"

namespace ds {

Component::Component(Model* model, const QRect& rect, const std::string& id,
                     const std::string& name)
    : Part(model, rect, modelStyle().partBrush, modelStyle().partPen, name, false),
      componentId(id) {
    if (const kiv::MetaObject* meta = kiv::getMetaObject(id))
        buildPorts("component", id, meta->define());
}

Feature::Feature(Model* model, const QRect& rect, const std::string& feature,
                 const std::string& component, const std::string& name, bool interfacePart)
    : Part(model, rect, modelStyle().partBrush, modelStyle().partPen, name, interfacePart),
      featureId(feature),
      componentId(component) {
    if (const kiv::FeatureDefine* define = kiv::findFeatureDefine(feature, true))
        buildPorts("feature", feature, define->define());
}

// The base class makes the caption first, because the component line is appended to it. With an
// empty component id the base caption stands alone.
void Feature::updateCaption() {
    Part::updateCaption();
    if (!componentId.empty())
        caption += QString::fromUtf8("\n构件 : ") + QString::fromStdString(componentId);
}

}  // namespace ds
