#pragma once
// The interfaces of the MVC bundle's views, view set, UI view, navigator and selector. The
// operation order of each interface is an ABI: operations are appended, never reordered.

#include <string>

#include "kiv.grid/idatamodel.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::mvc {

class IDBGridView : public grid::IDataModel {
public:
    KIV_INTERFACE(IDBGridView, "kiv.mvc.IDBGridView")
};

#define KIV_MVC_VIEW_INTERFACE(Name, Id) \
    class Name : public IDBGridView {    \
    public:                              \
        KIV_INTERFACE(Name, Id)          \
    };
KIV_MVC_VIEW_INTERFACE(IDocView, "kiv.mvc.IDocView")
KIV_MVC_VIEW_INTERFACE(IFormView, "kiv.mvc.IFormView")
KIV_MVC_VIEW_INTERFACE(IGridFormView, "kiv.mvc.IGridFormView")
KIV_MVC_VIEW_INTERFACE(ITreeView, "kiv.mvc.ITreeView")
KIV_MVC_VIEW_INTERFACE(IRepeatView, "kiv.mvc.IRepeatView")
KIV_MVC_VIEW_INTERFACE(IChartView, "kiv.mvc.IChartView")
KIV_MVC_VIEW_INTERFACE(ITableView, "kiv.mvc.ITableView")
#undef KIV_MVC_VIEW_INTERFACE

class IPropertyView : public grid::IDataModel {
public:
    KIV_INTERFACE(IPropertyView, "kiv.mvc.IPropertyView")
};

class IDBViewSet : public BasicComponent {
public:
    KIV_INTERFACE(IDBViewSet, "kiv.mvc.IDBViewSet")

    virtual RESULT loadUI() = 0;
    virtual RESULT bindViews() = 0;
    virtual RESULT selectObjectNode(const std::string& list, const data::Record& node,
                                    const std::string& sender) = 0;
};

class IUIView : public BasicComponent {
public:
    KIV_INTERFACE(IUIView, "kiv.mvc.IUIView")

    virtual RESULT setName(const std::wstring& name) = 0;
    virtual RESULT getName(std::wstring& name) = 0;
    virtual IComponent* metaManager() = 0;
    virtual IComponent* contextManager() = 0;
    // The plugged style manager, else the view's own.
    virtual IComponent* styleManager() = 0;
    virtual IComponent* businessObjectListManager() = 0;
    virtual IComponent* widget() = 0;
    virtual IComponent* focusUnit() = 0;
    virtual IComponent* resource() = 0;
    virtual IComponent* uiViewExtend() = 0;
    virtual bool setMetaManager(IComponent* manager) = 0;
    virtual bool setContextManager(IComponent* manager) = 0;
    virtual bool setStyleManager(IComponent* manager) = 0;
    virtual bool setUIViewExtend(IComponent* extend) = 0;
    virtual bool clearMetaManager() = 0;
    virtual bool clearContextManager() = 0;
    virtual bool clearStyleManager() = 0;
    virtual bool clearUIViewExtend() = 0;
};

class ICustomView : public BasicComponent {
public:
    KIV_INTERFACE(ICustomView, "kiv.mvc.ICustomView")
};

class IDBNavigator : public ICustomView {
public:
    KIV_INTERFACE(IDBNavigator, "kiv.mvc.IDBNavigator")
};

class IObjectSelector : public BasicComponent {
public:
    KIV_INTERFACE(IObjectSelector, "kiv.mvc.IObjectSelector")
};

}  // namespace kiv::mvc
