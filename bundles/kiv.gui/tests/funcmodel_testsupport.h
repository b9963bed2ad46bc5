/*
 * Supplies the building blocks from which function-model tests assemble a model and observe what
 * it does. Definition records are filled with port entries, turned into parts or interface
 * features, and entered directly into the model's containers; ports are then looked up in the
 * part's record to be connected. The view double stands at the other end: tests fill its public
 * tables and flags beforehand and afterwards read the call log it has written.
 */
#pragma once
// What the function-model tests share: a model without canvas or owner, parts with ports from
// definition records written in the test, a module of a button wired to a spy, and a UI view
// double that notes what it is asked.

#include <gtest/gtest.h>

#include <QRect>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/funcmodel/model.h"
#include "kiv.gui/funcmodel/modelstyle.h"
#include "kiv.gui/platform/fonts.h"
#include "kiv/data/variant.h"

namespace fmtest {

using kiv::data::Record;
using kiv::data::RecordRef;
using kiv::data::Variant;
using Values = std::vector<std::pair<const char*, Variant>>;

// The Qt application, the font substitutions and the model fonts, once.
inline void setUpStyle() {
    // A static in an inline function is one object for the whole program, so the set-up is done
    // once even when several test sources include this header. The application comes first because
    // Qt fonts need one.
    static bool done = false;
    if (done) return;
    guitest::application();
    kiv::gui::platform::installFontSubstitutions();
    ds::modelStyle().setUpFonts();
    done = true;
}

// Appends a port entry to a section of a definition record.
inline Record& addEntry(Record& definition, const char* section, const char* name,
                        const Values& values) {
    // The entry is returned by reference, so a test can go on adding values to it inside the
    // definition.
    Record& entry = definition.get(section).push(name);
    for (const auto& value : values) entry.setValueByName(value.first, value.second);
    return entry;
}

inline Values signalOf(const char* type) {
    return {{"signaltype", type}, {"key", "k"}};
}
inline Values plugOf(const char* type) {
    return {{"component", type}};
}
inline Values slotOf(const char* type, bool singleton) {
    return {{"component", type}, {"singleton", singleton}};
}

// A component part named `name` with the definition's ports, entered into the model's parts.
inline ds::Component* addPart(ds::Model& model, const std::string& name, const Record& definition,
                              const QRect& rect = QRect(30, 10, 0, 0)) {
    // The part is constructed here instead of through the model's addComponent, so its ports come
    // from the given record alone. The record's keyword becomes the component id, so a definition
    // needs one.
    auto* part = new ds::Component(&model, rect, "kiv.gui.NoSuchPart", name);
    part->componentId = definition.keyword();
    part->buildPorts("component", definition.keyword(), definition);
    model.parts[name] = part;
    return part;
}

// An interface feature with the definition's ports.
inline ds::Feature* addInterface(ds::Model& model, const std::string& id,
                                 const Record& definition) {
    auto* feature =
        new ds::Feature(&model, QRect(), "kiv.gui.NoSuchFeature", std::string(), id, true);
    feature->featureId = id;
    feature->buildPorts("feature", id, definition);
    // The feature is entered in both the list and the id map; the two have to agree, or a walk and
    // a lookup would see different interfaces.
    model.interfaceFeatures.push_back(feature);
    model.interfaceFeaturesById[id] = feature;
    return feature;
}

inline RecordRef port(const ds::Part& part, const char* section, const char* name) {
    return RecordRef(part.record.const_at(std::string(section)).const_at(std::string(name)));
}

// Writes the model's module, made of a button whose click reaches a spy, into `module`.
inline void writeButtonToSpy(ds::Model& model, Record& module) {
    // ASSERT macros need a void function and leave only this one when they fail. A caller that
    // depends on the module must check for a fatal failure itself.
    ds::Component* button = model.addComponent(QRect(8, 8, 0, 0), "kiv.gui.Button", "button");
    ds::Component* spy = model.addComponent(QRect(8, 8, 0, 0), "kiv.guitest.Spy", "spy");
    ASSERT_TRUE(button && spy);
    // The signal is picked by position and the slot by name, so reordering the button's signals
    // would connect a different one.
    const RecordRef clicked(button->record.const_at(std::string("signals")).const_at(1u));
    ASSERT_NE(model.connect(button, clicked, spy, port(*spy, "signalslots", "heard3")), nullptr);
    ASSERT_EQ(model.writeModule(module), kiv::RESULT_OK);
}

// The UI view double: answers from its tables and notes the calls.
class SceneViewDouble : public ds::SceneView {
public:
    explicit SceneViewDouble(kiv::IComponent* view) : view_(view) {}
    ~SceneViewDouble() override {
        // Only views accepted by adoptComponent are held and released here. A refused view stays
        // with its caller, and view_ is merely borrowed.
        for (kiv::IComponent* adopted : adopted_) adopted->release();
    }

    // Setting the flag lets a test play a view whose component has gone while the double itself
    // lives on.
    kiv::IComponent* component() const override { return released ? nullptr : view_; }
    kiv::RESULT itemInfo(const std::string& path, ds::PartType& out) override {
        calls.push_back("itemInfo " + path);
        for (const auto& node : nodes) {
            if (node.first != path) continue;
            out.className = node.second.className;
            out.classId = node.second.classId;
            // An entry without a feature id leaves the caller's value in place. For an unknown
            // path, nothing in the output is touched.
            if (!node.second.featureId.empty()) out.featureId = node.second.featureId;
            return kiv::RESULT_OK;
        }
        return kiv::RESULT_NONE;
    }
    kiv::RESULT getItemProperty(const std::string& path, Record& property, bool& has) override {
        // The incoming record's keyword names the wanted property, and the same record receives
        // the values. An unknown path answers RESULT_NONE and leaves the flag alone; a known path
        // lacking the property answers RESULT_OK with the flag false.
        const Record& node = nodeProperties.const_at(path);
        const Record& value = node.const_at(property.keyword());
        if (!node.isValid()) return kiv::RESULT_NONE;
        has = value.isValid();
        if (has) property.copyFrom(value, false);
        return kiv::RESULT_OK;
    }
    kiv::RESULT allPaths(std::vector<std::string>& paths) override {
        calls.push_back("allPaths");
        if (!hasLayer) return kiv::RESULT_NONE;
        // The root path leads, followed by the nodes in the order the test listed them.
        paths.push_back("scene");
        for (const auto& node : nodes) paths.push_back(node.first);
        return kiv::RESULT_OK;
    }
    kiv::RESULT addComponent(const std::string& path, const ds::PartType& type,
                             const Record& properties, int index,
                             kiv::IComponent*& created) override {
        // Nothing is made: the caller gets RESULT_OK together with a null component and has to
        // cope with that.
        created = nullptr;
        std::string id;
        properties.getValueByName("id", id);
        // Path "scene", no feature id, class "kiv.gui.Button", id "ok" and index -1 are noted as
        // "addComponent scene |kiv.gui.Button ok -1". The bar stays even when one side is missing.
        calls.push_back("addComponent " + path + " " + type.featureId + "|" + type.classId + " " +
                        id + " " + std::to_string(index));
        return kiv::RESULT_OK;
    }
    kiv::RESULT adoptComponent(const std::string& path, kiv::IComponent* view, const Record&,
                               int index) override {
        calls.push_back("adoptComponent " + path + " " + std::to_string(index));
        // Noted before the decision, so a test can also see which view was refused.
        lastOffered = view;
        if (!acceptViews) return kiv::RESULT_NONE;
        adopted_.push_back(view);
        return kiv::RESULT_OK;
    }
    kiv::RESULT writeTabOrder(Record& extend) override {
        calls.push_back("writeTabOrder");
        // Without names no "taborder" child is written at all, which differs from writing one that
        // has no entries.
        if (!tabOrder.empty()) {
            Record& order = extend.push("taborder");
            for (const auto& name : tabOrder) order.push(name);
        }
        return kiv::RESULT_OK;
    }
    kiv::RESULT setMode(int mode) override {
        calls.push_back("setMode " + std::to_string(mode));
        return kiv::RESULT_OK;
    }
    kiv::RESULT designSize(QSize& size) override {
        size = QSize(640, 480);
        return kiv::RESULT_OK;
    }
    kiv::RESULT removeNode(const std::string& path) override {
        calls.push_back("removeNode " + path);
        return kiv::RESULT_OK;
    }
    kiv::RESULT applyExtend(const Record& extend) override {
        calls.push_back("applyExtend " + std::to_string(extend.count()));
        return kiv::RESULT_OK;
    }
    kiv::RESULT setModifiedState(bool modified) override {
        calls.push_back(std::string("setModifiedState ") + (modified ? "1" : "0"));
        return kiv::RESULT_OK;
    }

    bool released = false;
    bool hasLayer = true;
    bool acceptViews = true;
    // A vector keeps the test's order, which allPaths reports; if a path is listed twice, itemInfo
    // answers from the first.
    std::vector<std::pair<std::string, ds::PartType>> nodes;
    Record nodeProperties;  // child per path, holding property records
    std::vector<std::string> tabOrder;
    std::vector<std::string> calls;
    kiv::IComponent* lastOffered = nullptr;

private:
    kiv::IComponent* view_;
    std::vector<kiv::IComponent*> adopted_;
};

}  // namespace fmtest
