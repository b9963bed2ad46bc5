// Writing the function model into a module definition record.

#include <gtest/gtest.h>

#include "funcmodel_testsupport.h"
#include "kiv/component/featuredefine.h"

namespace {

using namespace fmtest;

std::string recordText(const Record& record) {
    std::string text;
    record.writeToString(text);
    return text;
}

std::string stringAt(const Record& record, const char* name) {
    std::string text;
    record.getValueByName(name, text);
    return text;
}

bool hasKey(const Record& record, const char* name) {
    return record.getValueByName(name).isValid();
}

// A feature with one design property "text", registered once.
const char kDesignedFeature[] = "kiv.guitest.feature.FmDesigned";
void registerDesignedFeature() {
    if (kiv::FeatureDefineRegistry::instance().find(kDesignedFeature) != nullptr) return;
    Record define(kDesignedFeature);
    define.setValueByName("name", kDesignedFeature);
    define.get("design").get("properties").push("property").setValueByName("name", "text");
    define.get("design").get("properties").push("property").setValueByName("name", "color");
    auto feature = std::make_unique<kiv::FeatureDefine>(kDesignedFeature);
    feature->setDefine(define);
    kiv::FeatureDefineRegistry::instance().add(std::move(feature));
}

class FuncModelWrite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setUpStyle(); }

    FuncModelWrite() {
        model.guid = "g-1";
        inner.setKeyword("test.Box");
        addEntry(inner, "signals", "sig", signalOf("T"));
        addEntry(inner, "signalslots", "slot", signalOf("T"));
        addEntry(inner, "plugs", "plug", plugOf("X"));
        addEntry(inner, "plugslots", "many", slotOf("X", false));
        addEntry(inner, "plugslots", "boxes", {{"component", "test.Box"}, {"singleton", false}});
        addEntry(inner, "properties", "Speed", {{"set", "s"}, {"ps", "a b"}});
        addEntry(inner, "services", "run", {{"key", "k"}});
    }

    ds::Component* part(const std::string& name) {
        return addPart(model, name, inner, QRect(40 + 10 * int(model.parts.size()), 10, 0, 0));
    }

    Record& write(Record& module) {
        EXPECT_EQ(model.writeModule(module), kiv::RESULT_OK);
        return module;
    }

    ds::Model model{nullptr, nullptr};
    Record inner;
};

TEST_F(FuncModelWrite, EmptyModelWritesEveryEmptySection) {
    Record expected("module");
    expected.setValueByName("name", std::wstring());
    expected.setValueByName("guid", "g-1");
    Record& define = expected.get("moduledefine");
    for (const char* section :
         {"features", "properties", "services", "plugs", "plugslots", "signals", "signalslots"})
        define.get(section);
    expected.get("content").get("components");
    expected.get("content").get("assembles");
    expected.get("extend").get("designlayouts");
    expected.get("extend").get("groups");
    expected.setValueByName("valid", true);
    Record module("any");
    ASSERT_EQ(model.writeModule(module), kiv::RESULT_OK);
    EXPECT_EQ(recordText(module), recordText(expected));
}

TEST_F(FuncModelWrite, NilRecordIsRefusedAndTheSaveActionKept) {
    model.saveAction.setEnabled(true);
    EXPECT_EQ(model.writeModule(Record::nil()), kiv::RESULT_NONE);
    EXPECT_TRUE(model.saveAction.enabled());
}

TEST_F(FuncModelWrite, SnapshotKeywordKeepsTheSaveAction) {
    model.saveAction.setEnabled(true);
    Record snapshot("do_not_update_action");
    ASSERT_EQ(model.writeModule(snapshot), kiv::RESULT_OK);
    EXPECT_EQ(snapshot.keyword(), "module");
    EXPECT_TRUE(model.saveAction.enabled());
    Record saved("do_not_update");
    model.writeModule(saved);
    EXPECT_FALSE(model.saveAction.enabled());
}

TEST_F(FuncModelWrite, GeneratedGuidStaysOverWrites) {
    model.guid.clear();
    Record first("any");
    Record second("any");
    write(first);
    write(second);
    EXPECT_FALSE(stringAt(first, "guid").empty());
    EXPECT_EQ(recordText(first), recordText(second));
}

TEST_F(FuncModelWrite, PlugConnectorsAreWrittenByOrderThenSequence) {
    ds::Component* slots = part("slots");
    std::vector<ds::Connector*> made;
    for (int order : {2, 10, 1}) {
        ds::Component* plug = part("p" + std::to_string(order));
        made.push_back(model.connect(plug, port(*plug, "plugs", "plug"), slots,
                                     port(*slots, "plugslots", "many")));
        ASSERT_NE(made.back(), nullptr);
        made.back()->order = order;
    }
    auto orders = [this]() {
        Record module("any");
        write(module);
        const Record& assembles =
            module.const_at(std::string("content")).const_at(std::string("assembles"));
        std::vector<int> out;
        for (unsigned i = 0; i < assembles.count(); ++i) {
            int order = -1;
            assembles.const_at(i).getValueByName("order", order);
            out.push_back(order);
        }
        return out;
    };
    EXPECT_EQ(orders(), (std::vector<int>{1, 2, 10}));
    made[1]->sequence = 1;
    EXPECT_EQ(orders(), (std::vector<int>{10, 1, 2}));
    Record module("any");
    write(module);
    const Record& first =
        module.const_at(std::string("content")).const_at(std::string("assembles")).const_at(0u);
    EXPECT_EQ(first.keyword(), "plug");
    int sn = 0;
    EXPECT_TRUE(first.getValueByName("sn", sn));
    EXPECT_EQ(sn, 1);
    EXPECT_EQ(stringAt(first, "from"), "p10");
    EXPECT_EQ(stringAt(first, "plug"), "plug");
    EXPECT_EQ(stringAt(first, "to"), "slots");
    EXPECT_EQ(stringAt(first, "slot"), "many");
}

TEST_F(FuncModelWrite, SignalConnectorsWithSequenceNumbersComeFirstInTheirOrder) {
    ds::Component* target = part("target");
    std::vector<std::string> sources;
    for (int sequence : {3, 0, 1}) {
        const std::string name = "s" + std::to_string(sequence);
        ds::Component* source = part(name);
        const char* slot = sequence == 0 ? "slot" : nullptr;
        ds::Connector* made = slot != nullptr
                                  ? model.connect(source, port(*source, "signals", "sig"), target,
                                                  port(*target, "signalslots", "slot"))
                                  : model.connect(target, port(*target, "plugslots", "many"),
                                                  source, port(*source, "plugs", "plug"));
        ASSERT_NE(made, nullptr) << name;
        made->setSequence(sequence);
    }
    Record module("any");
    write(module);
    const Record& assembles =
        module.const_at(std::string("content")).const_at(std::string("assembles"));
    ASSERT_EQ(assembles.count(), 3u);
    std::vector<std::string> order;
    for (unsigned i = 0; i < assembles.count(); ++i) {
        const Record& entry = assembles.const_at(i);
        order.push_back(entry.keyword() + ":" + stringAt(entry, "from"));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"plug:s1", "plug:s3", "signal:s0"}));
}

TEST_F(FuncModelWrite, SelfPortPlugWritesItsPartButNoPlugName) {
    ds::Component* holder = part("holder");
    ds::Component* box = part("box");
    ASSERT_NE(
        model.connect(holder, port(*holder, "plugslots", "boxes"), box, RecordRef(box->record)),
        nullptr);
    Record module("any");
    write(module);
    const Record& entry =
        module.const_at(std::string("content")).const_at(std::string("assembles")).const_at(0u);
    EXPECT_EQ(stringAt(entry, "from"), "box");
    EXPECT_FALSE(hasKey(entry, "plug"));
    EXPECT_EQ(stringAt(entry, "to"), "holder");
    EXPECT_EQ(stringAt(entry, "slot"), "boxes");
}

TEST_F(FuncModelWrite, SignalConnectorWritesByEachEndsOwnKind) {
    Record moduleDef("kiv.common.feature.Module");
    addEntry(moduleDef, "signals", "started", signalOf("T"));
    model.moduleFeature.buildPorts("feature", "kiv.common.feature.Module", moduleDef);
    ds::Component* target = part("target");
    target->record.at(std::string("signalslots"))
        .at(std::string("slot"))
        .setValueByName("post", true);
    ASSERT_NE(model.connect(target, port(*target, "signalslots", "slot"), &model.moduleFeature,
                            port(model.moduleFeature, "signals", "started")),
              nullptr);
    Record module("any");
    write(module);
    const Record& entry =
        module.const_at(std::string("content")).const_at(std::string("assembles")).const_at(0u);
    EXPECT_EQ(entry.keyword(), "signal");
    EXPECT_FALSE(hasKey(entry, "from")) << "the module's own feature has no part name";
    EXPECT_EQ(stringAt(entry, "plug"), "started");
    EXPECT_EQ(stringAt(entry, "to"), "target");
    EXPECT_EQ(stringAt(entry, "slot"), "slot");
    bool post = false;
    EXPECT_TRUE(entry.getValueByName("post", post));
    EXPECT_TRUE(post);
    EXPECT_EQ(stringAt(entry, "type"), "T");
    EXPECT_FALSE(hasKey(entry, "sn"));
}

TEST_F(FuncModelWrite, InterfaceMembersAreBoundIgnoredOrMakeTheModuleInvalid) {
    Record faceDef("test.Face");
    addEntry(faceDef, "properties", "Speed", {});
    addEntry(faceDef, "services", "run", {{"key", "k"}});
    addEntry(faceDef, "signals", "fsig", signalOf("T"));
    addEntry(faceDef, "signals", "idle", signalOf("T"));
    ds::Feature* face = addInterface(model, "test.Face", faceDef);
    ds::Component* inside = part("inside");
    ASSERT_NE(model.connect(face, port(*face, "signals", "fsig"), inside,
                            port(*inside, "signals", "sig")),
              nullptr);
    face->bindService(port(*face, "services", "run"), ds::Binding{});
    Record module("any");
    write(module);
    const Record& define = module.const_at(std::string("moduledefine"));
    bool valid = true;
    module.getValueByName("valid", valid);
    EXPECT_FALSE(valid) << "Speed is unbound and idle unconnected";
    const Record& property = define.const_at(std::string("properties")).const_at(0u);
    EXPECT_EQ(stringAt(property, "name"), "Speed");
    EXPECT_EQ(property.propertyCount(), 1u);
    const Record& service = define.const_at(std::string("services")).const_at(0u);
    bool ignored = false;
    service.getValueByName("ignored", ignored);
    EXPECT_TRUE(ignored);
    EXPECT_EQ(stringAt(service, "key"), "k");
    const Record& signalList = define.const_at(std::string("signals"));
    ASSERT_EQ(signalList.count(), 2u);
    EXPECT_EQ(stringAt(signalList.const_at(0u), "componentid"), "inside");
    EXPECT_EQ(stringAt(signalList.const_at(0u), "reference"), "sig");
    EXPECT_EQ(stringAt(signalList.const_at(1u), "name"), "idle");
    EXPECT_EQ(signalList.const_at(1u).propertyCount(), 1u);

    face->bindProperty(
        port(*face, "properties", "Speed"),
        ds::Binding{RecordRef(inside->record), port(*inside, "properties", "Speed")});
    ds::Component* other = part("other");
    ASSERT_NE(
        model.connect(face, port(*face, "signals", "idle"), other, port(*other, "signals", "sig")),
        nullptr);
    write(module);
    module.getValueByName("valid", valid);
    EXPECT_TRUE(valid) << "an ignored service keeps the module valid";
    const Record& bound = module.const_at(std::string("moduledefine"))
                              .const_at(std::string("properties"))
                              .const_at(0u);
    EXPECT_EQ(stringAt(bound, "componentid"), "inside");
    EXPECT_EQ(stringAt(bound, "reference"), "Speed");
}

TEST_F(FuncModelWrite, TwoFeaturesSharingAPropertyNameWriteOneEntry) {
    Record faceDef("test.Face");
    addEntry(faceDef, "properties", "Speed", {});
    ds::Feature* first = addInterface(model, "test.Face", faceDef);
    ds::Feature* second = addInterface(model, "test.Face2", faceDef);
    ds::Component* a = part("a");
    ds::Component* b = part("b");
    second->bindProperty(port(*second, "properties", "Speed"),
                         ds::Binding{RecordRef(b->record), port(*b, "properties", "Speed")});
    first->bindProperty(port(*first, "properties", "Speed"),
                        ds::Binding{RecordRef(a->record), port(*a, "properties", "Speed")});
    Record module("any");
    write(module);
    const Record& list =
        module.const_at(std::string("moduledefine")).const_at(std::string("properties"));
    ASSERT_EQ(list.count(), 1u);
    EXPECT_EQ(stringAt(list.const_at(0u), "componentid"), "a") << "the first feature's binding";
    const Record& features =
        module.const_at(std::string("moduledefine")).const_at(std::string("features"));
    ASSERT_EQ(features.count(), 2u);
    EXPECT_EQ(stringAt(features.const_at(1u), "name"), "test.Face2");
}

TEST_F(FuncModelWrite, ComponentsCarryDesignPropertiesLayoutsAndGroups) {
    ds::Component* pump = part("pump");
    pump->isExternal = true;
    pump->expanded = true;
    Record& entry = model.registry.push("pump");
    Record design("design");
    design.get("properties").push("Speed").setValueByName("value", 3);
    entry.setValueByName("design", RecordRef(design));
    pump->entry = entry;
    auto* group = new ds::PartGroup(0, &model, QPoint(50, 40), "g", L"泵");
    group->moduleId = "m:pumps";
    model.groups["g"] = group;
    group->addMember(pump);
    Record module("any");
    write(module);
    const Record& pumpEntry = module.const_at(std::string("content"))
                                  .const_at(std::string("components"))
                                  .const_at(std::string("pump"));
    EXPECT_EQ(stringAt(pumpEntry, "component"), "test.Box");
    EXPECT_EQ(stringAt(pumpEntry, "module"), "m:pumps");
    EXPECT_TRUE(hasKey(pumpEntry, "fromslot"));
    const Record& properties = pumpEntry.const_at(std::string("properties"));
    EXPECT_EQ(stringAt(properties, "id"), "pump");
    EXPECT_EQ(stringAt(properties.const_at(std::string("Speed")), "____order"), "a,b");
    const Record& layout =
        module.const_at(std::string("extend")).const_at(std::string("designlayouts")).const_at(0u);
    EXPECT_EQ(stringAt(layout, "path"), "pump");
    bool expand = false;
    EXPECT_TRUE(layout.getValueByName("expand", expand));
    const Record& groupEntry =
        module.const_at(std::string("extend")).const_at(std::string("groups")).const_at(0u);
    EXPECT_EQ(stringAt(groupEntry, "id"), "m:pumps");
    EXPECT_EQ(stringAt(groupEntry.const_at(std::string("part")), "path"), "pump");
}

TEST_F(FuncModelWrite, PartNamedLikeTheSceneStaysAComponent) {
    part("sceneryPump");
    Record module("any");
    write(module);
    const Record& components =
        module.const_at(std::string("content")).const_at(std::string("components"));
    EXPECT_TRUE(components.const_at(std::string("sceneryPump")).isValid());
    EXPECT_FALSE(ds::isSceneName("sceneryPump"));
    EXPECT_FALSE(ds::isSceneName("scen"));
    EXPECT_TRUE(ds::isSceneName("scene"));
    EXPECT_TRUE(ds::isSceneName("scene.panel"));
}

class FuncModelWriteScene : public FuncModelWrite {
protected:
    FuncModelWriteScene() : view("kiv.gui.UiView") {
        registerDesignedFeature();
        auto* root = new ds::Component(&model, QRect(40, 40, 0, 0), "kiv.gui.UiView", "scene");
        root->isScenePart = true;
        model.parts["scene"] = root;
        double_ = std::make_shared<SceneViewDouble>(view.get());
        double_->nodes = {{"scene.panel", ds::PartType{"", "", "kiv.gui.NoSuchPart"}},
                          {"scene.panel.label", ds::PartType{"", kDesignedFeature, ""}}};
        Record& label = double_->nodeProperties.push("scene.panel.label");
        label.push("text").setValueByName("value", "hi");
        double_->tabOrder = {"label"};
        model.uiView = double_;
    }

    guitest::Made view;
    std::shared_ptr<SceneViewDouble> double_;
};

TEST_F(FuncModelWriteScene, SceneComesFromTheLiveView) {
    Record module("any");
    write(module);
    const Record& scene = module.const_at(std::string("content"))
                              .const_at(std::string("components"))
                              .const_at(std::string("scene"));
    EXPECT_EQ(stringAt(scene, "component"), "kiv.gui.UiView");
    EXPECT_EQ(stringAt(scene.const_at(std::string("properties")), "id"), "scene");
    const Record& panel = scene.const_at(std::string("panel"));
    EXPECT_EQ(stringAt(panel, "component"), "kiv.gui.NoSuchPart");
    EXPECT_EQ(stringAt(panel.const_at(std::string("properties")), "id"), "panel");
    const Record& label = panel.const_at(std::string("label"));
    EXPECT_EQ(stringAt(label, "feature"), kDesignedFeature);
    const Record& labelProperties = label.const_at(std::string("properties"));
    EXPECT_EQ(stringAt(labelProperties.const_at(std::string("text")), "value"), "hi");
    EXPECT_FALSE(labelProperties.const_at(std::string("color")).isValid()) << "the view has none";
    EXPECT_TRUE(module.const_at(std::string("extend"))
                    .const_at(std::string("taborder"))
                    .const_at(std::string("label"))
                    .isValid());
    EXPECT_FALSE(
        module.const_at(std::string("extend")).const_at(std::string("designlayouts")).count() == 0);
}

TEST_F(FuncModelWriteScene, ReleasedViewLeavesTheSceneWithItsClassOnly) {
    double_->released = true;
    Record module("any");
    write(module);
    const Record& scene = module.const_at(std::string("content"))
                              .const_at(std::string("components"))
                              .const_at(std::string("scene"));
    EXPECT_EQ(stringAt(scene, "component"), "kiv.gui.UiView");
    EXPECT_EQ(scene.count(), 0u);
    EXPECT_TRUE(double_->calls.empty());
    EXPECT_FALSE(
        module.const_at(std::string("extend")).const_at(std::string("taborder")).isValid());
}

}  // namespace
