/*
 * Checks what the meta manager and the value type definitions write to the log: the channel, the
 * text and the level. The fixture connects a listener before a test body runs, the body then
 * triggers a refused definition or a template match, and onChannel reduces the captured events to
 * one channel. The meta manager is shared by the tests, so the definitions made here carry ids of
 * their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv/data/record.h"
#include "kiv/runtime/logcomponent.h"
#include "kiv/store/tablemetamanager.h"
#include "log_testkit.h"
#include "store_tablekit.h"

using kiv::BMetaDefine;
using kiv::BTableMetaMetaDefine;
using kiv::getMetaManager;
using kiv::data::Record;

namespace {

const std::wstring kLocation = L"[bundles/kiv.runtime/mmdf , ";

// The texts logged on the channel, each without its location prefix; the levels beside them.
struct Logged {
    std::vector<std::wstring> texts;
    std::vector<float> levels;
};

Logged onChannel(const kivtest::LogListener& listener, const std::wstring& channel) {
    Logged out;
    for (const auto& event : listener.events) {
        if (event.kind != "add" || event.channel != channel) continue;
        // The location ends at the first "] ", and its two characters are skipped too. A text
        // without that mark is kept whole, so a changed format shows up in the comparison.
        const std::size_t end = event.text.find(L"] ");
        EXPECT_EQ(event.text.compare(0, kLocation.size(), kLocation), 0) << event.text;
        out.texts.push_back(end == std::wstring::npos ? event.text : event.text.substr(end + 2));
        out.levels.push_back(event.level);
    }
    return out;
}

class MetaLogTest : public ::testing::Test {
protected:
    MetaLogTest() : listener(kiv::Log::instance()) { EXPECT_TRUE(listener.connectAll()); }
    kivtest::LogListener listener;
};

}  // namespace

TEST_F(MetaLogTest, EmptyDynamicIdIsLoggedOnMeta) {
    bool loaded = false;
    Record record("meta");
    EXPECT_FALSE(getMetaManager().createMetaDefine(L"", record, loaded).isValid());
    const Logged logged = onChannel(listener, L"Meta");
    ASSERT_EQ(logged.texts.size(), 1u);
    EXPECT_EQ(logged.texts[0], L"空的元模型id");
    EXPECT_EQ(logged.levels[0], 2.0f);
}

TEST_F(MetaLogTest, UnknownKeywordsAndValueTypesAreLoggedOnMmdf) {
    Record valueType("m");
    valueType.setValueByName("name", std::wstring(L"Odd"));
    valueType.setValueByName("valuetype", std::string("int33"));
    EXPECT_EQ(BTableMetaMetaDefine(valueType).storageType(), kiv::type::TYPE_UNKNOW);
    Record meta("meta");
    kivtest::appendFields(meta, {{L"a", L"NoSuchType"}});
    bool loaded = false;
    EXPECT_FALSE(getMetaManager().createMetaDefine(L"ml.broken", meta, loaded).isValid());
    const Logged logged = onChannel(listener, L"mmdf");
    // The definition refused for its unknown NoSuchType adds no event on this channel, so the one
    // text is about int33.
    ASSERT_EQ(logged.texts.size(), 1u);
    EXPECT_EQ(logged.texts[0], L"Odd 未知的数据类型: int33");
    EXPECT_EQ(logged.levels[0], 2.0f);
}

TEST_F(MetaLogTest, TemplateMatchIsLoggedOnceThenAnsweredFromTheIncludeSet) {
    Record a("meta");
    kivtest::appendFields(a, {{L"x", L"int32"}, {L"y", L"double"}});
    Record b("meta");
    kivtest::appendFields(b, {{L"x", L"int32"}});
    Record c("meta");
    kivtest::appendFields(c, {{L"z", L"int32"}});
    bool loaded = false;
    auto& manager = getMetaManager();
    const BMetaDefine& ma = manager.createMetaDefine(L"ml.A", a, loaded);
    const BMetaDefine& mb = manager.createMetaDefine(L"ml.B", b, loaded);
    const BMetaDefine& mc = manager.createMetaDefine(L"ml.C", c, loaded);
    // C has z, which A lacks, so this fails and logs nothing here. B's x has the same type in A,
    // so B matches.
    EXPECT_FALSE(ma.isInclude(mc));
    EXPECT_TRUE(ma.isInclude(mb));
    EXPECT_TRUE(ma.isInclude(mb));
    const Logged logged = onChannel(listener, L"模板匹配");
    ASSERT_EQ(logged.texts.size(), 1u);
    EXPECT_EQ(logged.texts[0], L"meta: ml.A 和 ml.B 匹配成功");
    EXPECT_EQ(logged.levels[0], 4.0f);
}
