#pragma once
// The list view: a focus widget that shows the items of its "dataModel" as thumbnails or as
// rows with an icon and three text columns. The operation order is fixed; the reserved
// operations do nothing and answer 3.

#include "kiv.gui/container/ifocus.h"
#include "kiv/base/result.h"
#include "kiv/component/interfacecast.h"

namespace kiv::grid {

class IListView : public gui::IFocusWidget {
public:
    KIV_INTERFACE(IListView, "kiv.grid.IListView")

    virtual IComponent* dataModel() = 0;
    // The "dataModel" slot: a component that is no list data model leaves it empty.
    virtual bool setDataModel(IComponent* model) = 0;
    virtual bool removeDataModel() = 0;
    virtual RESULT reservedListViewOperation1(int value) = 0;
    virtual RESULT reservedListViewOperation2(int& value) = 0;
    virtual RESULT reservedListViewOperation3() = 0;
    virtual RESULT reservedListViewOperation4(int value) = 0;
    virtual RESULT reservedListViewOperation5(int& value) = 0;
    // After the items changed: back to the top, laid out again and repainted.
    virtual RESULT relayout() = 0;
    virtual RESULT reservedListViewOperation6(int value) = 0;
};

}  // namespace kiv::grid
