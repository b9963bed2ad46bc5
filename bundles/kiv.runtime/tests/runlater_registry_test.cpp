#include <gtest/gtest.h>

#include "eventslot_testkit.h"
#include "kiv/component/componentservices.h"
#include "kiv/component/featuredefine.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kiv/runtime/componentmanager.h"

namespace {

using kiv::ComponentManager;
using kivtest::Journal;
using kivtest::Probe;
using kivtest::ProbeClass;

TEST(ComponentRegistryTest, HandlesOnlyGrowAndRegistrationFollowsTheComponent) {
    Journal journal;
    ProbeClass probeClass;
    const int64_t before = make_componenthandle();
    auto* probe = new Probe(probeClass.meta, "probe", journal);
    EXPECT_GT(static_cast<int64_t>(probe->handle()), before);
    EXPECT_GT(make_componenthandle(), static_cast<int64_t>(probe->handle()));
    EXPECT_EQ(component_exist(probe), 1);

    // Registering twice keeps one entry and still answers a fresh handle.
    const size_t count = ComponentManager::instance().count();
    const int64_t again = component_oncreate(probe);
    EXPECT_GT(again, static_cast<int64_t>(probe->handle()));
    EXPECT_EQ(ComponentManager::instance().count(), count);

    probe->release();
    EXPECT_EQ(component_exist(probe), 0);
    EXPECT_EQ(ComponentManager::instance().count(), count - 1);
}

TEST(ComponentRegistryTest, TheSingletonEntryFollowsTheNewestInstance) {
    Journal journal;
    auto* meta = new kiv::MetaObject(nullptr, "kiv.test.Lonely", "kiv.test.ILonely", nullptr,
                                     /*singleton=*/true);
    meta->incRef();
    ComponentManager& manager = ComponentManager::instance();
    EXPECT_EQ(manager.singleton("kiv.test.Lonely"), nullptr);

    auto* first = new Probe(meta, "first", journal);
    EXPECT_EQ(manager.singleton("kiv.test.Lonely"), first);
    auto* second = new Probe(meta, "second", journal);
    EXPECT_EQ(manager.singleton("kiv.test.Lonely"), second);

    // Releasing does not destroy a singleton; unregistering clears the entry.
    second->release();
    EXPECT_EQ(component_exist(second), 1);
    component_ondestory(second);
    EXPECT_EQ(manager.singleton("kiv.test.Lonely"), nullptr);
    EXPECT_EQ(component_exist(second), 0);
    component_ondestory(first);

    delete first;
    delete second;
    meta->decRef();
}

constexpr const char* kTranslate = "kiv.common.feature.Translate";

// A definition for the translate feature only (empty, without parent).
const kiv::FeatureDefine* findTranslateOnly(const std::string& type) {
    static const kiv::FeatureDefine define(kTranslate);
    return type == kTranslate ? &define : nullptr;
}

kiv::RESULT onTranslate(kiv::IComponent* c, void** args) {
    return static_cast<Probe*>(c)->slotCalled("onTranslate", "", args);
}

kiv::MetaObject* translatableClass(const char* id, bool withFeature) {
    auto* meta = new kiv::MetaObject(nullptr, id, id, nullptr, false);
    meta->incRef();
    meta->registerKpcCallBack("onTranslate", "", onTranslate);
    if (withFeature) meta->addFeature(kTranslate);
    return meta;
}

TEST(ComponentRegistryTest, ALanguageChangeReachesTheLiveComponentsThatTranslate) {
    const kiv::ComponentServices saved = kiv::componentServices();
    kiv::componentServices().findFeatureDefine = findTranslateOnly;
    kiv::MetaObject* translating = translatableClass("kiv.test.Translating", true);
    kiv::MetaObject* plain = translatableClass("kiv.test.Plain", false);
    kiv::componentServices() = saved;

    Journal journal;
    auto* a = new Probe(translating, "a", journal);
    auto* b = new Probe(plain, "b", journal);
    auto* c = new Probe(translating, "c", journal);
    c->release();
    kiv::data::Record language("language");
    ComponentManager::instance().onLanguageChanged(language);
    EXPECT_EQ(journal.of("a"), (std::vector<std::string>{"onTranslate:"}));
    EXPECT_TRUE(journal.of("b").empty());
    EXPECT_TRUE(journal.of("c").empty());

    a->release();
    b->release();
    translating->decRef();
    plain->decRef();
}

}  // namespace
