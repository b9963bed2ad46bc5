#pragma once
// The interfaces of the MVC bundle's views, view set, UI view, navigator and selector. The
// operation order of each interface is an ABI: operations are appended, never reordered.

#include <string>

#include "kiv.grid/cellevents.h"
#include "kiv.grid/idatamodel.h"
#include "kiv.mvc/componentlist.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"

namespace kiv::mvc {

// The named values of a cell (editor parameters, cell values) travel as the properties of a
// record, in order.
class IDBGridView : public grid::IDataModel {
public:
    KIV_INTERFACE(IDBGridView, "kiv.mvc.IDBGridView")

    virtual RESULT setDataset(const std::string& name) = 0;
    virtual RESULT getDataset(std::string& name) = 0;
    virtual RESULT setName(const std::string& name) = 0;
    virtual RESULT getName(std::string& name) = 0;
    virtual RESULT setUIDefine(const data::Record& define) = 0;
    virtual RESULT getUIDefine(data::Record& define) = 0;
    virtual RESULT setUIDefineURL(const std::string& url) = 0;
    virtual RESULT getUIDefineURL(std::string& url) = 0;
    virtual RESULT setGeometry(int left, int top, int width, int height) = 0;
    virtual RESULT getGeometry(int& left, int& top, int& width, int& height) = 0;
    virtual RESULT setEnabled(bool enabled) = 0;
    virtual RESULT getEnabled(bool& enabled) = 0;
    virtual IComponent* designUiComponent() = 0;
    virtual bool installBusinessObjectListManager(IComponent* manager) = 0;
    virtual bool installBusinessObjectList(IComponent* list) = 0;
    virtual bool installMetaManager(IComponent* manager) = 0;
    virtual bool installStyleManager(IComponent* manager) = 0;
    virtual bool installViewExtend(IComponent* extend) = 0;
    virtual bool uninstallBusinessObjectListManager(IComponent* manager) = 0;
    virtual bool uninstallBusinessObjectList(IComponent* list) = 0;
    virtual bool uninstallMetaManager(IComponent* manager) = 0;
    virtual bool uninstallStyleManager(IComponent* manager) = 0;
    virtual bool uninstallViewExtend(IComponent* extend) = 0;
    virtual RESULT setUIView(IComponent* view) = 0;
    virtual RESULT createWidget(IComponent* parent) = 0;
    virtual RESULT refresh() = 0;
    virtual RESULT refreshRow(const data::Record& row, int index) = 0;
    virtual RESULT selectRow(const data::Record& object) = 0;
    virtual RESULT setColumnWidth(int width) = 0;
    virtual RESULT setRowHeight(int height) = 0;
    virtual RESULT setColumnWidths(const std::string& widths) = 0;
    virtual RESULT onListDataReset() = 0;
    virtual RESULT forwardToExtend(const std::string& request, const data::Record& in,
                                   data::Record& out) = 0;
    virtual RESULT editorParameters(IComponent* root, data::Record& row, const std::string& cell,
                                    data::Record& values) = 0;
    virtual RESULT cellParameters(IComponent* root, data::Record& row, const std::string& cell,
                                  data::Record& values) = 0;
    virtual RESULT validateCurrent(bool& valid) = 0;
    virtual RESULT renderImage(int width, int height, int reserved, IComponent*& image) = 0;
    virtual RESULT renderDevice(int width, int height, int reserved1, int reserved2, int reserved3,
                                IComponent*& device, bool& flag) = 0;
    virtual RESULT loadViewDefine(IComponent* datasetManager) = 0;
};

// The tree view: a tree-shaped list with one row template per tree item of its definition.
class ITreeView : public IDBGridView {
public:
    KIV_INTERFACE(ITreeView, "kiv.mvc.ITreeView")

    // Loads the definition file with the data-set manager plugged into the view.
    virtual RESULT loadDefine() = 0;
    virtual RESULT onObjectSelect(const std::string& list, const std::string& className,
                                  data::RecordRef object) = 0;
    // The layout grid rebuilds its rows from the data model and redraws.
    virtual RESULT rebuild() = 0;
};

// The table view: the objects of a list as rows below a heading row.
class ITableView : public IDBGridView {
public:
    KIV_INTERFACE(ITableView, "kiv.mvc.ITableView")

    // Binds to the list of the view's data set and loads its definition file.
    virtual RESULT bindDataset() = 0;
    virtual RESULT onObjectSelect(const std::string& list, const std::string& className,
                                  data::RecordRef object) = 0;
};

// The procedures a view set reaches a definition-driven view by: "loadUI" with the data-set
// manager, and "onObjectSelect" with the values of the list's object-node selection. The form
// views also bind to their data set without arguments (the procedure "setDataset").
#define KIV_MVC_LOADED_VIEW_INTERFACE(Name, Id, ...)                                         \
    class Name : public IDBGridView {                                                        \
    public:                                                                                  \
        KIV_INTERFACE(Name, Id)                                                              \
        virtual RESULT loadUI(IComponent* datasetManager) = 0;                               \
        virtual RESULT onObjectSelect(const std::string& list, const std::string& className, \
                                      data::RecordRef object) = 0;                           \
        __VA_ARGS__                                                                          \
    };
KIV_MVC_LOADED_VIEW_INTERFACE(IFormView, "kiv.mvc.IFormView", virtual RESULT bindDataset() = 0;)
KIV_MVC_LOADED_VIEW_INTERFACE(IGridFormView, "kiv.mvc.IGridFormView",
                              virtual RESULT bindDataset() = 0;)
KIV_MVC_LOADED_VIEW_INTERFACE(IRepeatView, "kiv.mvc.IRepeatView")
#undef KIV_MVC_LOADED_VIEW_INTERFACE

class IChartView : public IDBGridView {
public:
    KIV_INTERFACE(IChartView, "kiv.mvc.IChartView")

    virtual RESULT setTitle(const std::wstring& title) = 0;
    virtual RESULT getTitle(std::wstring& title) = 0;
};

class IDocView : public IDBGridView {
public:
    KIV_INTERFACE(IDocView, "kiv.mvc.IDocView")

    virtual RESULT getBinding(std::string& binding) = 0;
};

// The grid that shows and edits the properties of one component.
class IPropertyView : public grid::IDataModel {
public:
    KIV_INTERFACE(IPropertyView, "kiv.mvc.IPropertyView")

    virtual RESULT setName(const std::string& name) = 0;
    virtual RESULT getName(std::string& name) = 0;
    virtual RESULT setPropertyDefine(const data::Record& designDefine,
                                     const data::Record& propertyDefine) = 0;
    virtual bool installComponentView(IComponent* view) = 0;
    virtual bool uninstallComponentView(IComponent* view) = 0;
    virtual RESULT setObject(const std::string& path, const std::string& name) = 0;
    virtual RESULT setObjectValues(const std::string& path, const std::string& name,
                                   const data::Record& values) = 0;
    virtual RESULT createWidget(IComponent* parent) = 0;
    virtual RESULT refresh() = 0;
    virtual RESULT refreshRow(int index) = 0;
    virtual RESULT setDefaultColumnWidth(int width) = 0;
    virtual RESULT setRowHeight(int height) = 0;
    virtual RESULT setColumnWidths(const std::string& widths) = 0;
    virtual RESULT editorParameters(IComponent* root, data::Record& row, const std::string& field,
                                    data::Record& values) = 0;
    virtual RESULT cellParameters(IComponent* root, data::Record& row, const std::string& field,
                                  data::Record& values) = 0;
};

class IDBViewSet : public BasicComponent {
public:
    KIV_INTERFACE(IDBViewSet, "kiv.mvc.IDBViewSet")

    // A component offering "kiv.mvc.feature.DBView"; false without it or when a member.
    virtual bool installDbviewSet(IComponent* view) = 0;
    virtual bool installDatasetManager(IComponent* manager) = 0;
    virtual bool installMetaManager(IComponent* manager) = 0;
    virtual bool installStyleManager(IComponent* manager) = 0;
    // Null removes every view; false for a component that is no member.
    virtual bool uninstallDbviewSet(IComponent* view) = 0;
    virtual bool uninstallDatasetManager(IComponent* manager) = 0;
    virtual bool uninstallMetaManager(IComponent* manager) = 0;
    virtual bool uninstallStyleManager(IComponent* manager) = 0;
    virtual RESULT loadUI() = 0;
    virtual RESULT bindViews() = 0;
    // Sends "kiv.mvc.signal.businessobjectlist.ObjectNodeSelect" with the three values.
    virtual RESULT selectObjectNode(const std::string& list, const std::string& className,
                                    data::RecordRef object) = 0;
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
    // Makes the resource, the main widget under `parent` and the focus unit.
    virtual RESULT create(IComponent* parent) = 0;
    // Finds the definition by resource define name and builds the screen from it.
    virtual RESULT loadUIDefine(const std::string& name) = 0;
    virtual RESULT businessObjectList(const std::string& name, IComponent*& list) = 0;
    virtual RESULT elementKind(const data::Record& element, int& kind) = 0;
    // 0, out untouched, for an id never registered.
    virtual RESULT findComponent(const std::string& id, IComponent*& component) = 0;
    // 0 for an id registered before: the first component keeps it.
    virtual RESULT registerComponent(const std::string& id, IComponent* component) = 0;
    virtual RESULT viewCount(int& count) = 0;
    // Appends the listed form, table and repeat views.
    virtual RESULT dataViews(ComponentList& views) = 0;
    // The first registered view of the view list as a widget, respectively a form view; the
    // leading argument selects nothing.
    virtual RESULT viewWidget(int reserved, IComponent*& widget) = 0;
    virtual RESULT appendNewObject() = 0;
    virtual RESULT formView(int reserved, IComponent*& view) = 0;
    // How the list manager announces a list with an id: as registerComponent.
    virtual RESULT registerById(const std::string& id, IComponent* component) = 0;
};

class ICustomView : public BasicComponent {
public:
    KIV_INTERFACE(ICustomView, "kiv.mvc.ICustomView")

    virtual IComponent* widget() = 0;
    virtual RESULT setParentComponent(IComponent* parent) = 0;
    virtual RESULT createWidget(IComponent* parent) = 0;
};

// The navigator bar; the five visibility flags are its buttons' (query, new, delete, save,
// cancel).
class IDBNavigator : public ICustomView {
public:
    KIV_INTERFACE(IDBNavigator, "kiv.mvc.IDBNavigator")

    virtual RESULT setDataset(const std::string& name) = 0;
    virtual RESULT getDataset(std::string& name) = 0;
    virtual RESULT setGeometry(int left, int top, int width, int height) = 0;
    virtual RESULT getGeometry(int& left, int& top, int& width, int& height) = 0;
    virtual RESULT setEnabled(bool enabled) = 0;
    virtual RESULT getEnabled(bool& enabled) = 0;
    virtual RESULT setQueryDialogModule(const std::wstring& id) = 0;
    virtual RESULT getQueryDialogModule(std::wstring& id) = 0;
    virtual RESULT setQueryVisiable(bool visible) = 0;
    virtual RESULT getQueryVisiable(bool& visible) = 0;
    virtual RESULT setInsertVisiable(bool visible) = 0;
    virtual RESULT getInsertVisiable(bool& visible) = 0;
    virtual RESULT setDeleteVisiable(bool visible) = 0;
    virtual RESULT getDeleteVisiable(bool& visible) = 0;
    virtual RESULT setSaveVisiable(bool visible) = 0;
    virtual RESULT getSaveVisiable(bool& visible) = 0;
    virtual RESULT setCancelVisiable(bool visible) = 0;
    virtual RESULT getCancelVisiable(bool& visible) = 0;
    virtual IComponent* designUiComponent() = 0;
    virtual bool installBusinessObjectListManager(IComponent* manager) = 0;
    virtual bool installBusinessObjectList(IComponent* list) = 0;
    virtual bool installMetaManager(IComponent* manager) = 0;
    virtual bool installStyleManager(IComponent* manager) = 0;
    virtual bool uninstallBusinessObjectListManager(IComponent* manager) = 0;
    virtual bool uninstallBusinessObjectList(IComponent* list) = 0;
    virtual bool uninstallMetaManager(IComponent* manager) = 0;
    virtual bool uninstallStyleManager(IComponent* manager) = 0;
    virtual RESULT setUIView(IComponent* view) = 0;
    virtual RESULT renderImage(int width, int height, int reserved, IComponent*& image) = 0;
    virtual RESULT renderDevice(int width, int height, int reserved1, int reserved2, int reserved3,
                                IComponent*& device, bool& flag) = 0;
    // The bound list's signals; they accept their arguments and change nothing.
    virtual RESULT onBusinessObjectListChanged(bool changed) = 0;
    virtual RESULT onBusinessObjectListRootChanged(bool changed) = 0;
    virtual RESULT onObjectSelect(const std::string& list, const std::string& className,
                                  data::RecordRef object) = 0;
    // The row travels as its in-process address.
    virtual RESULT onViewRowSelect(const std::string& view, unsigned long long row,
                                   const std::string& text) = 0;
};

// The selector an object editor pops up: a UI view whose list the user picks an object from.
class IObjectSelector : public BasicComponent {
public:
    KIV_INTERFACE(IObjectSelector, "kiv.mvc.IObjectSelector")

    virtual RESULT getView(IComponent*& view) = 0;
    virtual bool installObjectEditor(IComponent* editor) = 0;
    virtual bool installObjectFilter(IComponent* filter) = 0;
    virtual bool uninstallObjectEditor(IComponent* editor) = 0;
    virtual bool uninstallObjectFilter(IComponent* filter) = 0;
    virtual RESULT setFilterAttribute(const std::string& attribute) = 0;
    virtual RESULT setFilterValue(const data::Variant& value) = 0;
    virtual RESULT locateObject(const data::Record& object) = 0;
    virtual RESULT moveNext() = 0;
    virtual RESULT movePrevious() = 0;
    virtual RESULT reserved11() = 0;
    virtual RESULT reserved12() = 0;
    virtual RESULT reserved13() = 0;
    virtual RESULT reserved14() = 0;
    virtual RESULT reserved15() = 0;
    virtual RESULT reserved16() = 0;
    virtual RESULT reserved17() = 0;
    virtual RESULT reserved18() = 0;
    virtual RESULT placeView(const grid::DrawContext* context) = 0;
    virtual RESULT reserved20() = 0;
    // The list view's row notifications: the sender's name, the picked object, the cell.
    virtual RESULT onRowSelected(const std::string& sender, const data::Record& object,
                                 const std::string& cell) = 0;
    virtual RESULT onRowChosen(const std::string& sender, const data::Record& object,
                               const std::string& cell) = 0;
};

}  // namespace kiv::mvc
