#include "kiv/module/partdescription.h"

#include "kiv/component/componentfactory.h"
#include "kiv/component/eventid.h"
#include "kiv/component/featuredefine.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/module/modulelog.h"
#include "kiv/module/part.h"

namespace newmodule {

PartDescription describePart(const Part& part) {
    PartDescription description;
    if (kiv::IComponent* component = part.component()) {
        description.meta = &component->metaObject();
    } else if (!part.classId.empty()) {
        description.meta = kiv::ComponentFactory::instance().findMetaObject(part.classId);
    }
    if (description.meta == nullptr && !part.featureType.empty()) {
        description.isFeature = true;
        description.define = kiv::findFeatureDefine(part.featureType, true);
    }
    return description;
}

bool partSlotEventId(const Part& part, const std::string& slot, kiv::EventId& id) {
    const PartDescription description = describePart(part);
    if (description.meta != nullptr) return description.meta->getSignalSlotEventId(slot, id);
    if (!description.isFeature) return true;
    if (description.define == nullptr) {
        NMODULE_LOG("错误: 没有找到feature定义", part.featureType, part.name, "");
        return false;
    }
    if (description.define->getSignalSlotEventId(slot, id)) return true;
    NMODULE_LOG("错误: 没有找到信号槽定义", part.featureType, part.name, slot);
    return false;
}

}  // namespace newmodule
