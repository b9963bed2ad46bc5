// The binding editor of the component document and what it does when objects are deleted.

#include "kiv.pxlt/platform/qtwidgetheaders.h"

#include "kiv.pxlt/document/pxlfileimpl.h"

#include "kiv.pxl/moduledialog.h"
#include "kiv.pxlt/editor/pxlwidget.h"
#include "kiv/base/textutils.h"
#include "kiv/component/procedurecall.h"
#include "kiv/module/modulecreation.h"
#include "kx/base/encoding.h"
#include "kx/base/result.h"
#include "kx/model/actionhistory.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/object/dbobject.h"
#include "kx/source/datasubscriber.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"

namespace kiv::pxlt {

namespace {

// removeObjects passes this as the kind to the definition methods. It has to equal the kind whose
// description carries isMap and map, which is kMemberInterfaceProperty; with another one no entry
// would pass the isMap test and no map would be cleared.
constexpr int kPropertyDefinitions = 4;

// The six values of one binding, from a record or a data node; what is missing is empty or 0.
struct BindingValues {
    std::string source;
    std::string field;
    std::string format;
    unsigned long long custom = 0;
    double min = 0;
    double max = 0;

    // An invalid node yields the defaults, so editBinding can pass on what const_at returns
    // without testing it.
    static BindingValues ofNode(const kx::Data& node) {
        BindingValues values;
        if (!node.isValid()) return values;
        node.getValue("source", values.source);
        node.getValue("field", values.field);
        node.getValue("format", values.format);
        // The node keeps custom as a signed number, the record as an unsigned one. The cast keeps
        // the bits: -1 becomes 18446744073709551615 here, and writeTo turns it back into -1.
        long long custom = 0;
        if (node.getValue("custom", custom))
            values.custom = static_cast<unsigned long long>(custom);
        node.getValue("min", values.min);
        node.getValue("max", values.max);
        return values;
    }
    static BindingValues ofRecord(const data::Record& record) {
        BindingValues values;
        record.getValueByName("source", values.source);
        record.getValueByName("field", values.field);
        record.getValueByName("format", values.format);
        record.getValueByName("custom", values.custom);
        record.getValueByName("min", values.min);
        record.getValueByName("max", values.max);
        return values;
    }
    void writeTo(data::Record& record) const {
        record.setValueByName("source", source);
        record.setValueByName("field", field);
        record.setValueByName("format", format);
        record.setValueByName("custom", custom);
        record.setValueByName("min", min);
        record.setValueByName("max", max);
    }
    void writeTo(kx::Data& node) const {
        node.setValue("source", source);
        node.setValue("field", field);
        node.setValue("format", format);
        node.setValue("custom", static_cast<long long>(custom));
        node.setValue("min", min);
        node.setValue("max", max);
    }
};

// Compares the written text of both trees, so an unchanged answer is only recognised when both
// were built the same way, with the same values in the same nodes.
bool sameTree(const kx::Data& a, const kx::Data& b) {
    std::string first;
    std::string second;
    a.writeToString(first);
    b.writeToString(second);
    return first == second;
}

// Whether the map specification ("object.member.property") names the object by its whole id.
bool mapNamesObject(const std::string& map, const std::string& name) {
    // The last part is the property and is dropped before comparing. For "tank.fill.color" the
    // names tank and fill match, while color and tan do not. A map of one part has nothing left
    // and matches no object.
    std::vector<std::string> parts;
    splitString(map, '.', parts);
    if (!parts.empty()) parts.pop_back();
    for (const std::string& part : parts) {
        if (part == name) return true;
    }
    return false;
}

// The folder of the project the editor's application has open, when it tells one.
std::wstring openProjectFolder(IComponent* editor) {
    IComponent* application = editor != nullptr ? editor->getPlug("application") : nullptr;
    IComponent* project = application != nullptr ? application->getPlug("project") : nullptr;
    std::wstring folder;
    if (project != nullptr) callProcedure(project, "projectFolder", folder);
    return folder;
}

}  // namespace

// Returns true only when a changed binding was stored. Cancelling, confirming without a change, a
// missing module and a failed write all give false, so false alone does not mean an error. The
// module gets the present values, its output is laid over a copy of them, and only a difference is
// written, as one action of the model.
bool PXLFileImpl::editBinding(kx::View* view, const kx::DbObjectReader& reader) {
    kx::DbObject* object = reader.object();
    if (object == nullptr || view == nullptr || !kx::View::isAlive(view)) return false;
    const int mode = designerKind();
    data::Record input("input");
    if (mode == 2) {
        data::Record dictionary("dictionary");
        // Mode 2 hands over the dictionary itself, so a failed load ends the edit before a dialog
        // appears; mode 1 passes only the folder's path.
        if (!dictionary.loadFromRecordFile(projectPath_ + L"/数据模型/Dictionary.rec"))
            return false;
        input.setValueByName("dicData", dictionary);
    } else if (mode == 1) {
        // Without a project path given, the screen designer's open project is the one.
        const std::wstring project =
            projectPath_.empty() ? openProjectFolder(ownerEditor()) : projectPath_;
        input.setValueByName("dicRootUrl", project + L"/数据模型");
    } else {
        return false;
    }
    kx::Variable bindValue;
    kx::Data binding;
    const bool bound = object->get("bind", bindValue) == kx::RES_SUCCESS &&
                       bindValue.get(binding) && binding.isValid();
    data::Record bindNode("bindNode");
    kx::ClassDefine::PropertyDefineMap properties;
    if (const kx::ClassDefine* classDefine = object->classDefine()) {
        classDefine->getAllPropertyDefine(properties);
    }
    // The bindings compared afterwards carry all six values of every bindable property, so
    // that giving them back unchanged (an unbound one as empty) is no change.
    kx::Data original;
    if (bound) original.copyFrom(binding, true);
    for (const auto& [name, property] : properties) {
        // A skipped property is not put into bindNode, but a binding already stored for it stays
        // in original and so in working, and the write below keeps it.
        if (property == nullptr ||
            !property->hasAccess(kx::ParameterTable::Property::AccessDataBind)) {
            continue;
        }
        const BindingValues values =
            bound ? BindingValues::ofNode(binding.const_at(name)) : BindingValues();
        values.writeTo(bindNode.push(name));
        kx::Data& node = original.at(name);
        values.writeTo(node.isValid() ? node : original.push(name));
    }
    kx::Data working;
    working.copyFrom(original, true);
    input.setValueByName("bindNode", bindNode);

    // The module is created on first use and kept in moduleFeature_, so the mode chooses the url
    // only then.
    if (!moduleFeature_.isValid()) {
        const wchar_t* url = mode == 2 ? L":lib/pxlt/属性视图/属性绑定/属性绑定.jm"
                                       : L":lib/pxlt/属性视图/属性绑定/属性绑定_pxl.jm";
        moduleFeature_.____attach(createModule(std::wstring(url), this));
    }
    IComponent* module = moduleFeature_.component();
    if (module == nullptr) return false;
    // The input has to be in place before the module is activated and run.
    Feature inputOutput("kiv.common.feature.InputOutput", module);
    if (inputOutput.isValid()) callProcedure(module, "setModuleValue", input);
    callProcedure(module, "activeModule");
    callProcedure(module, "runModule");
    int result = 0;
    if (!pxl::execModuleDialog(module, nullptr, result) || result != 1) return false;

    data::Record output("output");
    getModuleValue(output);
    for (unsigned int i = 0; i < output.count(); ++i) {
        const data::Record& child = output.const_at(i);
        // Properties the output leaves out keep the values copied from original.
        kx::Data& node = working.at(child.keyword());
        BindingValues::ofRecord(child).writeTo(node.isValid() ? node
                                                              : working.push(child.keyword()));
    }
    if (sameTree(working, original)) return false;
    kx::Model& model = view->model();
    kx::Action& action = model.beginAction("修改绑定");
    // The object joins the action while it still holds the old bind value, which set then
    // replaces.
    action.appendModifyObject(object, "bind");
    const bool written =
        object->set("bind", kx::Variable(working), kx::PWR_NORMAL) == kx::RES_SUCCESS;
    // Reached after a failed set as well, so the action begun above is ended either way.
    model.endAction(written);
    // The object's data subscription hears of the new bindings once they are stored.
    auto* subscriber = dynamic_cast<kx::IDataSubscriber*>(object);
    if (!written || subscriber == nullptr) return written;
    for (unsigned int i = 0; i < output.count(); ++i) {
        const data::Record& child = output.const_at(i);
        const BindingValues values = BindingValues::ofRecord(child);
        kx::IDataSource::Field field;
        field.name = values.field;
        field.format = values.format;
        field.minValue = values.min;
        field.maxValue = values.max;
        subscriber->onDataInit(child.keyword(), field);
    }
    return written;
}

void PXLFileImpl::removeObjects(kx::View* view, const std::vector<std::string>& names) {
    std::vector<std::wstring> properties;
    listDefinitions(kPropertyDefinitions, properties);
    for (const std::string& name : names) {
        for (const std::wstring& property : properties) {
            // describeDefinition replaces the keyword "property" by the item's own name, and
            // setDefinition takes the name to store from that keyword. The record is read afresh
            // for each deleted object, so a map cleared for an earlier one no longer matches.
            data::Record description("property");
            const std::string key = toString(property);
            describeDefinition(kPropertyDefinitions, key, description);
            bool isMap = false;
            std::string map;
            if (!description.getValueByName("isMap", isMap) || !isMap ||
                !description.getValueByName("map", map) || !mapNamesObject(map, name)) {
                continue;
            }
            // Only the map is emptied. isMap and access stay in the record, so the property
            // remains a mapped one: deleting tank turns "tank.fill.color" into an empty map.
            description.setValueByName("map", std::string());
            setDefinition(kPropertyDefinitions, key, description);
        }
    }
    scriptDefine_.removeObjectBindings(names);
    notifyChanged(kChangeObjects);
    // The empty selection goes out last, when definitions and script bindings no longer refer to
    // the deleted objects.
    const std::vector<kx::DbObjectReader> none;
    forEachObserver(
        [&](::pxlt::IPXLObserver& observer) { observer.onSelectionChanged(view, none); });
}

}  // namespace kiv::pxlt
