#pragma once
// The view set: the data views of a loaded UI, by feature, and the three managers they share.

#include <string>
#include <vector>

#include "kiv.mvc/imodel.h"
#include "kiv.mvc/iviews.h"
#include "kiv.mvc/mvcids.h"
#include "kiv/component/plugslots.h"
#include "kiv/component/typedfeature.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv::mvc {

using DBView = TypedFeature<feature::kDBView>;

class DBViewSetImpl : public kit::PropertiesByName<kit::PlugsByTable<IDBViewSet>> {
public:
    DBViewSetImpl();
    ~DBViewSetImpl() override;

    bool installDbviewSet(IComponent* view) override;
    bool installDatasetManager(IComponent* manager) override;
    bool installMetaManager(IComponent* manager) override;
    bool installStyleManager(IComponent* manager) override;
    bool uninstallDbviewSet(IComponent* view) override;
    bool uninstallDatasetManager(IComponent* manager) override;
    bool uninstallMetaManager(IComponent* manager) override;
    bool uninstallStyleManager(IComponent* manager) override;
    // Each view gets the three managers, then its "loadUI" with the data-set manager; a view
    // released meanwhile is skipped.
    RESULT loadUI() override;
    // Connects the set's object-node selection to each view's "onObjectSelect".
    RESULT bindViews() override;
    RESULT selectObjectNode(const std::string& list, const std::string& className,
                            data::RecordRef object) override;

private:
    FeaturePlugSlotM<DBView> views_;
    PlugSlotS<IBusinessObjectListManager> datasetManager_;
    PlugSlotS<IMetaManager> metaManager_;
    PlugSlotS<IStyleManager> styleManager_;
};

}  // namespace kiv::mvc
