#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "component_testkit.h"
#include "defs_testkit.h"
#include "kiv/component/eventid.h"
#include "kiv/component/featuredefine.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/signaldefine.h"

using kiv::FeatureDefine;
using kiv::FeatureDefineRegistry;
using kiv::MetaObject;
using kivtest::ResourceFolder;

namespace {

// A feature file with a base feature, a child feature and a signal section.
const char* const kFeatureFile =
    "<features>\n"
    " <features>\n"
    "  <Base name..kiv_string=\"dfe.load.feature.Base\">\n"
    "   <properties><Name get..kiv_string=\"#C\" set..kiv_string=\"!C\"/></properties>\n"
    "   <services>\n"
    "    <reset key..kiv_string=\"\"/>\n"
    "    <getName key..kiv_string=\"#l\"/>\n"
    "   </services>\n"
    "   <design><editor kind..kiv_string=\"text\"/></design>\n"
    "  </Base>\n"
    "  <Child name..kiv_string=\"dfe.load.feature.Child\""
    " parent..kiv_string=\"dfe.load.feature.Base\"/>\n"
    "  <Unnamed/>\n"
    " </features>\n"
    " <signals><Input><edited key..kiv_string=\"#C\"/></Input></signals>\n"
    "</features>\n";

// Fills a registered definition from an XML text of one feature element.
FeatureDefine* defineFeature(const std::string& xml) {
    kiv::data::Record record;
    if (!kivtest::readXmlText(xml, record)) return nullptr;
    std::string name;
    record.getValueByName("name", name);
    FeatureDefine* define = FeatureDefineRegistry::instance().obtain(name);
    define->setDefine(record);
    return define;
}

class DefsFeatureTest : public ::testing::Test {
protected:
    void TearDown() override { FeatureDefineRegistry::instance().clear(); }
    kivtest::ServicesGuard guard;
};

}  // namespace

TEST_F(DefsFeatureTest, LoadsAFeatureFileOnDemand) {
    ResourceFolder folder;
    folder.write("featuredefines/dfe.load.feature.xml", kFeatureFile);

    const FeatureDefine* child = kiv::findFeatureDefine("dfe.load.feature.Child");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->name(), "dfe.load.feature.Child");
    EXPECT_EQ(child->parentFeatureType(), "dfe.load.feature.Base");

    const FeatureDefine* base = FeatureDefineRegistry::instance().find("dfe.load.feature.Base");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->parentFeatureType(), "");
    // Properties give get/set procedures; a service of the same name keeps the first key.
    const std::map<std::string, std::string> methods = {
        {"getName", "#C"}, {"reset", ""}, {"setName", "!C"}};
    EXPECT_EQ(base->methods(), methods);
    EXPECT_TRUE(base->getPropertyDefine("Name").isValid());
    EXPECT_FALSE(base->getPropertyDefine("Other").isValid());
    EXPECT_EQ(base->designDefines().const_at("editor").getValueByName("kind").toString(), "text");
    EXPECT_FALSE(child->allPropertyDefines().isValid());

    // The file's signals are registered under its prefix.
    std::string key;
    std::string ps;
    bool response = true;
    EXPECT_TRUE(kiv::findSignalDefine("dfe.load.feature.signal.Input.edited", key, ps, response));
    EXPECT_EQ(key, "#C");
}

TEST_F(DefsFeatureTest, ARegisteredFeatureIsNotReadAgainFromAFile) {
    ResourceFolder folder;
    folder.write("featuredefines/dfe.load.feature.xml", kFeatureFile);
    FeatureDefine* first = defineFeature(
        "<Child name..kiv_string=\"dfe.load.feature.Child\" parent..kiv_string=\"x.y\"/>");
    ASSERT_NE(first, nullptr);

    EXPECT_EQ(kiv::findFeatureDefine("dfe.load.feature.Child"), first);
    ASSERT_NE(kiv::findFeatureDefine("dfe.load.feature.Base"), nullptr);  // reads the file
    EXPECT_EQ(kiv::findFeatureDefine("dfe.load.feature.Child"), first);
    EXPECT_EQ(first->parentFeatureType(), "x.y");
}

TEST_F(DefsFeatureTest, SetDefineWithoutNameEmptiesTheDefinition) {
    FeatureDefine define("dfe.x.feature.F");
    kiv::data::Record record;
    ASSERT_TRUE(kivtest::readXmlText(
        "<F name..kiv_string=\"dfe.x.feature.F\"><services><run key..kiv_string=\"#l\"/>"
        "</services></F>",
        record));
    ASSERT_TRUE(define.setDefine(record));
    kiv::data::Record unnamed("F");
    unnamed.setValueByName("name", 5);
    unnamed.push("services");
    EXPECT_FALSE(define.setDefine(unnamed));
    EXPECT_EQ(define.name(), "dfe.x.feature.F");
    EXPECT_EQ(define.define().count(), 0u);
    EXPECT_EQ(define.define().propertyCount(), 0u);
    EXPECT_EQ(define.methods().count("run"), 1u);  // the procedure table stays
}

TEST_F(DefsFeatureTest, TypesFindTheirBundleOnlyThroughAPlainName) {
    static std::vector<std::string> loaded;
    loaded.clear();
    kiv::componentServices().loadBundle = [](const std::string& bundle) {
        loaded.push_back(bundle);
        // The bundle's definitions carry the feature.
        defineFeature("<F name..kiv_string=\"dfe.bundle.feature.Loaded\"/>");
        return true;
    };
    EXPECT_NE(kiv::findFeatureDefine("dfe.bundle.feature.Loaded"), nullptr);
    EXPECT_EQ(loaded, std::vector<std::string>{"dfe.bundle"});

    loaded.clear();
    for (const char* type : {"nodot", ".leading", "two.parts", "three.part.type",
                             "/tmp/evil.x.feature.F", "a b.x.feature.F"}) {
        EXPECT_EQ(kiv::findFeatureDefine(type), nullptr) << type;
    }
    EXPECT_TRUE(loaded.empty());
}

TEST_F(DefsFeatureTest, ClearedDefinitionsStayUsableAndAreReadAgain) {
    ResourceFolder folder;
    folder.write("featuredefines/dfe.load.feature.xml", kFeatureFile);
    const FeatureDefine* before = kiv::findFeatureDefine("dfe.load.feature.Child");
    ASSERT_NE(before, nullptr);
    FeatureDefineRegistry::instance().clear();
    EXPECT_EQ(FeatureDefineRegistry::instance().find("dfe.load.feature.Child"), nullptr);
    // A holder from before the clear still reads a live definition.
    EXPECT_EQ(before->parentFeatureType(), "dfe.load.feature.Base");
    const FeatureDefine* after = kiv::findFeatureDefine("dfe.load.feature.Child");
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
}

TEST_F(DefsFeatureTest, SignalAndSlotIdsOfTheDefinition) {
    FeatureDefine* define = defineFeature(
        "<F name..kiv_string=\"dfe.ids.feature.F\">"
        "<signals><changed signaltype..kiv_string=\"dfe.ids.signal.G.changed\""
        " key..kiv_string=\"#l\" response..kiv_bool=\"true\"/>"
        "<partial signaltype..kiv_string=\"dfe.ids.signal.G.partial\"/></signals>"
        "<signalslots><onChanged signaltype..kiv_string=\"dfe.ids.signal.G.changed\""
        " key..kiv_string=\"#l\"/></signalslots></F>");
    ASSERT_NE(define, nullptr);
    kiv::EventId id;
    bool response = false;
    ASSERT_TRUE(define->getSignalEventId("changed", id, response));
    EXPECT_TRUE(id.is("dfe.ids.signal.G.changed", "#l"));
    EXPECT_TRUE(response);
    EXPECT_FALSE(define->getSignalEventId("partial", id, response));
    EXPECT_TRUE(id.is("dfe.ids.signal.G.changed", "#l"));
    ASSERT_TRUE(define->getSignalSlotEventId("onChanged", id));
    EXPECT_FALSE(define->getSignalSlotEventId("changed", id));
}

namespace {

// A feature that asks for one of everything, and a class that offers it.
const char* const kDemandingFeature =
    "<F name..kiv_string=\"dfe.match.feature.Full\" parent..kiv_string=\"dfe.match.feature.Top\">"
    "<properties><Level get..kiv_string=\"#l\"/></properties>"
    "<services><start key..kiv_string=\"!l\"/></services>"
    "<signals><changed signaltype..kiv_string=\"dfe.match.signal.V.changed\""
    " key..kiv_string=\"#l\"/><loose signaltype..kiv_string=\"x\"/></signals>"
    "<signalslots><onTick signaltype..kiv_string=\"dfe.match.signal.T.tick\""
    " key..kiv_string=\"\"/></signalslots>"
    "<notifyslots><onAlarm notifytype..kiv_string=\"dfe.match.notify.A.raised\""
    " key..kiv_string=\"#C\"/></notifyslots>"
    "<plugs><model component..kiv_string=\"dfe.match.Model\"/></plugs>"
    "<plugslots><views feature..kiv_string=\"dfe.match.feature.View\""
    " singleton..kiv_bool=\"false\"/><owner component..kiv_string=\"dfe.match.Owner\"/>"
    "</plugslots></F>";

struct ClassSpec {
    std::string getLevel = "#l";
    std::string start = "!l";
    std::string signalMask = "#l";
    std::string tickSlot = "onTick";
    std::string alarmMask = "#C";
    std::string modelType = "dfe.match.Model";
    bool viewsSingleton = false;
    bool ownerSingleton = true;
    bool hasOwnerSlot = true;
};

kiv::RESULT noop(kiv::IComponent*, void**) {
    return kiv::RESULT_OK;
}

void describe(MetaObject& meta, const ClassSpec& spec) {
    meta.registerKpcCallBack("getLevel", spec.getLevel, noop);
    meta.registerKpcCallBack("start", spec.start, noop);
    meta.addSignal(kiv::EventId("dfe.match.signal.V.changed", spec.signalMask), false);
    meta.addSignalSlot(spec.tickSlot, kiv::EventId("dfe.match.signal.T.tick", ""));
    meta.addNotifySlot("onAlarm", kiv::EventId("dfe.match.notify.A.raised", spec.alarmMask));
    meta.addPlugType("model", spec.modelType, true);
    meta.addPlugslotType("views", "dfe.match.feature.View", spec.viewsSingleton, false);
    if (spec.hasOwnerSlot) {
        meta.addPlugslotType("owner", "dfe.match.Owner", spec.ownerSingleton, true);
    }
}

}  // namespace

TEST_F(DefsFeatureTest, AClassMatchesOnlyWhenItHasEveryRequirement) {
    const FeatureDefine* full = defineFeature(kDemandingFeature);
    defineFeature("<F name..kiv_string=\"dfe.match.feature.Top\"/>");
    ASSERT_NE(full, nullptr);

    struct Case {
        const char* what;
        std::function<void(ClassSpec&)> change;
        bool matches;
    };
    const std::vector<Case> cases = {
        {"everything", [](ClassSpec&) {}, true},
        {"procedure key differs", [](ClassSpec& s) { s.getLevel = "#d"; }, false},
        {"service key differs", [](ClassSpec& s) { s.start = "!C"; }, false},
        {"signal mask differs", [](ClassSpec& s) { s.signalMask = "#C"; }, false},
        {"signal slot named otherwise", [](ClassSpec& s) { s.tickSlot = "onTock"; }, false},
        {"notify slot mask differs", [](ClassSpec& s) { s.alarmMask = ""; }, false},
        {"plug typed otherwise", [](ClassSpec& s) { s.modelType = "dfe.match.Other"; }, false},
        {"plug slot singleton differs", [](ClassSpec& s) { s.viewsSingleton = true; }, false},
        // A plug slot without "singleton" asks for a singleton slot.
        {"slot without singleton met by a multiple slot",
         [](ClassSpec& s) { s.ownerSingleton = false; }, false},
        {"plug slot missing", [](ClassSpec& s) { s.hasOwnerSlot = false; }, false},
    };
    for (const Case& c : cases) {
        ClassSpec spec;
        c.change(spec);
        MetaObject meta(nullptr, "dfe.match.Class", "dfe.match.IClass", nullptr, false);
        describe(meta, spec);
        EXPECT_EQ(full->match(&meta, false, true), c.matches) << c.what;
        // A match is recorded with the parent chain.
        EXPECT_EQ(meta.hasFeature("dfe.match.feature.Full"), c.matches) << c.what;
        EXPECT_EQ(meta.hasFeature("dfe.match.feature.Top"), c.matches) << c.what;
    }
    EXPECT_FALSE(full->match(static_cast<const MetaObject*>(nullptr), false, true));
}

TEST_F(DefsFeatureTest, SignalsAreCheckedOnlyWhenAskedAndARecordedFeatureSkipsTheChecks) {
    const FeatureDefine* full = defineFeature(kDemandingFeature);
    ClassSpec spec;
    spec.signalMask = "#C";
    MetaObject meta(nullptr, "dfe.match.Class", "dfe.match.IClass", nullptr, false);
    describe(meta, spec);
    EXPECT_FALSE(full->match(&meta, false, true));
    EXPECT_TRUE(full->match(&meta, false, false));

    MetaObject bare(nullptr, "dfe.match.Bare", "dfe.match.IBare", nullptr, false);
    EXPECT_FALSE(full->match(&bare, true, false));
    bare.addFeature("dfe.match.feature.Full");
    EXPECT_TRUE(full->match(&bare, false, true));
    EXPECT_FALSE(full->match(&bare, true, true));
}

TEST_F(DefsFeatureTest, ParentChainsThatLoopStillEnd) {
    ResourceFolder folder;
    folder.write("dfe.loop/design.xml",
                 "<design><interfacedefines>"
                 "<i interface..kiv_string=\"dfe.loop.IThing\"><features>"
                 "<f name..kiv_string=\"dfe.loop.feature.Elsewhere\"/></features></i>"
                 "</interfacedefines></design>");
    const FeatureDefine* a = defineFeature(
        "<F name..kiv_string=\"dfe.loop.feature.A\" parent..kiv_string=\"dfe.loop.feature.B\"/>");
    defineFeature(
        "<F name..kiv_string=\"dfe.loop.feature.B\" parent..kiv_string=\"dfe.loop.feature.A\"/>");

    EXPECT_FALSE(a->match(std::string("dfe.loop.IThing"), false, false));
    MetaObject meta(nullptr, "dfe.loop.Thing", "dfe.loop.IThing", nullptr, false);
    EXPECT_TRUE(a->match(&meta, true, true));
    EXPECT_TRUE(meta.hasFeature("dfe.loop.feature.A"));
    EXPECT_TRUE(meta.hasFeature("dfe.loop.feature.B"));
}

TEST_F(DefsFeatureTest, AClassIdMatchesThroughItsInterfaceFeaturesAndTheirAncestors) {
    ResourceFolder folder;
    folder.write("dfe.iface/design.xml",
                 "<design><interfacedefines>"
                 "<i interface..kiv_string=\"dfe.iface.IPanel\"><features>"
                 "<f name..kiv_string=\"dfe.iface.feature.Base\"/>"
                 "<f name..kiv_wstring=\"dfe.iface.feature.Wide\"/></features></i>"
                 "</interfacedefines></design>");
    const FeatureDefine* base = defineFeature("<F name..kiv_string=\"dfe.iface.feature.Base\"/>");
    const FeatureDefine* child = defineFeature(
        "<F name..kiv_string=\"dfe.iface.feature.Child\" "
        "parent..kiv_string=\"dfe.iface.feature.Base\"/>");
    const FeatureDefine* grandchild = defineFeature(
        "<F name..kiv_string=\"dfe.iface.feature.Grandchild\" "
        "parent..kiv_string=\"dfe.iface.feature.Child\"/>");
    const FeatureDefine* wide = defineFeature("<F name..kiv_string=\"dfe.iface.feature.Wide\"/>");
    const FeatureDefine* orphan = defineFeature(
        "<F name..kiv_string=\"dfe.iface.feature.Orphan\" "
        "parent..kiv_string=\"dfe.iface.feature.Missing\"/>");

    EXPECT_TRUE(base->match(std::string("dfe.iface.IPanel"), false, false));
    EXPECT_TRUE(child->match(std::string("dfe.iface.IPanel"), false, false));
    EXPECT_TRUE(grandchild->match(std::string("dfe.iface.IPanel"), false, false));
    EXPECT_FALSE(wide->match(std::string("dfe.iface.IPanel"), false, false));
    EXPECT_FALSE(orphan->match(std::string("dfe.iface.IPanel"), false, false));
    EXPECT_FALSE(base->match(std::string("dfe.iface.IUnknown"), false, false));
}

TEST_F(DefsFeatureTest, OneDefinitionConformsToAnother) {
    const FeatureDefine* other = defineFeature(
        "<F name..kiv_string=\"dfe.as.feature.Other\">"
        "<properties><Level get..kiv_string=\"#l\"/></properties>"
        "<services><start key..kiv_string=\"!l\"/></services>"
        "<signals><c signaltype..kiv_string=\"dfe.as.signal.V.c\" key..kiv_string=\"#l\"/>"
        "</signals>"
        "<plugs><model feature..kiv_string=\"dfe.as.feature.Model\"/><free/></plugs>"
        "<plugslots><views singleton..kiv_bool=\"false\"/><any/></plugslots></F>");
    ASSERT_NE(other, nullptr);

    const std::string members =
        "<properties><Level get..kiv_string=\"#l\" set..kiv_string=\"!l\"/></properties>"
        "<services><start key..kiv_string=\"!l\"/></services>"
        "<signals><renamed signaltype..kiv_string=\"dfe.as.signal.V.c\""
        " key..kiv_string=\"#l\"/></signals>"
        "<plugs><model feature..kiv_string=\"dfe.as.feature.Model\"/></plugs>"
        "<plugslots><views singleton..kiv_bool=\"false\"/></plugslots>";
    struct Case {
        const char* what;
        std::string from;
        std::string to;
        bool conforms;
    };
    const std::vector<Case> cases = {
        {"same members", "", "", true},
        {"property getter key differs", "get..kiv_string=\"#l\"", "get..kiv_string=\"#d\"", false},
        {"property missing", "<Level ", "<Depth ", false},
        {"service key differs", "key..kiv_string=\"!l\"", "key..kiv_string=\"!d\"", false},
        {"signal key differs", "key..kiv_string=\"#l\"/></signals>",
         "key..kiv_string=\"#C\"/></signals>", false},
        {"plug typed otherwise", "feature..kiv_string=\"dfe.as.feature.Model\"",
         "component..kiv_string=\"dfe.as.feature.Model\"", false},
        {"plug slot singleton differs", "<views singleton..kiv_bool=\"false\"/>",
         "<views singleton..kiv_bool=\"true\"/>", false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        std::string body = members;
        if (!cases[i].from.empty())
            body.replace(body.find(cases[i].from), cases[i].from.size(), cases[i].to);
        const FeatureDefine* mine = defineFeature("<F name..kiv_string=\"dfe.as.feature.Mine" +
                                                  std::to_string(i) + "\">" + body + "</F>");
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(mine->as(other), cases[i].conforms) << cases[i].what;
    }

    // The direct parent is enough by itself; a grandparent is not.
    const FeatureDefine* child = defineFeature(
        "<F name..kiv_string=\"dfe.as.feature.Child\" "
        "parent..kiv_string=\"dfe.as.feature.Other\"/>");
    const FeatureDefine* grandchild = defineFeature(
        "<F name..kiv_string=\"dfe.as.feature.Grandchild\" "
        "parent..kiv_string=\"dfe.as.feature.Child\"/>");
    EXPECT_TRUE(child->as(other));
    EXPECT_FALSE(grandchild->as(other));
    EXPECT_TRUE(other->as(other));
    EXPECT_FALSE(other->as(nullptr));
}
