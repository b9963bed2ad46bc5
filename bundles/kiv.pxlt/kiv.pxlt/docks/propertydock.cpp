/*
 * Runs the property module behind a dock view and carries edits from its record view to the
 * drawing objects. build() starts the module, connects the edit signals and loads the definitions.
 * An edit is first packed into a record by queueChange() and queued; readChange() later resolves
 * it against the rows shown by then, and changeMemberOnEach() writes the edits that touch one part
 * of a value. Of the definitions, pristine_ keeps the loaded state, working_ can be extended and
 * reset from it, and given_ is a copy taken at each hand-over.
 */
#include "kiv.pxlt/platform/qtwidgetheaders.h"

#include "kiv.pxlt/docks/propertydock.h"

#include <QDebug>

#include "kiv.pxlt/docks/dockscene.h"
#include "kiv.pxlt/iapplication.h"
#include "kiv.pxlt/ids.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procedurecall.h"
#include "kiv/log/log.h"
#include "kiv/module/modulecreation.h"
#include "kx/base/result.h"
#include "kx/model/actionhistory.h"
#include "kx/model/model.h"
#include "kx/object/dbobject.h"
#include "kx/value/objectref.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"

namespace kiv::pxlt {

namespace {

constexpr const wchar_t* kNoRecordViewChannel = L"元件设计";
constexpr const wchar_t* kNoRecordViewText = L"属性视图没有记录视图。";
constexpr float kNoRecordViewLevel = 3;

}  // namespace

void PropertyDockCore::build(IComponent* view) {
    IComponent* module = createModule(std::wstring(kModuleUrl), view);
    Feature running("kiv.common.feature.Module", module);
    if (!running.isValid()) {
        logWriteRecord(kNoRecordViewChannel, kNoRecordViewText, kNoRecordViewLevel);
        return;
    }
    callProcedure(running.component(), "activeModule");
    callProcedure(running.component(), "runModule");
    viewModule_.____attach("kiv.pxlt.feature.PropertyViewModule", module);
    IComponent* records = nullptr;
    if (viewModule_.isValid() && callProcedure(module, "getRecordView", records) == RESULT_OK &&
        records != nullptr) {
        // The record view is held weakly, so each later use fetches it again and has to expect
        // null.
        recordView_.assign(records);
        connectSignal(records, EventId(kRequestExitEditSignal, "#B #C #x"), view, "onValueChanged",
                      false);
        connectSignal(records, EventId(kRequestEnterEditSignal, "#B #C"), view, "onPropertyEdit",
                      false);
    } else {
        logWriteRecord(kNoRecordViewChannel, kNoRecordViewText, kNoRecordViewLevel);
    }
    attachDockScene(view, module, focusUnit_);
    // Without a record view the definitions are never loaded, though the focus unit above is made
    // all the same.
    if (recordView_.get() == nullptr) return;
    working_.loadFromRecordFile(definitionsUrl_);
    // The font families go in before the pristine copy is taken, so resetting working_ from
    // pristine_ keeps them.
    PropertyTemplates::fillFontFamilies(working_);
    pristine_.copyFrom(working_, true);
    handDefinitions();
}

void PropertyDockCore::handDefinitions() {
    given_.copyFrom(working_, true);
    IComponent* records = recordView_.get();
    if (records == nullptr) return;
    data::Record definitions;
    definitions.copyFrom(working_, true);
    // The record view takes the definitions as its bind definition: the "metadefine" tables
    // and the "repeat" row templates.
    if (callProcedure(records, "setBindDefine", definitions) != RESULT_OK) {
        qDebug() << "加载属性绑定定义失败";
    }
}

void PropertyDockCore::showRecord(const data::Record& record) {
    IComponent* records = recordView_.get();
    if (records == nullptr) return;
    data::Record shown;
    shown.copyFrom(record, true);
    bool flag = false;
    callProcedure(records, "setRecord", shown, flag);
}

void PropertyDockCore::showFailure(const std::wstring& text) const {
    if (editorDialogs().inform) editorDialogs().inform(L"错误", text);
}

void PropertyDockCore::relayInstall(const std::string& slotName, IComponent* plug) {
    IComponent* target = viewModule_.component();
    if (slotName == "PXLFolder") {
        heldBrowser_.assign(plug);
        if (target != nullptr) target->installPlugToSlot("PXLFolder", plug);
    } else if (slotName == "Application") {
        if (target != nullptr) target->installPlugToSlot("Application", plug);
        heldApplication_.assign(IApplication::cast(plug));
    }
}

void PropertyDockCore::relayUninstall(const std::string& slotName, IComponent* plug) {
    IComponent* target = viewModule_.component();
    if (slotName == "PXLFolder") {
        heldBrowser_.reset();
        if (target != nullptr) target->uninstallPlugFromSlot("PXLFolder", plug);
    } else if (slotName == "Application") {
        if (target != nullptr) target->uninstallPlugFromSlot("Application", plug);
        heldApplication_.reset();
    }
}

RESULT PropertyDockCore::queueChange(IComponent* view, const data::Record& rows,
                                     const std::string& oid, const std::wstring& field,
                                     const data::Record& value) const {
    data::Record change;
    change.setValueByName("oid", oid);
    change.setValueByName("fieldName", field);
    change.setValueByName("fieldValue", value);
    const data::Record& row = rows.const_atIndexPath(oid);
    std::string name;
    // Only an edited "id" row is checked at this point. A refused id returns before anything is
    // queued; the values of other rows are judged when the change is applied.
    if (!oid.empty() && row.isValid() && row.getValueByName("name", name) && name == "id") {
        std::string newId;
        value.getValueByName("").get(newId);
        if (!isValidObjectId(newId)) {
            showFailure(L"id不合法，只能是以字母为首,字母、数字或下划线组成的字符串.");
            return RESULT_NONE;
        }
        // The record view stores the new id at once: the old one is taken now.
        std::string oldId;
        row.getValueByName("value", oldId);
        change.setValueByName("oldId", oldId);
        change.setValueByName("newId", newId);
    }
    // The change carries the oid and not a pointer to its row, because the rows may be rebuilt
    // before the queued turn comes.
    const data::Variant item(change);
    add_runlater(view, &item);
    return RESULT_OK;
}

bool PropertyDockCore::readChange(const data::Variant& item, const data::Record& rows,
                                  DeferredChange& out) const {
    data::Record change;
    if (!item.get(change)) return false;
    std::string oid;
    change.getValueByName("oid", oid);
    const data::Record& row = rows.const_atIndexPath(oid);
    // A row that has gone since the edit was queued gives false, and forEachChange() passes over
    // that change.
    if (oid.empty() || !row.isValid()) return false;
    // The pointer leads into the rows and holds only until they are rebuilt. forEachChange() reads
    // each change just before applying it, so a change that reloads the rows does not leave the
    // next one with an old pointer.
    out.row = &row;
    std::wstring rowType;
    row.getValueByName("*", rowType);
    // With the prefix "pxlproperty1." a row of type "INT" gets the key "pxlproperty1.INT".
    out.typeKey = templates_.prefix() + toString(rowType);
    data::Record fieldValue;
    change.getValueByName("fieldValue", fieldValue);
    out.value = fieldValue.getValueByName("");
    change.getValueByName("oldId", out.oldId);
    change.getValueByName("newId", out.newId);
    return true;
}

bool PropertyDockCore::changeMemberOnEach(kx::View& view,
                                          const std::vector<kx::DbObjectReader>& objects,
                                          const std::string& name, const std::string& typeKey,
                                          const data::Variant& value) const {
    kx::Model& model = view.model();
    if (!model.isValid()) return false;
    kx::Action& action = model.beginAction("修改属性:" + name);
    bool written = false;
    for (const kx::DbObjectReader& reader : objects) {
        kx::DbObject* object = reader.object();
        kx::Variable current;
        // An object that lacks the property is skipped and the others are still changed: with
        // three objects of which one lacks it, two can be written and the result is true.
        if (object == nullptr || object->get(name, current) != kx::RES_SUCCESS) continue;
        // The read may share the object's own value: change a copy.
        kx::Variable own;
        own.copy(current);
        // Only the edited member changes in each object's copy: setting x to 5 on the points (10,
        // 20) and (30, 40) gives (5, 20) and (5, 40).
        if (templates_.convertSubValue(typeKey, value, own) !=
            PropertyTemplates::Conversion::Converted) {
            continue;
        }
        // The object is entered in the action before set() changes it, so that undo has the old
        // value to return to.
        action.appendModifyObject(object, name);
        if (object->set(name, own, kx::PWR_NORMAL) == kx::RES_SUCCESS) written = true;
    }
    // The loop has no early return, so the action begun above is ended even when no object was
    // written.
    model.endAction(true);
    view.redraw();
    return written;
}

}  // namespace kiv::pxlt
