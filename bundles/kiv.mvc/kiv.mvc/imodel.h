/*
 * Declares the abstract contracts through which the parts of the business-object model reach each
 * other. Lists hold the objects, take positions, edits and action calls, and offer access to a
 * change log; the list manager finds lists by id, and metas describe classes, attributes,
 * references and enumerations. Components cross these interfaces as plain IComponent pointers, so
 * a receiver has to cast to the interface it needs. Most operations answer with a RESULT and
 * deliver their data through reference parameters, while the install and plug operations answer
 * with a bool.
 */
#pragma once
// The interfaces of the MVC business-object model: managers, lists, logs, metas and the
// state-machine control. The operation order of each interface is an ABI: operations are
// appended, never reordered.

#include <string>
#include <vector>

#include "kiv.mvc/componentlist.h"
#include "kiv.mvc/entitydefinition.h"
#include "kiv.mvc/objectrefs.h"
#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/feature.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/variant.h"

namespace kiv {
// A forward declaration is enough because getAction takes a pointer; code that creates or uses an
// Action needs its full definition.
class Action;
}

namespace kiv::data {
// Records appear here by reference alone, so this header does without their definition. A caller
// that creates one for an output parameter must include it.
class Record;
// The handle type for operations that point at an existing record, where a data::Record& parameter
// is instead a record the caller supplies.
class RecordRef;
}  // namespace kiv::data

namespace kiv::mvc {

// Three separate contexts, local, client and global, each with its own setter and getter. The
// getters write into a record the caller supplies.
class IContextManager : public BasicComponent {
public:
    KIV_INTERFACE(IContextManager, "kiv.mvc.IContextManager")

    virtual RESULT setLocalContext(const data::Record& context) = 0;
    virtual RESULT getLocalContext(data::Record& context) = 0;
    virtual RESULT setClientContext(const data::Record& context) = 0;
    virtual RESULT getClientContext(data::Record& context) = 0;
    virtual RESULT setGlobalContext(const data::Record& context) = 0;
    virtual RESULT getGlobalContext(data::Record& context) = 0;
};

// Reads spreadsheet content into records. Both read operations take a source text and fill a
// record supplied by the caller.
class IExcel : public BasicComponent {
public:
    KIV_INTERFACE(IExcel, "kiv.mvc.IExcel")

    virtual RESULT readWorkbook(const std::wstring& source, data::Record& out) = 0;
    virtual RESULT readSheet(const std::wstring& source, data::Record& out) = 0;
    // Names no workbook, so an implementation has to know from its own state which one to close.
    virtual RESULT closeWorkbook() = 0;
};

// The change log of a business-object list: new, deleted and modified objects.
class IBusinessObjectListLog : public BasicComponent {
public:
    KIV_INTERFACE(IBusinessObjectListLog, "kiv.mvc.IBusinessObjectListLog")

    virtual RESULT logDeleteObject(int index, data::Record& object,
                                   const std::string& ownerGuid) = 0;
    // The object is passed non-const here, as in the other logging operations, so a caller must
    // allow for the log writing into it.
    virtual RESULT logNewObject(int index, data::Record& object, const std::string& ownerGuid) = 0;
    // The old value comes from the caller, who has to take it before the change overwrites it.
    virtual RESULT logModifyAttribute(data::Record& object, const std::string& path,
                                      const data::Variant& oldValue, const data::Variant& newValue,
                                      const std::string& text) = 0;
    // The counterpart of logModifyAttribute for references: both values are records instead of
    // variants.
    virtual RESULT logModifyReference(data::Record& object, const std::string& path,
                                      const data::Record& oldValue, const data::Record& newValue,
                                      const std::string& text) = 0;
    // Gets neither a path nor values, so the log learns that the object changed but not which part
    // of it.
    virtual RESULT logModifyObject(data::Record& object) = 0;
    virtual RESULT revert() = 0;
    // The two reserved operations hold their places between revert and clear; removing either
    // would shift the operations that follow.
    virtual RESULT reserved1() = 0;
    virtual RESULT reserved2() = 0;
    virtual RESULT clear() = 0;
    // The answer is in the flag; the RESULT does not say whether anything was modified.
    virtual RESULT isModified(bool& modified) = 0;
    virtual RESULT attach(IComponent* list) = 0;
    virtual RESULT writeLog(data::Record& target) = 0;
    // Hands out a handle on one entry, whereas writeLog fills a record supplied by the caller.
    virtual RESULT findEntry(const std::string& key, data::RecordRef& entry) = 0;
};

// A list of business objects under one node: index, cursor, editing with its change log,
// dataset definitions and trees, actions and view requests.
class IBusinessObjectList : public BasicComponent {
public:
    KIV_INTERFACE(IBusinessObjectList, "kiv.mvc.IBusinessObjectList")

    virtual RESULT setID(const std::string& id) = 0;
    virtual RESULT getID(std::string& id) = 0;
    virtual RESULT setListType(int type) = 0;
    virtual RESULT getListType(int& type) = 0;
    virtual RESULT setDataType(int type) = 0;
    virtual RESULT getDataType(int& type) = 0;
    virtual RESULT setReadOnly(bool readOnly) = 0;
    virtual RESULT getReadOnly(bool& readOnly) = 0;
    // Count, cursor and loaded state have getters but no setters. The cursor is moved by
    // operations such as moveTo, moveNext and movePrevious.
    virtual RESULT getCount(int& count) = 0;
    virtual RESULT getCursor(int& cursor) = 0;
    virtual RESULT getLoaded(bool& loaded) = 0;
    virtual RESULT setIsLazy(bool lazy) = 0;
    virtual RESULT getIsLazy(bool& lazy) = 0;
    virtual RESULT setLoadURL(const std::string& url) = 0;
    virtual RESULT getLoadURL(std::string& url) = 0;
    virtual RESULT setPageSize(int size) = 0;
    virtual RESULT getPageSize(int& size) = 0;
    // One direction flag accompanies the whole field string; there is no separate flag per field.
    virtual RESULT setSorter(bool ascend, const std::string& fields) = 0;
    virtual RESULT getSorter(bool& ascend, std::string& fields) = 0;
    virtual RESULT setFilter(const data::Record& condition) = 0;
    virtual RESULT getFilter(data::Record& condition) = 0;
    virtual RESULT setMetaClassName(const std::string& name) = 0;
    virtual RESULT getMetaClassName(std::string& name) = 0;
    virtual RESULT setReferenceName(const std::string& name) = 0;
    virtual RESULT getReferenceName(std::string& name) = 0;
    virtual RESULT setReferencePath(const std::string& path) = 0;
    virtual RESULT getReferencePath(std::string& path) = 0;
    virtual RESULT setPCRelationDefineURL(const std::string& url) = 0;
    virtual RESULT getPCRelationDefineURL(std::string& url) = 0;
    virtual RESULT setQueryDialogModule(const std::wstring& id) = 0;
    virtual RESULT getQueryDialogModule(std::wstring& id) = 0;
    virtual RESULT setMetaDefine(const std::string& define) = 0;
    virtual RESULT getMetaDefine(std::string& define) = 0;
    // Has no setter on the list; the key is set on IBusinessObjectMeta, which has both.
    virtual RESULT getPrimarykey(std::string& key) = 0;
    virtual RESULT getIsMainDataset(bool& main) = 0;
    // A plain int whose codes are not declared here; updateActions takes a state as an int as
    // well.
    virtual RESULT getStatue(int& state) = 0;

    // This accessor and the four after it return the component directly, without a RESULT, so the
    // pointer itself is the caller's sole sign of whether there is one.
    virtual IComponent* businessObjectMeta() = 0;
    virtual IComponent* businessObjectListExtend() = 0;
    virtual IComponent* parentList() = 0;
    virtual IComponent* logger() = 0;
    virtual IComponent* businessObjectListManager() = 0;
    // Answers with a bool, unlike most operations here, so its result must not be compared with
    // RESULT codes.
    virtual bool installBusinessObjectListManager(IComponent* manager) = 0;
    // The interface can install and uninstall a meta manager but has no accessor that returns it.
    virtual bool installMetaManager(IComponent* manager) = 0;
    virtual bool installParentList(IComponent* list) = 0;
    // A list can have several children: getChildLists returns a count and a list, while the parent
    // has the single accessor parentList.
    virtual bool installChildList(IComponent* list) = 0;
    virtual bool installGridView(IComponent* view) = 0;
    virtual bool installBusinessObjectListExtend(IComponent* extend) = 0;
    virtual bool uninstallBusinessObjectListManager(IComponent* manager) = 0;
    virtual bool uninstallMetaManager(IComponent* manager) = 0;
    virtual bool uninstallParentList(IComponent* list) = 0;
    // Null removes all; false for a component that is not plugged.
    virtual bool uninstallChildList(IComponent* list) = 0;
    virtual bool uninstallGridView(IComponent* view) = 0;
    virtual bool uninstallBusinessObjectListExtend(IComponent* extend) = 0;

    // Takes in one call the values that setID, setMetaClassName, setReferenceName, setListType and
    // setDataType take singly. The two ints stand side by side, so swapping list type and data
    // type still compiles.
    virtual RESULT init(const std::string& id, const std::string& className,
                        const std::string& referenceName, int listType, int dataType) = 0;
    virtual RESULT load() = 0;
    // Starts from a component id, while installBusinessObjectListExtend takes a component that
    // already exists.
    virtual RESULT createExtend(const std::string& componentId) = 0;
    virtual RESULT setDataSetDefine(const data::Record& definition) = 0;
    virtual RESULT setRelationDefine(const data::Record& relation) = 0;
    virtual RESULT getTreeItems(data::Record& items) = 0;
    virtual RESULT getDataSetClassName(const std::string& id, std::string& className) = 0;
    virtual RESULT getCurrentObject(data::RecordRef& object) = 0;
    // One of three ways to an object: by position here, by guid in getObjectByGuid, and through
    // the cursor's current object in getCurrentObject.
    virtual RESULT getObject(int position, data::RecordRef& object) = 0;
    virtual RESULT getObjectByGuid(const std::string& guid, data::RecordRef& object) = 0;
    // Has two outputs, the object and the list it was found in, because the owner may belong to a
    // list other than the one asked.
    virtual RESULT findOwnerObject(const std::string& guid, data::RecordRef& object,
                                   IComponent*& list) = 0;
    virtual RESULT appendObject(const data::Record& object) = 0;
    // Takes a position, while removeObject and deleteObjectRecord take the object's record. These
    // are three distinct operations, not overloads, and an implementer has to supply each.
    virtual RESULT deleteObject(int position) = 0;
    virtual RESULT logModifiedObject(const data::Record& object) = 0;
    virtual RESULT insertObject(int position, const data::Record& object) = 0;
    virtual RESULT updateObject(const data::Record& object) = 0;
    // The position and the rebuild flag have the same shape as the arguments of
    // IBusinessObjectListExtend::onCursorChanged.
    virtual RESULT moveTo(int position, bool rebuild) = 0;
    virtual RESULT selectInChildList(const data::Record& object) = 0;
    virtual RESULT removeObject(const data::Record& object) = 0;
    virtual RESULT selectTreeObject(const data::Record& object) = 0;
    virtual RESULT getSelectedTreeObject(data::RecordRef& object) = 0;
    virtual RESULT getObjects(ObjectRefList& objects) = 0;
    virtual RESULT updateViews() = 0;
    // The view to leave out is given by name, not as a component; moveToObject takes its sender
    // view the same way.
    virtual RESULT updateViewsExcept(const std::string& viewName) = 0;
    virtual RESULT updateAllViews() = 0;
    virtual RESULT refreshViews(const std::string& guid, const std::string& className) = 0;
    virtual RESULT rebuildIndex(bool notify) = 0;
    virtual RESULT deleteObjectRecord(const data::Record& object) = 0;
    virtual RESULT replaceObject(const data::Record& object) = 0;
    // Finds the object by guid, whereas modifyReference needs its record.
    virtual RESULT modifyAttribute(const std::string& guid, const std::string& attribute,
                                   const data::Variant& value) = 0;
    // The new value travels as a variant here, while logModifyReference takes the old and new
    // values as records, so an implementation that logs the change has to supply records.
    virtual RESULT modifyReference(const data::Record& object, const std::string& path,
                                   const data::Variant& value) = 0;
    virtual RESULT isModified(bool& modified) = 0;
    virtual RESULT cancel() = 0;
    virtual RESULT emitRootChanged() = 0;
    virtual RESULT emitChanged() = 0;
    virtual RESULT updateActions(int state) = 0;
    virtual RESULT setCurrentNode(const data::Record& node) = 0;
    virtual RESULT clear() = 0;
    virtual RESULT getCurrentNode(data::RecordRef& node) = 0;
    virtual RESULT moveToObject(const data::Record& object, const std::string& senderView) = 0;
    // Neither this nor enableViewRefresh uses a token, so the caller must pair the two itself on
    // each way out, error returns included.
    virtual RESULT disableViewRefresh() = 0;
    virtual RESULT enableViewRefresh() = 0;
    virtual RESULT buildGuidMap() = 0;
    virtual RESULT buildTreeMap() = 0;
    // The child count from getTreeNodeInfo on the same object tells how many children there are to
    // ask for.
    virtual RESULT getTreeChild(const data::Record& object, int n, data::RecordRef& child) = 0;
    virtual RESULT getTreeNodeInfo(const data::Record& object, std::string& templateId,
                                   int& childCount) = 0;
    virtual RESULT loadMetaDefine(const data::Record& define) = 0;
    // Keeps its place between loadMetaDefine and emitViewRowSelect; without it the later
    // operations would move up by one.
    virtual RESULT reserved65() = 0;
    // The row travels as its in-process address, as the row signals carry it.
    virtual RESULT emitViewRowSelect(const std::string& view, const data::Record& row,
                                     const std::string& text) = 0;
    // Since an address is what travels, the row has to stay alive until the receivers are done
    // with it, and a receiver that needs it later must take a copy.
    virtual RESULT emitViewRowAction(const std::string& view, const data::Record& row,
                                     const std::string& text) = 0;
    // Carries a wide text in addition to the narrow one that the select and action operations
    // have.
    virtual RESULT emitViewRowContextMenu(const std::string& view, const data::Record& row,
                                          const std::string& text,
                                          const std::wstring& wideText) = 0;
    virtual RESULT moveNext() = 0;
    virtual RESULT movePrevious() = 0;
    virtual RESULT locateObject(const data::Record& object) = 0;
    // The handle shares the named action; an empty action and 0 for an unknown name.
    virtual RESULT getAction(const std::string& name, Action* action) = 0;
    virtual RESULT notifyModified() = 0;
    virtual RESULT getChanges(data::Record& changes) = 0;
    // Both parameters are outputs: the number of child lists and the lists themselves.
    virtual RESULT getChildLists(int& count, ComponentList& lists) = 0;
    // Offers at the list a lookup like IBusinessObjectListLog::findEntry, with an object's guid as
    // the key.
    virtual RESULT findLogEntry(const std::string& guid, data::RecordRef& entry) = 0;
    virtual RESULT reserved74() = 0;
    // Five bools in a row, so a swapped pair compiles unnoticed. By the parameter names, (true,
    // true, false, true, false) grants add and modify but not remove. The first four have getters
    // below; the fifth has none.
    virtual RESULT setRights(bool first, bool add, bool remove, bool modify, bool fifth) = 0;
    virtual RESULT firstRight(bool& right) = 0;
    virtual RESULT addRight(bool& right) = 0;
    virtual RESULT deleteRight(bool& right) = 0;
    virtual RESULT modifyRight(bool& right) = 0;

    // Action handlers.
    virtual RESULT onQueryAction() = 0;
    // The action handlers take no arguments, so an implementation has to get the object or
    // position it works on from the list's own state.
    virtual RESULT onAddAction() = 0;
    virtual RESULT onCopyAddAction() = 0;
    virtual RESULT onInsertAction() = 0;
    virtual RESULT onDeleteAction() = 0;
    // How the storing went is reported separately through onSaveSuccess or onSaveError, so this
    // handler's RESULT should not be taken as proof that the objects are stored.
    virtual RESULT onSaveAction() = 0;
    virtual RESULT onCancelAction() = 0;
    virtual RESULT onCleareAction() = 0;
    virtual RESULT onFirstAction() = 0;
    virtual RESULT onLastAction() = 0;
    virtual RESULT onPreviouseAction() = 0;
    virtual RESULT onNextAction() = 0;
    // The four page actions carry no size; the list's page size is set by setPageSize.
    virtual RESULT onFirstPageAction() = 0;
    virtual RESULT onLastPageAction() = 0;
    virtual RESULT onPreviousPageAction() = 0;
    virtual RESULT onNextPageAction() = 0;
    virtual RESULT onUndoAction() = 0;
    virtual RESULT onRedoAction() = 0;
    // Answers of the party that stores the objects.
    virtual RESULT onSaveSuccess(const data::Record& argument) = 0;
    // Gets just a text, where onSaveSuccess gets a record, so an implementation cannot tell from
    // the argument which object failed.
    virtual RESULT onSaveError(const std::wstring& error) = 0;
};

class IMetaManager;

// Keeps business-object lists under string ids and connects them with a meta manager, a data
// provider and a view.
class IBusinessObjectListManager : public BasicComponent {
public:
    KIV_INTERFACE(IBusinessObjectListManager, "kiv.mvc.IBusinessObjectListManager")

    virtual RESULT setDatasetDefineURL(const std::string& url) = 0;
    virtual RESULT getDatasetDefineURL(std::string& url) = 0;
    // A handle bound to the plugged data provider, unbound when none.
    virtual RESULT getDataProvider(Feature& provider) = 0;
    // Returns the provider component itself, while getDataProvider binds a Feature handle to it.
    virtual IComponent* dataProvider() = 0;
    virtual bool installMetaManager(IComponent* metaManager) = 0;
    virtual bool installDataProvider(IComponent* provider) = 0;
    virtual bool uninstallMetaManager(IComponent* metaManager) = 0;
    virtual bool uninstallDataProvider(IComponent* provider) = 0;
    virtual RESULT setDatasetDefine(const data::Record& definitions) = 0;
    // Unlike the meta manager and the data provider, the view has no matching uninstall operation.
    virtual RESULT setUIView(IComponent* view) = 0;
    virtual RESULT loadAll() = 0;
    virtual RESULT registerList(const std::string& id, IComponent* list) = 0;
    // The id is the one given to registerList. The list comes back as a plain component, to be
    // cast by the caller.
    virtual RESULT findList(const std::string& id, IComponent*& list) = 0;
    // The answer is in the flag, not in the RESULT.
    virtual RESULT hasList(const std::string& id, bool& has) = 0;
    virtual RESULT updateListViews() = 0;
    virtual RESULT getData() = 0;
    virtual RESULT getMainList(IComponent*& list) = 0;
    // Announces the manager's initialisation.
    virtual RESULT onComponentInit() = 0;
};

// Describes one class of business objects: its name, table, primary key, attributes and
// references. The members are themselves components, such as IAttributeInfo and IReferenceInfo
// describe.
class IBusinessObjectMeta : public BasicComponent {
public:
    KIV_INTERFACE(IBusinessObjectMeta, "kiv.mvc.IBusinessObjectMeta")

    virtual RESULT setMetaDefineData(const data::Record& define) = 0;
    virtual RESULT setName(const std::string& name) = 0;
    virtual RESULT getName(std::string& name) = 0;
    virtual RESULT setTable(const std::string& table) = 0;
    virtual RESULT getTable(std::string& table) = 0;
    virtual RESULT setPrimarykey(const std::string& key) = 0;
    virtual RESULT getPrimarykey(std::string& key) = 0;
    // The attributes not marked temporary, in definition order.
    virtual RESULT getPersistentAttributes(ComponentList& out) = 0;
    // The references in name order.
    virtual RESULT getReferences(ComponentList& out) = 0;
    // The plug operations answer with a bool, so a refusal shows as false and not as a RESULT
    // code.
    virtual bool plugMetaManagerExtend(IComponent* manager) = 0;
    virtual bool plugAttributeExtend(IComponent* attribute) = 0;
    virtual bool plugReferenceExtend(IComponent* reference) = 0;
    // Needs no argument because there is one meta manager to remove; attributes and references can
    // be several, so their unplug operations name the component.
    virtual bool unplugMetaManagerExtend() = 0;
    // Null removes all; false when the component is not plugged.
    virtual bool unplugAttributeExtend(IComponent* attribute) = 0;
    virtual bool unplugReferenceExtend(IComponent* reference) = 0;
    // Takes the same kind of record as setMetaDefineData but is a separate operation, for
    // extending a definition instead of setting it.
    virtual RESULT extendMetaDefine(const data::Record& define) = 0;
    virtual RESULT findAttribute(const std::string& name, IComponent*& attribute) = 0;
    virtual RESULT findReference(const std::string& name, IComponent*& reference) = 0;
    // 1 attribute, 2 reference, 3 container reference.
    virtual RESULT getMemberKind(const std::string& name, int& kind) = 0;
};

// Serves data from a local file addressed by a URL, either through getData or through a request
// made on behalf of a receiver.
class ILocalDataProvider : public BasicComponent {
public:
    KIV_INTERFACE(ILocalDataProvider, "kiv.mvc.ILocalDataProvider")

    virtual RESULT setDataURL(const std::string& url) = 0;
    virtual RESULT getDataURL(std::string& url) = 0;
    // Has no output parameter, so a caller gets nothing but the RESULT directly; further data has
    // to reach the receiver component by another way.
    virtual RESULT request(IComponent* receiver, int reserved, const data::Record& argument) = 0;
    // The provider's data record, read from its data file.
    virtual RESULT getData(data::RecordRef& data) = 0;
    // The last operation of this interface; a new one goes after it.
    virtual RESULT reserved5() = 0;
};

// Holds the style definitions, named by a string or loaded from a record, and gives access to the
// resulting table as a component.
class IStyleManager : public BasicComponent {
public:
    KIV_INTERFACE(IStyleManager, "kiv.mvc.IStyleManager")

    virtual RESULT setStyleDefine(const std::string& define) = 0;
    virtual RESULT getStyleDefine(std::string& define) = 0;
    virtual IComponent* styleTable() = 0;
    virtual RESULT loadStyles(const data::Record& define) = 0;
    // Announces the manager's initialisation.
    virtual RESULT onComponentInit() = 0;
};

// Connects a state machine with the style, meta and dataset managers and the view set, and takes
// the notifications of component life and state changes.
class IMVCStateMachineControl : public BasicComponent {
public:
    KIV_INTERFACE(IMVCStateMachineControl, "kiv.mvc.IMVCStateMachineControl")

    virtual bool setStyleManager(IComponent* manager) = 0;
    virtual bool setMetaManager(IComponent* manager) = 0;
    virtual bool setDatasetManager(IComponent* manager) = 0;
    virtual bool setDBViewSet(IComponent* viewSet) = 0;
    // The clear operations take no component, since each of the four connections has a single
    // place.
    virtual bool clearStyleManager() = 0;
    virtual bool clearMetaManager() = 0;
    virtual bool clearDatasetManager() = 0;
    virtual bool clearDBViewSet() = 0;
    virtual RESULT onComponentInit() = 0;
    virtual RESULT getData() = 0;
    virtual RESULT onComponentStart() = 0;
    virtual RESULT onComponentStop() = 0;
    // The state arrives as a name together with a numeric code and a read-only record of data.
    virtual RESULT onStateChanged(const std::string& state, int code, const data::Record& data) = 0;
};

// One entry of an enumeration: the label to show, the value behind it and whether it is the
// default.
class IEnumItemInfo : public BasicComponent {
public:
    KIV_INTERFACE(IEnumItemInfo, "kiv.mvc.IEnumItemInfo")

    virtual RESULT setLabel(const std::wstring& label) = 0;
    virtual RESULT getLabel(std::wstring& label) = 0;
    // A variant, so items can hold values of different kinds; IEnumMeta::getValueKind reports the
    // kind for the enumeration.
    virtual RESULT setValue(const data::Variant& value) = 0;
    virtual RESULT getValue(data::Variant& value) = 0;
    virtual RESULT setIsDefault(bool isDefault) = 0;
    virtual RESULT getIsDefault(bool& isDefault) = 0;
    virtual RESULT init(const std::wstring& label, const data::Variant& value, bool isDefault) = 0;
};

// Describes one reference from a business-object class to another, including whether it holds
// several objects.
class IReferenceInfo : public BasicComponent {
public:
    KIV_INTERFACE(IReferenceInfo, "kiv.mvc.IReferenceInfo")

    virtual RESULT setName(const std::string& name) = 0;
    virtual RESULT getName(std::string& name) = 0;
    // The referenced class meta; by name it travels as a number that must name a live
    // component.
    virtual RESULT setReferenceType(IComponent* type) = 0;
    virtual RESULT getReferenceType(IComponent*& type) = 0;
    virtual RESULT setLabel(const std::wstring& label) = 0;
    virtual RESULT getLabel(std::wstring& label) = 0;
    virtual RESULT setToolTips(const std::wstring& tips) = 0;
    virtual RESULT getToolTips(std::wstring& tips) = 0;
    virtual RESULT setDocURL(const std::wstring& url) = 0;
    virtual RESULT getDocURL(std::wstring& url) = 0;
    // This flag makes the difference between kinds 2 and 3 in IBusinessObjectMeta::getMemberKind.
    virtual RESULT setIsContainer(bool container) = 0;
    virtual RESULT getIsContainer(bool& container) = 0;
    virtual RESULT setColumn(const std::string& column) = 0;
    virtual RESULT getColumn(std::string& column) = 0;
    virtual RESULT setValueObject(bool valueObject) = 0;
    virtual RESULT getValueObject(bool& valueObject) = 0;
    virtual RESULT setRequired(bool required) = 0;
    virtual RESULT getRequired(bool& required) = 0;
    // Covers five properties. Reference type, document URL, column and the value-object flag have
    // to be set through their own setters.
    virtual RESULT init(const std::string& name, const std::wstring& label,
                        const std::wstring& toolTips, bool isContainer, bool required) = 0;
};

// Describes one attribute of a business-object class: its types, display texts, default,
// constraints and database column.
class IAttributeInfo : public BasicComponent {
public:
    KIV_INTERFACE(IAttributeInfo, "kiv.mvc.IAttributeInfo")

    virtual RESULT setName(const std::string& value) = 0;
    virtual RESULT getName(std::string& value) = 0;
    // The type exists in three forms: a name here, a database code and a variant code. Each has
    // its own setter, so whoever changes one has to see that the others still agree.
    virtual RESULT setDataType(const std::string& value) = 0;
    virtual RESULT getDataType(std::string& value) = 0;
    virtual RESULT setDBDataType(int value) = 0;
    virtual RESULT getDBDataType(int& value) = 0;
    virtual RESULT setVariantDataType(int value) = 0;
    virtual RESULT getVariantDataType(int& value) = 0;
    virtual RESULT setLabel(const std::wstring& value) = 0;
    virtual RESULT getLabel(std::wstring& value) = 0;
    virtual RESULT setToolTips(const std::wstring& value) = 0;
    virtual RESULT getToolTips(std::wstring& value) = 0;
    virtual RESULT setSymbol(const std::wstring& value) = 0;
    virtual RESULT getSymbol(std::wstring& value) = 0;
    virtual RESULT setUnit(const std::wstring& value) = 0;
    virtual RESULT getUnit(std::wstring& value) = 0;
    virtual RESULT setDocURL(const std::wstring& value) = 0;
    virtual RESULT getDocURL(std::wstring& value) = 0;
    virtual RESULT setDefaultValue(const data::Variant& value) = 0;
    virtual RESULT getDefaultValue(data::Variant& value) = 0;
    virtual RESULT setSecondValue(const data::Variant& value) = 0;
    virtual RESULT getSecondValue(data::Variant& value) = 0;
    virtual RESULT setConstrains(const std::string& value) = 0;
    virtual RESULT getConstrains(std::string& value) = 0;
    virtual RESULT setRequired(bool value) = 0;
    virtual RESULT getRequired(bool& value) = 0;
    virtual RESULT setColumn(const std::string& value) = 0;
    virtual RESULT getColumn(std::string& value) = 0;
    virtual RESULT setLength(int value) = 0;
    virtual RESULT getLength(int& value) = 0;
    virtual RESULT setQuery(bool value) = 0;
    virtual RESULT getQuery(bool& value) = 0;
    // Attributes marked here are left out by IBusinessObjectMeta::getPersistentAttributes.
    virtual RESULT setTemp(bool value) = 0;
    virtual RESULT getTemp(bool& value) = 0;
    // Here "required" comes before the tool tips, while IReferenceInfo::init has it last.
    virtual RESULT init(const std::string& name, const std::wstring& label, bool required,
                        const std::wstring& toolTips) = 0;
    // Puts the default under the attribute's name into the object.
    virtual RESULT writeDefaultValue(data::Record& object) = 0;
};

// Describes an enumeration as a list of item components, which can be filled from two record
// layouts that differ in the name of the label field.
class IEnumMeta : public BasicComponent {
public:
    KIV_INTERFACE(IEnumMeta, "kiv.mvc.IEnumMeta")
    // Items from "label", "value" and "isdefault" of each child.
    virtual RESULT setMetaDefineData(const data::Record& define) = 0;
    // Items from "name" and "value" of each child.
    virtual RESULT setComponentEnumDefine(const data::Record& define) = 0;
    virtual RESULT setName(const std::string& name) = 0;
    virtual RESULT getName(std::string& name) = 0;
    // The entries are components; label, value and default flag are read through IEnumItemInfo.
    virtual RESULT getItems(ComponentList& items) = 0;
    virtual bool installMetaManager(IComponent* manager) = 0;
    virtual bool uninstallMetaManager(IComponent* manager) = 0;
    virtual RESULT findItemByLabel(const std::wstring& label, IComponent*& item) = 0;
    virtual RESULT getDefaultValue(data::Variant& value) = 0;
    // 0 while there are no items.
    virtual RESULT getDefineRecord(data::Record& define) = 0;
    // The value kind of the items (a data type code).
    virtual RESULT getValueKind(int& kind) = 0;
};

// Loads entity and meta definitions and answers questions about classes, enumerations, members and
// view definitions by name, key or path.
class IMetaManager : public BasicComponent {
public:
    KIV_INTERFACE(IMetaManager, "kiv.mvc.IMetaManager")

    virtual RESULT setEntityDefine(const std::string& id) = 0;
    virtual RESULT getEntityDefine(std::string& id) = 0;
    virtual RESULT setMetaDefine(const std::string& id) = 0;
    virtual RESULT getMetaDefine(std::string& id) = 0;
    virtual IComponent* dbFactory() = 0;
    virtual RESULT loadEntityDefine(const std::string& resource) = 0;
    virtual RESULT loadMetaDefine(const std::string& resource) = 0;
    // Has no output flag, unlike IBusinessObjectListManager::hasList: the RESULT itself is the
    // answer, as it is for hasBusinessObjectMeta.
    virtual RESULT hasEnumMeta(const std::string& name) = 0;
    virtual RESULT getEnumMeta(const std::string& name, IComponent*& meta) = 0;
    virtual RESULT hasBusinessObjectMeta(const std::string& name) = 0;
    // The record is non-const, so the caller must allow for it being changed.
    virtual RESULT addMetaDefine(data::Record& define) = 0;
    virtual RESULT getBusinessObjectMeta(const std::string& className, IComponent*& meta) = 0;
    // 1 attribute, 2 reference, 3 container reference.
    virtual RESULT getMemberType(const std::string& className, const std::string& path,
                                 int& kind) = 0;
    // Starts from a class name and a member path, where IBusinessObjectMeta::findAttribute looks
    // up a single name within one class.
    virtual RESULT getAttributeInfoByPath(const std::string& className, const std::string& path,
                                          IComponent*& info) = 0;
    virtual RESULT getReferenceInfoByPath(const std::string& className, const std::string& path,
                                          IComponent*& info) = 0;
    virtual RESULT getGridViewDefine(const std::string& key, EntityDefinition& define) = 0;
    // Finds a definition by type name, kind and name together, instead of the single key of
    // getGridViewDefine.
    virtual RESULT findGridViewDefine(const std::string& typeName, int kind,
                                      const std::string& name, EntityDefinition& define) = 0;
    virtual RESULT getGridViewDefineOfClass(const std::string& className, EntityDefinition& define,
                                            data::Record& records) = 0;
    virtual RESULT installGridViewDefines(IComponent* viewModel) = 0;
    // Also fills a record, which the grid counterpart getGridViewDefine does not.
    virtual RESULT getFormViewDefine(const std::string& key, EntityDefinition& define,
                                     data::Record& records) = 0;
    virtual RESULT findFormViewDefine(const std::string& typeName, int kind,
                                      const std::string& name, EntityDefinition& define) = 0;
    virtual RESULT getFormViewDefineOfClass(const std::string& className, EntityDefinition& define,
                                            data::Record& records) = 0;
    virtual RESULT installFormViewDefines(IComponent* viewModel) = 0;
    // Both outputs are integer codes, one for the kind of type and one for its data type.
    virtual RESULT getTypeInfo(const std::string& typeName, int& kind, int& dataType) = 0;
    // Fills a record supplied by the caller for a whole class; IAttributeInfo::writeDefaultValue
    // does so for one attribute.
    virtual RESULT initObjectRecord(const std::string& className, data::Record& object) = 0;
    // Announces the manager's initialisation.
    virtual RESULT onComponentInit() = 0;
};

}  // namespace kiv::mvc
