// Which ports of the function model may be joined, interface bindings and the plug order of a
// plug slot.

#include <gtest/gtest.h>

#include "funcmodel_testsupport.h"
#include "kiv.gui/funcmodel/portkind.h"

namespace {

using namespace fmtest;

void innerDefinition(Record& definition) {
    definition.setKeyword("test.Box");
    addEntry(definition, "signals", "sig", signalOf("T"));
    addEntry(definition, "signals", "sigU", signalOf("U"));
    addEntry(definition, "signals", "resp",
             {{"signaltype", "T"}, {"key", "k"}, {"response", true}});
    addEntry(definition, "signalslots", "slot", signalOf("T"));
    addEntry(definition, "signalslots", "slotU", signalOf("U"));
    addEntry(definition, "notifyslots", "note", {{"notifytype", "T"}, {"key", "k"}});
    addEntry(definition, "plugs", "plug", plugOf("X"));
    addEntry(definition, "plugs", "plugY", plugOf("Y"));
    addEntry(definition, "plugslots", "one", slotOf("X", true));
    addEntry(definition, "plugslots", "many", slotOf("X", false));
    addEntry(definition, "plugslots", "unflagged", slotOf("X", true));
    addEntry(definition, "properties", "prop", {{"get", "g"}});
    addEntry(definition, "services", "svc", {{"key", "k"}});
}

void faceDefinition(Record& definition) {
    definition.setKeyword("test.Face");
    addEntry(definition, "signals", "fsig", signalOf("T"));
    addEntry(definition, "signalslots", "fslot", signalOf("T"));
    addEntry(definition, "plugs", "fplug", plugOf("X"));
    addEntry(definition, "plugslots", "fone", slotOf("X", true));
    addEntry(definition, "plugslots", "fmany", slotOf("X", false));
}

class FuncModelConnect : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setUpStyle(); }

    FuncModelConnect() {
        Record inner;
        innerDefinition(inner);
        addPart(model, "src", inner, QRect(40, 10, 0, 0));
        addPart(model, "dst", inner, QRect(80, 10, 0, 0));
        addPart(model, "ext", inner, QRect(120, 10, 0, 0))->isExternal = true;
        Record face;
        faceDefinition(face);
        addInterface(model, "test.Face", face);
        addInterface(model, "test.Face2", face);
        for (const char* name : {"src", "dst", "ext"})
            model.parts[name]
                ->record.at(std::string("plugslots"))
                .at(std::string("unflagged"))
                .removeProperty("singleton");
    }

    // "part.section.port", or "part.self"; parts "face" and "face2" are the interface features.
    std::pair<ds::Part*, RecordRef> resolve(const std::string& spec) {
        const size_t dot = spec.find('.');
        const std::string partName = spec.substr(0, dot);
        ds::Part* part = partName == "face"    ? model.interfaceFeaturesById["test.Face"]
                         : partName == "face2" ? model.interfaceFeaturesById["test.Face2"]
                                               : model.findPart(partName);
        const std::string rest = spec.substr(dot + 1);
        if (rest == "self") return {part, RecordRef(part->record)};
        const size_t second = rest.find('.');
        return {part, port(*part, rest.substr(0, second).c_str(), rest.substr(second + 1).c_str())};
    }

    ds::Connector* connect(const std::string& from, const std::string& to) {
        auto a = resolve(from);
        auto b = resolve(to);
        return model.connect(a.first, a.second, b.first, b.second);
    }

    // Every connector record listed at a port names a connector of the model.
    void expectAnchorsListLiveConnectors(const char* label) {
        std::vector<ds::Part*> all(model.interfaceFeatures.begin(), model.interfaceFeatures.end());
        for (auto& entry : model.parts) all.push_back(entry.second);
        for (ds::Part* part : all) {
            for (const auto& anchor : part->anchors.entries()) {
                for (const RecordRef& ref : anchor.value.connectors) {
                    const ds::Connector* listed = model.connectorOf(ref.record());
                    EXPECT_NE(listed, nullptr)
                        << label << ": " << part->name() << "." << anchor.port->keyword();
                    EXPECT_TRUE(listed == nullptr || listed->isComplete()) << label;
                }
            }
        }
    }

    ds::Model model{nullptr, nullptr};
};

struct RuleCase {
    const char* label;
    std::vector<std::pair<const char*, const char*>> before;
    const char* from;
    const char* to;
    bool joins;
};

class FuncModelRules : public FuncModelConnect, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(FuncModelRules, JoinsOnlyFittingPorts) {
    const RuleCase& c = GetParam();
    for (const auto& earlier : c.before)
        ASSERT_NE(connect(earlier.first, earlier.second), nullptr) << c.label << ": setup";
    const size_t count = model.connectors.size();
    ds::Connector* made = connect(c.from, c.to);
    EXPECT_EQ(made != nullptr, c.joins) << c.label;
    EXPECT_EQ(model.connectors.size(), count + (c.joins ? 1 : 0)) << c.label;
    expectAnchorsListLiveConnectors(c.label);
}

INSTANTIATE_TEST_SUITE_P(
    Matrix, FuncModelRules,
    ::testing::Values(
        RuleCase{"signal to slot of its type", {}, "src.signals.sig", "dst.signalslots.slot", true},
        RuleCase{"slot to signal", {}, "src.signalslots.slot", "dst.signals.sig", true},
        RuleCase{"signal to slot of another type",
                 {},
                 "src.signals.sig",
                 "dst.signalslots.slotU",
                 false},
        RuleCase{"slot to slot", {}, "src.signalslots.slot", "dst.signalslots.slot", false},
        RuleCase{"signal to signal", {}, "src.signals.sig", "dst.signals.sig", false},
        RuleCase{"plug to plug slot", {}, "src.plugs.plug", "dst.plugslots.one", true},
        RuleCase{"plug slot to plug", {}, "src.plugslots.one", "dst.plugs.plug", true},
        RuleCase{"self port to plug slot", {}, "src.self", "dst.plugslots.many", false},
        RuleCase{"plug of an unrelated class", {}, "src.plugs.plugY", "dst.plugslots.one", false},
        RuleCase{"plug to plug", {}, "src.plugs.plug", "dst.plugs.plug", false},
        RuleCase{"signal to plug slot", {}, "src.signals.sig", "dst.plugslots.one", false},
        RuleCase{"notify slot", {}, "src.notifyslots.note", "dst.signals.sig", false},
        RuleCase{"to a notify slot", {}, "src.signals.sig", "dst.notifyslots.note", false},
        RuleCase{"property", {}, "src.properties.prop", "dst.properties.prop", false},
        RuleCase{"service", {}, "src.services.svc", "dst.services.svc", false},
        RuleCase{"response signal, first connector",
                 {},
                 "src.signals.resp",
                 "dst.signalslots.slot",
                 true},
        RuleCase{"response signal cannot start a second",
                 {{"src.signals.resp", "dst.signalslots.slot"}},
                 "src.signals.resp",
                 "ext.signalslots.slot",
                 false},
        RuleCase{"response signal cannot be a second far end",
                 {{"src.signals.resp", "dst.signalslots.slot"}},
                 "ext.signalslots.slot",
                 "src.signals.resp",
                 false},
        RuleCase{"singleton slot refuses a second plug",
                 {{"src.plugs.plug", "dst.plugslots.one"}},
                 "ext.plugs.plug",
                 "dst.plugslots.one",
                 false},
        RuleCase{"slot without singleton refuses a second plug",
                 {{"src.plugs.plug", "dst.plugslots.unflagged"}},
                 "ext.plugs.plug",
                 "dst.plugslots.unflagged",
                 false},
        RuleCase{"multiple slot takes a second plug",
                 {{"src.plugs.plug", "dst.plugslots.many"}},
                 "ext.plugs.plug",
                 "dst.plugslots.many",
                 true},
        RuleCase{"starting from a full singleton slot",
                 {{"src.plugs.plug", "dst.plugslots.one"}},
                 "dst.plugslots.one",
                 "ext.plugs.plug",
                 true},
        RuleCase{"interface signal onto an inner signal",
                 {},
                 "face.signals.fsig",
                 "dst.signals.sig",
                 true},
        RuleCase{"inner signal onto the interface signal",
                 {},
                 "dst.signals.sig",
                 "face.signals.fsig",
                 true},
        RuleCase{"interface signal onto an inner slot",
                 {},
                 "face.signals.fsig",
                 "dst.signalslots.slot",
                 false},
        RuleCase{"interface signal onto an external part's slot",
                 {},
                 "face.signals.fsig",
                 "ext.signalslots.slot",
                 true},
        RuleCase{
            "interface plug onto an inner plug", {}, "face.plugs.fplug", "dst.plugs.plug", true},
        RuleCase{"interface slot of matching singleton",
                 {},
                 "dst.plugslots.one",
                 "face.plugslots.fone",
                 true},
        RuleCase{"interface slot of other singleton",
                 {},
                 "dst.plugslots.one",
                 "face.plugslots.fmany",
                 false},
        RuleCase{"two interface features", {}, "face.signals.fsig", "face2.signals.fsig", false},
        RuleCase{"interface port as a second far end",
                 {{"dst.signals.sig", "face.signals.fsig"}},
                 "ext.signals.sig",
                 "face.signals.fsig",
                 false},
        RuleCase{"interface port starts a second",
                 {{"dst.signals.sig", "face.signals.fsig"}},
                 "face.signals.fsig",
                 "ext.signals.sig",
                 true},
        RuleCase{"the same two ports again",
                 {{"src.signals.sig", "dst.signalslots.slot"}},
                 "src.signals.sig",
                 "dst.signalslots.slot",
                 false},
        RuleCase{"the same two ports reversed",
                 {{"src.signals.sig", "dst.signalslots.slot"}},
                 "dst.signalslots.slot",
                 "src.signals.sig",
                 false}));

TEST_F(FuncModelConnect, AConnectorIsListedAtBothPortsAndLeavesThemWhenDeleted) {
    ds::Connector* made = connect("src.signals.sig", "dst.signalslots.slot");
    ASSERT_NE(made, nullptr);
    auto a = resolve("src.signals.sig");
    auto b = resolve("dst.signalslots.slot");
    EXPECT_EQ(a.first->anchorOf(a.second.record())->connectors.size(), 1u);
    EXPECT_EQ(b.first->anchorOf(b.second.record())->connectors.size(), 1u);
    EXPECT_EQ(made->isInterface, 0);
    EXPECT_EQ(made->type, "T");
    EXPECT_EQ(model.connectorOf(made->record), made);
    model.connectors.clear();
    delete made;
    EXPECT_TRUE(a.first->anchorOf(a.second.record())->connectors.empty());
    EXPECT_TRUE(b.first->anchorOf(b.second.record())->connectors.empty());
}

TEST_F(FuncModelConnect, ConnectorsOfADeletedPartAreDroppedWithoutTouchingIt) {
    ASSERT_NE(connect("src.signals.sig", "dst.signalslots.slot"), nullptr);
    ASSERT_NE(connect("ext.signals.sig", "dst.signalslots.slot"), nullptr);
    ds::Connector* kept = connect("ext.plugs.plug", "dst.plugslots.many");
    ASSERT_NE(kept, nullptr);
    delete model.parts["src"];
    model.parts.erase("src");
    model.dropIncompleteConnectors();
    ASSERT_EQ(model.connectors.size(), 2u);
    EXPECT_EQ(model.connectors.back(), kept);
    auto slot = resolve("dst.signalslots.slot");
    EXPECT_EQ(slot.first->anchorOf(slot.second.record())->connectors.size(), 1u);
    expectAnchorsListLiveConnectors("after the drop");
}

TEST_F(FuncModelConnect, RunLaterIsReadFromTheSlotWhicheverEndItIs) {
    auto slot = resolve("dst.signalslots.slot");
    slot.second->setValueByName("post", true);
    ds::Connector* made = connect("dst.signalslots.slot", "src.signals.sig");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->runLater);
    EXPECT_TRUE(made->setRunLater(false));
    bool post = true;
    slot.second->getValueByName("post", post);
    EXPECT_FALSE(post);
    ds::Connector* face = connect("face.signals.fsig", "ext.signals.sig");
    ASSERT_NE(face, nullptr);
    EXPECT_FALSE(face->setRunLater(true)) << "interface connectors carry no run-later choice";
}

TEST_F(FuncModelConnect, HoveredConnectorResolvesOnlyThroughTheTable) {
    ds::Connector* made = connect("src.signals.sig", "dst.signalslots.slot");
    model.hoveredConnectorRecord = made->record;
    EXPECT_EQ(model.hoveredConnector(), made);
    Record forged;
    forged.setValueByName("connecthandle",
                          static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(made)));
    model.hoveredConnectorRecord = forged;
    EXPECT_EQ(model.hoveredConnector(), nullptr);
}

struct AcceptCase {
    Values member;
    Values candidate;
    bool accepted;
};

TEST(FuncModelBindingRule, ComparesSetAndGetTexts) {
    const std::vector<AcceptCase> cases = {
        {{}, {{"set", "a"}}, true},
        {{{"set", "a"}}, {{"set", "a"}}, true},
        {{{"set", "a"}}, {{"set", "b"}}, false},
        {{{"set", "a"}}, {}, false},
        {{{"get", "a"}}, {{"get", "a"}, {"set", "x"}}, true},
        {{{"get", "a"}, {"set", "b"}}, {{"get", "a"}, {"set", "c"}}, false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        Record member;
        Record candidate;
        for (const auto& v : cases[i].member) member.setValueByName(v.first, v.second);
        for (const auto& v : cases[i].candidate) candidate.setValueByName(v.first, v.second);
        EXPECT_EQ(ds::bindingAccepts(member, candidate), cases[i].accepted) << "case " << i;
    }
}

TEST_F(FuncModelConnect, BindingsAreKeptOnlyOnInterfaceFeaturesAndByTheRule) {
    Record faceDef("test.Props");
    addEntry(faceDef, "properties", "Speed", {{"set", "s"}});
    addEntry(faceDef, "services", "run", {{"key", "k"}});
    ds::Feature* face = addInterface(model, "test.Props", faceDef);
    ds::Part* dst = model.findPart("dst");
    const RecordRef speed = port(*face, "properties", "Speed");
    const RecordRef run = port(*face, "services", "run");
    Record& member = dst->record.at(std::string("properties")).at(std::string("prop"));
    ds::Binding binding{RecordRef(dst->record), RecordRef(member)};
    face->bindProperty(speed, binding);
    ds::Binding out;
    EXPECT_FALSE(face->propertyBinding(speed, out)) << "member without the same set";
    member.setValueByName("set", "s");
    face->bindProperty(speed, binding);
    ASSERT_TRUE(face->propertyBinding(speed, out));
    EXPECT_TRUE(out.member->is(member));
    dst->bindProperty(port(*dst, "properties", "prop"), binding);
    EXPECT_TRUE(dst->propertyBindings.empty()) << "inner parts keep no bindings";

    face->bindService(run, ds::emptyBinding());
    EXPECT_TRUE(face->serviceBindings.empty()) << "removing a missing binding changes nothing";
    face->bindService(run, ds::Binding{});
    EXPECT_TRUE(face->serviceBinding(run, out)) << "an empty binding marks the service ignored";
    face->bindService(run, ds::emptyBinding());
    EXPECT_FALSE(face->serviceBinding(run, out));
}

struct OrderCase {
    std::vector<int> orders;
    std::vector<int> renumbered;
    bool changed;
};

TEST_F(FuncModelConnect, SlotOrderRenumbersThePlugsOfOneSlot) {
    const std::vector<OrderCase> cases = {
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false},
        {{1, 5, 9}, {0, 1, 2}, true},
        {{9, 1, 5}, {2, 0, 1}, true},
        {{3, 3}, {0, 1}, true},
    };
    for (const OrderCase& c : cases) {
        model.clear();
        Record inner;
        innerDefinition(inner);
        ds::Part* slotPart = addPart(model, "slots", inner);
        std::vector<ds::Connector*> made;
        for (size_t i = 0; i < c.orders.size(); ++i) {
            ds::Part* plugPart = addPart(model, "p" + std::to_string(i), inner);
            made.push_back(model.connect(plugPart, port(*plugPart, "plugs", "plug"), slotPart,
                                         port(*slotPart, "plugslots", "many")));
            ASSERT_NE(made.back(), nullptr);
            made.back()->order = c.orders[i];
        }
        int order = -1;
        std::vector<RecordRef> ordered;
        EXPECT_EQ(made.front()->normalizeSlotOrder(order, ordered), c.changed);
        for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i]->order, c.renumbered[i]);
        EXPECT_EQ(order, c.renumbered.front());
        ASSERT_EQ(ordered.size(), made.size());
        EXPECT_EQ(model.connectorOf(ordered.front().record())->order, 0);
    }
}

TEST_F(FuncModelConnect, SlotOrderOfAnInterfaceConnectorIsZero) {
    ds::Connector* face = connect("dst.plugslots.one", "face.plugslots.fone");
    ASSERT_NE(face, nullptr);
    face->order = 4;
    int order = 7;
    std::vector<RecordRef> ordered;
    EXPECT_FALSE(face->normalizeSlotOrder(order, ordered));
    EXPECT_EQ(order, 0);
    EXPECT_TRUE(ordered.empty());
}

TEST_F(FuncModelConnect, LookupsByNameAndPath) {
    EXPECT_EQ(model.findPart(""), &model.moduleFeature);
    EXPECT_EQ(model.findPart("nothing"), nullptr);
    auto* group = new ds::PartGroup(0, &model, QPoint(40, 40), "g", L"");
    model.groups["g"] = group;
    EXPECT_EQ(model.groupAt("scene.g-2"), group);
    EXPECT_EQ(model.groupAt("g-2"), nullptr);
    EXPECT_EQ(model.groupAt("scene.g2"), nullptr);
    ds::Part* dst = model.findPart("dst");
    EXPECT_TRUE(dst->portRecord("", ds::kPlugPort).is(dst->record));
    EXPECT_FALSE(dst->portRecord("note", ds::kNotifySlotPort).isValid());
    EXPECT_TRUE(dst->portRecord("slot", ds::kSignalSlotPort).isValid());
    Record& entry = model.registry.push("dst");
    EXPECT_TRUE(model.recordAt("dst").is(entry));
    EXPECT_TRUE(model.recordAt(".dst.").is(entry));
    EXPECT_FALSE(model.recordAt("a.b").isValid());
    EXPECT_FALSE(model.recordAt("").isValid());
}

}  // namespace
