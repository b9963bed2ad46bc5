// The HTML tips of ports and connectors.

#include <gtest/gtest.h>

#include "funcmodel_testsupport.h"
#include "kiv.gui/funcmodel/tooltips.h"

namespace {

using namespace fmtest;

struct TipCase {
    const char* section;  // "" for the self port
    const char* name;
    const wchar_t* tip;
};

class FuncModelTips : public ::testing::TestWithParam<TipCase> {
protected:
    static void SetUpTestSuite() { setUpStyle(); }
};

void tipDefinition(Record& definition) {
    definition.setKeyword("test.Box");
    addEntry(definition, "plugs", "p", plugOf("X"));
    addEntry(definition, "plugs", "pf", {{"feature", "F"}});
    addEntry(definition, "plugslots", "q", slotOf("X", true));
    addEntry(definition, "signals", "s", signalOf("T"));
    addEntry(definition, "signals", "r", {{"signaltype", "T"}, {"key", "k"}, {"response", true}});
    addEntry(definition, "signalslots", "ss", signalOf("T"));
    addEntry(definition, "notifyslots", "n", {{"notifytype", "N"}, {"key", "k"}});
    addEntry(definition, "properties", "Speed", {{"get", "g"}, {"set", "s"}, {"ps", "a b"}});
    addEntry(definition, "properties", "Bare", {});
    addEntry(definition, "properties", "Getter", {{"get", "g"}});
    addEntry(definition, "services", "run", {{"key", "k"}, {"ps", "x y"}});
    addEntry(definition, "services", "<b>x", {{"key", "k"}, {"ps", "<i>"}});
    addEntry(definition, "signals", "<b>x", {{"signaltype", "<T>"}, {"key", "k"}});
}

TEST_P(FuncModelTips, ComposesTheHeadingAndTypeLine) {
    ds::Model model(nullptr, nullptr);
    Record definition;
    tipDefinition(definition);
    ds::Component* part = addPart(model, "box", definition);
    const TipCase& c = GetParam();
    const RecordRef target =
        std::string(c.section).empty() ? RecordRef(part->record) : port(*part, c.section, c.name);
    std::wstring tip = L"before";
    ASSERT_TRUE(ds::portToolTip(*part, target, tip));
    EXPECT_EQ(tip, c.tip) << c.section << " " << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FuncModelTips,
    ::testing::Values(
        TipCase{"", "", L"<b>Self</b><br><b>Component类型:</b>  test.Box"},
        TipCase{"plugs", "p", L"<b>插头</b><br><b>名称:</b> p<br><b>Component类型:</b>  X"},
        TipCase{"plugs", "pf", L"<b>插头</b><br><b>名称:</b> pf<br><b>Feature类型:</b>  F"},
        TipCase{"plugslots", "q", L"<b>插槽</b><br>  q<br><b>Component类型:</b>  X"},
        TipCase{"signals", "s", L"<b>信号</b><br>  s<br><b>类型:</b>  T"},
        TipCase{"signals", "r", L"<b>应答信号</b><br>  r<br><b>类型:</b>  T"},
        TipCase{"signalslots", "ss", L"<b>信号槽</b><br>  ss<br><b>类型:</b>  T"},
        TipCase{"notifyslots", "n", L"<b>公告槽</b><br>  n<br><b>类型:</b>  N"},
        TipCase{"properties", "Speed",
                L"属性   <b>Speed</b><br>  <b>getSpeed</b>( a,b )<br>  <b>setSpeed</b>( a,b )"},
        TipCase{"properties", "Bare", L"属性   <b>Bare</b>"},
        TipCase{"properties", "Getter", L"属性   <b>Getter</b><br>  <b>getGetter</b>(  )"},
        TipCase{"services", "run", L"服务方法<br>  <b>run</b>( x y )"},
        TipCase{"services", "<b>x", L"服务方法<br>  <b>&lt;b&gt;x</b>( &lt;i&gt; )"},
        TipCase{"signals", "<b>x", L"<b>信号</b><br>  &lt;b&gt;x<br><b>类型:</b>  &lt;T&gt;"}));

TEST(FuncModelTipEdges, InvalidPortLeavesTheTextAndOtherPortsKeepIt) {
    setUpStyle();
    ds::Model model(nullptr, nullptr);
    Record definition;
    tipDefinition(definition);
    ds::Component* part = addPart(model, "box", definition);
    std::wstring tip = L"kept";
    EXPECT_FALSE(ds::portToolTip(*part, RecordRef(), tip));
    EXPECT_EQ(tip, L"kept");
    Record loose("loose");
    EXPECT_TRUE(ds::portToolTip(*part, RecordRef(loose), tip));
    EXPECT_EQ(tip, L"kept");
}

TEST(FuncModelTipEdges, ConnectorTipJoinsBothEndsAndNamesOrderOrRunLater) {
    setUpStyle();
    ds::Model model(nullptr, nullptr);
    Record definition;
    tipDefinition(definition);
    ds::Component* a = addPart(model, "a", definition, QRect(40, 10, 0, 0));
    ds::Component* b = addPart(model, "b", definition, QRect(80, 10, 0, 0));
    ds::Connector* plug = model.connect(a, port(*a, "plugs", "p"), b, port(*b, "plugslots", "q"));
    ASSERT_NE(plug, nullptr);
    std::wstring tip;
    plug->toolTip(tip);
    EXPECT_EQ(tip,
              L"<b>插头</b><br><b>名称:</b> p<br><b>Component类型:</b>  X<br><br>"
              L"<b>插槽</b><br>  q<br><b>Component类型:</b>  X<br><br><b>顺序:</b>  0");
    ds::Connector* signal =
        model.connect(a, port(*a, "signals", "s"), b, port(*b, "signalslots", "ss"));
    ASSERT_NE(signal, nullptr);
    signal->setRunLater(true);
    signal->toolTip(tip);
    const std::wstring runLater = L"<br><br><b>延迟接收: true</b>  ";
    ASSERT_GT(tip.size(), runLater.size());
    EXPECT_EQ(tip.substr(tip.size() - runLater.size()), runLater);
    ds::Connector pendingOnly(&model);
    tip = L"kept";
    pendingOnly.toolTip(tip);
    EXPECT_EQ(tip, L"kept");
}

}  // namespace
