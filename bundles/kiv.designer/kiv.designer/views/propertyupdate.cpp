#include "kiv.designer/views/propertyupdate.h"

#include <set>

#include "kiv.designer/views/editordesign.h"
#include "kiv.gui/design/idesignwidgets.h"
#include "kiv.gui/propertykeys.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/component/featuredefine.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/order.h"

namespace kiv::designer {

namespace {

// Gives the update's property `name` the content of `value`, which is left empty.
void moveInto(data::Record& update, const std::string& name, data::Record& value) {
    update.setValueByName(name, data::Record());
    static_cast<data::Record&>(update.getValueByName(name)).swap(value);
}

// The update record; the defines and values go in without a copy.
void updateRecord(const std::string& path, const data::Record& designDefines,
                  data::Record& propertyDefines, data::Record& values, data::Record& update) {
    update.clear();
    update.setKeyword(kUpdateDataKeyword);
    update.setValueByName("nodePath", path);
    update.setValueByName("objectName", objectNameOfPath(path));
    update.setValueByName("designDefines", designDefines);
    moveInto(update, "propertyDefines", propertyDefines);
    moveInto(update, "propertyValue", values);
}

}  // namespace

const data::Record& classDefinitionOf(const gui::ItemInfo& item) {
    if (!item.classId.empty()) {
        const MetaObject* meta = getMetaObject(item.classId);
        return meta != nullptr ? meta->define() : data::Record::nil();
    }
    if (!item.featureId.empty()) {
        const FeatureDefine* feature = findFeatureDefine(item.featureId, true);
        return feature != nullptr ? feature->define() : data::Record::nil();
    }
    const MetaObject* meta = getMetaObject(item.className);
    return meta != nullptr ? meta->define() : data::Record::nil();
}

void clearingUpdate(data::Record& out) {
    data::Record defines;
    data::Record values;
    updateRecord(std::string(), data::Record(), defines, values, out);
}

void renameUpdate(const std::string& newPath, data::Record& out) {
    out.clear();
    out.setKeyword(kUpdateKeywordKeyword);
    out.setValueByName("newPath", newPath);
    out.setValueByName("objectName", objectNameOfPath(newPath));
}

void selectionUpdate(gui::IDesignWidget& design, data::Record& out) {
    std::string path;
    gui::ItemInfo item;
    if (design.currentSelection(path, item) != RESULT_OK) return clearingUpdate(out);
    const data::Record& definition = classDefinitionOf(item);
    if (!definition.isValid()) return clearingUpdate(out);
    definitionUpdate(design, path, definition, out);
}

namespace {

// The keys read and written once a design property.
const std::string kName = "name";
const std::string kAccess = "access";
const std::string kEditor = "editor";
const std::string kRender = "render";
// Room in a shown value for the design's values (one or two for most), its order, the editor
// and the render.
constexpr unsigned kShownRoom = 5;

// What a design property entry gives, read in one walk over its values: a shown row needs its
// name and access; its editor and render, when there, are copied to the row.
struct DesignEntry {
    std::string name;
    bool named = false;
    bool accessed = false;
    const data::Variant* editor = nullptr;
    const data::Variant* render = nullptr;
};

DesignEntry readEntry(const data::Record& entry) {
    DesignEntry read;
    for (auto it = entry.const_property_begin(); !it.atEnd(); ++it) {
        const std::string& key = it.name();
        if (key == kName) {
            read.named = it.value().get(read.name);
        } else if (key == kAccess) {
            std::string access;
            read.accessed = it.value().get(access);
        } else if (key == kEditor) {
            read.editor = &it.value();
        } else if (key == kRender) {
            read.render = &it.value();
        }
    }
    return read;
}

// The entry's text as the shown value's `to`, a wide text; copied as it is when stored wide
// already.
void copyText(const data::Variant* text, data::Record& shown, const std::string& to) {
    if (text == nullptr) return;
    if (text->type() == type::TYPE_WSTR) {
        shown.setValueByName(to, *text);
        return;
    }
    std::wstring wide;
    if (text->isValid() && text->get(wide)) shown.setValueByName(to, wide);
}

// For a class that names no design properties: every property it can both read and write,
// as the function model's module writer takes them.
void readWriteProperties(const data::Record& properties, data::Record& out) {
    for (unsigned i = 0; properties.isValid() && i < properties.count(); ++i) {
        const data::Record& property = properties.const_at(i);
        if (!property.getValueByName("get").isValid() || !property.getValueByName("set").isValid())
            continue;
        data::Record& entry = out.push("property");
        entry.setValueByName("name", property.keyword());
        entry.setValueByName("access", std::string("rw"));
    }
}

bool isShownKey(const std::string& name) {
    return name.rfind("____", 0) == 0;
}

}  // namespace

// The runtime's classes declare their values' keys only in process, so their defines name no
// parts.
void namePartsByValue(data::Record& define, const data::Record& shown) {
    std::string parts;
    if (!shown.isValid() || (define.getValueByName("ps", parts) && !parts.empty())) return;
    const auto add = [&parts](const std::string& name) {
        if (name.empty() || isShownKey(name)) return;
        if (!parts.empty()) parts += ' ';
        parts += name;
    };
    std::string declared;
    const Order order = shown.getValueByName(gui::kOrderKey, declared) ? Order(declared) : Order();
    for (int i = 0; i < order.count(); ++i) add(order.getItem(i, std::string()));
    if (parts.empty()) {
        for (auto it = shown.const_property_begin(); !it.atEnd(); ++it) add(it.name());
    }
    if (!parts.empty()) define.setValueByName("ps", parts);
}

void dropShownKeys(data::Record& value) {
    value.removeProperty(kShownEditorKey);
    value.removeProperty(kShownRenderKey);
}

void definitionUpdate(gui::IDesignWidget& design, const std::string& path,
                      const data::Record& definition, data::Record& out) {
    const data::Record& properties = definition.const_at(std::string("properties"));
    const data::Record& named = definition.const_atPath("design/properties");
    data::Record fallback("properties");
    if (!named.isValid()) readWriteProperties(properties, fallback);
    const data::Record& designProperties = named.isValid() ? named : fallback;
    data::Record values("propertyValue");
    std::set<std::string> names;
    for (unsigned i = 0; designProperties.isValid() && i < designProperties.count(); ++i) {
        DesignEntry entry = readEntry(designProperties.const_at(i));
        if (!entry.named || !entry.accessed) continue;
        // The design fills the shown value in place: a refused read leaves no row.
        data::Record& shown = values.push(entry.name);
        shown.reserveProperties(kShownRoom);
        names.insert(std::move(entry.name));
        bool editable = false;
        if (design.getItemProperty(path, shown, editable) != RESULT_OK) {
            values.pop();
            continue;
        }
        copyText(entry.editor, shown, kShownEditorKey);
        copyText(entry.render, shown, kShownRenderKey);
    }
    data::Record defines("properties");
    for (unsigned i = 0; properties.isValid() && i < properties.count(); ++i) {
        const data::Record& property = properties.const_at(i);
        if (names.count(property.keyword()) == 0) continue;
        namePartsByValue(defines.push(property), values.const_at(property.keyword()));
    }
    updateRecord(path, designProperties, defines, values, out);
}

}  // namespace kiv::designer
