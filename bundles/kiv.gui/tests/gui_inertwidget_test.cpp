// The inert widget base: every widget operation answers its group's fixed result and writes
// nothing, but for the design samples, which give null; its component part keeps nothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kiv.gui/widget/inertwidget.h"
#include "kiv/component/feature.h"
#include "kiv/data/record.h"

namespace inertwidgettest {

using kiv::Feature;
using kiv::IComponent;
using kiv::RESULT;
using kiv::gui::InertAnswers;
using kiv::gui::IWidget;

class Inert : public kiv::gui::InertWidget<IWidget> {
public:
    using InertWidget::InertWidget;
    RESULT setProperty(const std::string&, const kiv::data::Record&, const kiv::Order&) override {
        return kiv::RESULT_NO_PROPERTY;
    }
    RESULT getProperty(const std::string&, kiv::data::Record&, kiv::Order&) override {
        return kiv::RESULT_NO_PROPERTY;
    }
};

// The caller's outputs, each holding a value no inert operation would write.
struct Outputs {
    std::string text = "kept";
    std::wstring wide = L"kept";
    bool flag = true;
    int n[4] = {7, 7, 7, 7};
    unsigned int u[2] = {7, 7};
    unsigned long long handle = 7;
    kiv::data::Record record;
    IComponent* component;

    explicit Outputs(IComponent* sentinel) : component(sentinel) {
        record.setValueByName("_kept", 1);
    }
    bool untouchedButComponentAndFlag() const {
        return text == "kept" && wide == L"kept" && n[0] == 7 && n[1] == 7 && n[2] == 7 &&
               n[3] == 7 && u[0] == 7 && u[1] == 7 && handle == 7 && record.propertyCount() == 1;
    }
};

enum Group { kAction, kSizeHints, kStyleSheet, kSamples, kOthers };

// What a sample operation writes: nothing, a null image, or a null widget with the flag false.
enum Written { kNothing, kNullImage, kNullWidget };

struct Operation {
    const char* name;
    Group group;
    Written written;
    std::function<RESULT(IWidget&, Outputs&)> call;
};

const std::vector<Operation>& operations() {
    static const Feature feature;
    static const kiv::data::Record sample;
    static const std::vector<Operation> table = {
        {"setId", kAction, kNothing, [](IWidget& w, Outputs&) { return w.setId("x"); }},
        {"id", kAction, kNothing, [](IWidget& w, Outputs& o) { return w.id(o.text); }},
        {"setLabel", kAction, kNothing, [](IWidget& w, Outputs&) { return w.setLabel(L"x"); }},
        {"label", kAction, kNothing, [](IWidget& w, Outputs& o) { return w.label(o.wide); }},
        {"setIconId", kAction, kNothing, [](IWidget& w, Outputs&) { return w.setIconId("x"); }},
        {"iconId", kAction, kNothing, [](IWidget& w, Outputs& o) { return w.iconId(o.text); }},
        {"setToolTip", kAction, kNothing, [](IWidget& w, Outputs&) { return w.setToolTip(L"x"); }},
        {"toolTip", kAction, kNothing, [](IWidget& w, Outputs& o) { return w.toolTip(o.wide); }},
        {"setEnabled", kAction, kNothing, [](IWidget& w, Outputs&) { return w.setEnabled(false); }},
        {"isEnabled", kAction, kNothing,
         [](IWidget& w, Outputs& o) { return w.isEnabled(o.flag); }},
        {"setVisible", kAction, kNothing, [](IWidget& w, Outputs&) { return w.setVisible(false); }},
        {"isVisible", kAction, kNothing,
         [](IWidget& w, Outputs& o) { return w.isVisible(o.flag); }},
        {"setRecord", kAction, kNothing, [](IWidget& w, Outputs&) { return w.setRecord(sample); }},
        {"record", kAction, kNothing, [](IWidget& w, Outputs& o) { return w.record(o.record); }},
        {"actionHandle", kAction, kNothing,
         [](IWidget& w, Outputs& o) { return w.actionHandle(o.handle); }},
        {"create", kAction, kNothing, [](IWidget& w, Outputs&) { return w.create(nullptr); }},
        {"ownsAction", kAction, kNothing,
         [](IWidget& w, Outputs&) { return w.ownsAction(feature); }},
        {"setActionFeature", kAction, kNothing,
         [](IWidget& w, Outputs&) { return w.setActionFeature(feature); }},
        {"addChild", kAction, kNothing, [](IWidget& w, Outputs&) { return w.addChild(feature); }},
        {"setSizeHint", kSizeHints, kNothing,
         [](IWidget& w, Outputs&) { return w.setSizeHint(1, 2); }},
        {"sizeHint", kSizeHints, kNothing,
         [](IWidget& w, Outputs& o) { return w.sizeHint(o.n[0], o.n[1]); }},
        {"setMinimumSizeHint", kSizeHints, kNothing,
         [](IWidget& w, Outputs&) { return w.setMinimumSizeHint(1, 2); }},
        {"minimumSizeHint", kSizeHints, kNothing,
         [](IWidget& w, Outputs& o) { return w.minimumSizeHint(o.n[0], o.n[1]); }},
        {"setStyleSheet", kStyleSheet, kNothing,
         [](IWidget& w, Outputs&) { return w.setStyleSheet("x"); }},
        {"styleSheet", kStyleSheet, kNothing,
         [](IWidget& w, Outputs& o) { return w.styleSheet(o.text); }},
        {"renderToImage", kSamples, kNullImage,
         [](IWidget& w, Outputs& o) { return w.renderToImage(10, 10, sample, o.component); }},
        {"createForUiDesign", kSamples, kNullWidget,
         [](IWidget& w, Outputs& o) {
             return w.createForUiDesign(10, 10, sample, true, 0, o.component, o.flag);
         }},
        {"setAcceptDrops", kOthers, kNothing,
         [](IWidget& w, Outputs&) { return w.setAcceptDrops(true); }},
        {"acceptDrops", kOthers, kNothing,
         [](IWidget& w, Outputs& o) { return w.acceptDrops(o.flag); }},
        {"hasFocus", kOthers, kNothing, [](IWidget& w, Outputs& o) { return w.hasFocus(o.flag); }},
        {"frameSize", kOthers, kNothing,
         [](IWidget& w, Outputs& o) { return w.frameSize(o.n[0], o.n[1]); }},
        {"size", kOthers, kNothing, [](IWidget& w, Outputs& o) { return w.size(o.n[0], o.n[1]); }},
        {"frameGeometry", kOthers, kNothing,
         [](IWidget& w, Outputs& o) { return w.frameGeometry(o.n[0], o.n[1], o.n[2], o.n[3]); }},
        {"setGeometry", kOthers, kNothing,
         [](IWidget& w, Outputs&) { return w.setGeometry(1, 2, 3, 4); }},
        {"geometry", kOthers, kNothing,
         [](IWidget& w, Outputs& o) { return w.geometry(o.n[0], o.n[1], o.n[2], o.n[3]); }},
        {"setMinSize", kOthers, kNothing, [](IWidget& w, Outputs&) { return w.setMinSize(1, 2); }},
        {"minSize", kOthers, kNothing,
         [](IWidget& w, Outputs& o) { return w.minSize(o.n[0], o.n[1]); }},
        {"setMaxSize", kOthers, kNothing, [](IWidget& w, Outputs&) { return w.setMaxSize(1, 2); }},
        {"maxSize", kOthers, kNothing,
         [](IWidget& w, Outputs& o) { return w.maxSize(o.n[0], o.n[1]); }},
        {"isFullScreen", kOthers, kNothing,
         [](IWidget& w, Outputs& o) { return w.isFullScreen(o.flag); }},
        {"width", kOthers, kNothing, [](IWidget& w, Outputs& o) { return w.width(o.n[0]); }},
        {"height", kOthers, kNothing, [](IWidget& w, Outputs& o) { return w.height(o.n[0]); }},
        {"setFont", kOthers, kNothing, [](IWidget& w, Outputs&) { return w.setFont(nullptr); }},
        {"setLayout", kOthers, kNothing, [](IWidget& w, Outputs&) { return w.setLayout(nullptr); }},
        {"setSizePolicy", kOthers, kNothing,
         [](IWidget& w, Outputs&) { return w.setSizePolicy(1, 2, 3, 4); }},
        {"sizePolicy", kOthers, kNothing,
         [](IWidget& w, Outputs& o) { return w.sizePolicy(o.n[0], o.n[1], o.u[0], o.u[1]); }},
        {"startTimer", kOthers, kNothing,
         [](IWidget& w, Outputs& o) { return w.startTimer(10, o.n[0]); }},
        {"killTimer", kOthers, kNothing, [](IWidget& w, Outputs&) { return w.killTimer(1); }},
        {"move", kOthers, kNothing, [](IWidget& w, Outputs&) { return w.move(1, 2); }},
        {"update", kOthers, kNothing, [](IWidget& w, Outputs&) { return w.update(); }},
        {"updateGeometry", kOthers, kNothing,
         [](IWidget& w, Outputs&) { return w.updateGeometry(); }},
        {"resize", kOthers, kNothing, [](IWidget& w, Outputs&) { return w.resize(1, 2); }},
        {"setFocus", kOthers, kNothing, [](IWidget& w, Outputs&) { return w.setFocus(); }},
        {"show", kOthers, kNothing, [](IWidget& w, Outputs&) { return w.show(); }},
        {"showFullScreen", kOthers, kNothing,
         [](IWidget& w, Outputs&) { return w.showFullScreen(); }},
        {"showMaximized", kOthers, kNothing,
         [](IWidget& w, Outputs&) { return w.showMaximized(); }},
        {"showMinimized", kOthers, kNothing,
         [](IWidget& w, Outputs&) { return w.showMinimized(); }},
        {"showNormal", kOthers, kNothing, [](IWidget& w, Outputs&) { return w.showNormal(); }},
        {"hide", kOthers, kNothing, [](IWidget& w, Outputs&) { return w.hide(); }},
        {"createWidget", kOthers, kNothing,
         [](IWidget& w, Outputs&) { return w.createWidget(nullptr); }},
        {"stackUnder", kOthers, kNothing,
         [](IWidget& w, Outputs&) { return w.stackUnder(nullptr); }},
        {"setMask", kOthers, kNothing, [](IWidget& w, Outputs&) { return w.setMask(1, 2, 3, 4); }},
        {"clearMask", kOthers, kNothing, [](IWidget& w, Outputs&) { return w.clearMask(); }},
        {"setMouseFocus", kOthers, kNothing,
         [](IWidget& w, Outputs&) { return w.setMouseFocus(); }},
    };
    return table;
}

// Calls every operation on `widget` and checks its answer against `expected` by group and
// that it wrote only what a sample gives.
void expectAnswers(Inert& widget, const RESULT (&expected)[5], const char* what) {
    for (const Operation& op : operations()) {
        Outputs out(&widget);
        EXPECT_EQ(op.call(widget, out), expected[op.group]) << what << ": " << op.name;
        EXPECT_TRUE(out.untouchedButComponentAndFlag()) << what << ": " << op.name;
        EXPECT_EQ(out.component, op.written == kNothing ? &widget : nullptr)
            << what << ": " << op.name;
        EXPECT_EQ(out.flag, op.written != kNullWidget) << what << ": " << op.name;
    }
}

TEST(GuiInertWidget, EveryWidgetOperationAnswersDoneByDefaultAndWritesNothing) {
    Inert widget;
    const RESULT ok = kiv::RESULT_OK;
    const RESULT done[5] = {ok, ok, ok, ok, ok};
    expectAnswers(widget, done, "default");
}

// Distinct answers per group show each operation reading its own group's answer.
TEST(GuiInertWidget, EachOperationAnswersItsGroupsResult) {
    const RESULT expected[5] = {kiv::RESULT_NO_LISTENER, kiv::RESULT_NO_PROPERTY,
                                kiv::RESULT_NO_SERVICE, kiv::RESULT_NO_COMPONENT,
                                kiv::RESULT_EXCEPTION};
    InertAnswers answers;
    answers.action = expected[kAction];
    answers.sizeHints = expected[kSizeHints];
    answers.styleSheet = expected[kStyleSheet];
    answers.samples = expected[kSamples];
    answers.others = expected[kOthers];
    Inert widget(answers);
    expectAnswers(widget, expected, "by group");

    Inert none(InertAnswers::all(kiv::RESULT_NONE));
    const RESULT no = kiv::RESULT_NONE;
    const RESULT nothing[5] = {no, no, no, no, no};
    expectAnswers(none, nothing, "all 0");
}

TEST(GuiInertWidget, ItsComponentPartKeepsNothingAndOffersOnlyItsDesignComponent) {
    Inert widget;
    Inert other;
    EXPECT_EQ(widget.designUiComponent(), &widget);
    EXPECT_EQ(widget.getPlug("designUiComponent"), &widget);
    EXPECT_EQ(widget.getPlug("DataView"), nullptr);
    EXPECT_EQ(widget.getPlug(""), nullptr);
    EXPECT_FALSE(widget.installPlugToSlot("FocusGroup", &other));
    std::vector<IComponent*> plugs{&other};
    EXPECT_FALSE(widget.getPlugs("FocusGroup", plugs));
    EXPECT_EQ(plugs.size(), 1u);
    widget.uninstallPlugFromSlot("FocusGroup", &other);
    EXPECT_EQ(widget.owner(), 0u);
    EXPECT_TRUE(widget.isReady());
    kiv::data::Record record;
    EXPECT_EQ(widget.write(record), kiv::RESULT_OK);
    EXPECT_EQ(record.propertyCount(), 0u);
    EXPECT_EQ(widget.read(record), kiv::RESULT_OK);
    EXPECT_EQ(widget.onRunLater({}), kiv::RESULT_OK);
}

}  // namespace inertwidgettest
