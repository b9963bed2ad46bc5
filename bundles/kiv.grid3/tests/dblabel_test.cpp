// The data-bound label made by id: the plug slot shared by every data-bound class, the
// widget property block, and the label's own properties over the DB view doubles.

#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/idblabel.h"
#include "kiv.mvc3/idbview.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/runtime/language.h"
#include "kiv/store/btree.h"

namespace {

using kiv::IComponent;
using kiv::Order;
using kiv::RESULT_NO_PROPERTY;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::grid3::IDBLabel;

int registeredWith(IComponent* view) {
    int registered = -1;
    kiv::ProcArgs args;
    args.push(&registered);
    view->kpc("registeredCount", args.data());
    return registered;
}

class DBLabelTest : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        Grid3Test::SetUp();
        component = make("kiv.grid3.DBLabel");
        label = IDBLabel::cast(component);
        ASSERT_NE(label, nullptr);
    }
    // A data view handing out a DB view with "r1" (no 1, name 甲, price 2.5) and "r2" (no 2,
    // name 乙), the cursor on "r1".
    IComponent* dataViewWithRecords() {
        IComponent* db = make("kiv.grid3test.DBView");
        IComponent* view = make("kiv.grid3test.DataView");
        grid3test::call(view, "useDBView", db);
        grid3test::fillItems(db);
        dbView = db;
        return view;
    }
    QLabel* widget() { return reinterpret_cast<QLabel*>(component->owner()); }
    std::wstring shown() { return widget()->text().toStdWString(); }
    void moveCursor(const std::string& key) {
        kiv::mvc3::IDBView::cast(dbView)->selectObject(key, L"");
        dbView->kpc("notifyCursorChange", kiv::ProcArgs().data());
    }

    IComponent* component = nullptr;
    IDBLabel* label = nullptr;
    IComponent* dbView = nullptr;
};

TEST_F(DBLabelTest, TheDataViewSlot) {
    IComponent* view = dataViewWithRecords();
    std::vector<IComponent*> plugs;
    EXPECT_TRUE(component->getPlugs("dataview", plugs));  // listing ignores case
    ASSERT_EQ(plugs.size(), 1u);
    EXPECT_EQ(plugs[0], nullptr);
    plugs.clear();
    EXPECT_FALSE(component->getPlugs("FocusGroup", plugs));

    struct Case {
        const char* slot;
        IComponent* plug;
        bool taken;
    };
    const Case cases[] = {
        {"dataview", view, false},  // installing compares exactly
        {"DataView", nullptr, false},
        {"DataView", dbView, false},  // not a data view
        {"DataView", view, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(component->installPlugToSlot(c.slot, c.plug), c.taken) << c.slot;
    }
    EXPECT_EQ(component->getPlug("DataView"), view);
    EXPECT_EQ(registeredWith(dbView), 1);

    component->uninstallPlugFromSlot("dataview", nullptr);  // wrong name: nothing
    EXPECT_EQ(component->getPlug("DataView"), view);
    component->uninstallPlugFromSlot("", nullptr);  // empties whatever is plugged
    EXPECT_EQ(component->getPlug("DataView"), nullptr);
    EXPECT_EQ(registeredWith(dbView), 0);
}

TEST_F(DBLabelTest, AReleasedDataViewUnbindsTheLabelOnce) {
    IComponent* view = dataViewWithRecords();
    ASSERT_TRUE(component->installPlugToSlot("DataView", view));
    release(view);
    EXPECT_EQ(component->getPlug("DataView"), nullptr);
    int detached = 0;
    for (const std::string& entry : grid3test::entriesOf(dbView)) {
        if (entry.rfind("detach", 0) == 0) ++detached;
    }
    EXPECT_EQ(detached, 1);
    EXPECT_EQ(registeredWith(dbView), 0);
}

TEST_F(DBLabelTest, TeardownUnbindsBeforeTheRuntimeDataGoes) {
    IComponent* view = dataViewWithRecords();
    ASSERT_TRUE(component->installPlugToSlot("DataView", view));
    release(component);  // the registration handle still needs the class definition
    EXPECT_EQ(registeredWith(dbView), 0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(DBLabelTest, AWidgetDeletedByItsParentLeavesTheComponentAnswering0) {
    IComponent* view = dataViewWithRecords();
    ASSERT_TRUE(component->installPlugToSlot("DataView", view));
    delete widget();  // as its parent widget would; it unregisters on its way out
    EXPECT_EQ(component->owner(), 0u);
    EXPECT_EQ(label->setFieldName(L"name"), RESULT_NONE);
    EXPECT_EQ(registeredWith(dbView), 0);
    EXPECT_EQ(label->onDataViewCursorChange("r1"), RESULT_OK);
}

TEST_F(DBLabelTest, ThePropertyBlock) {
    Record geometry;
    geometry.setValueByName("_left", 1).setValueByName("_top", 2);
    geometry.setValueByName("_width", 30).setValueByName("_height", 40);
    EXPECT_EQ(component->setProperty("geometry", geometry, Order()), RESULT_OK);
    Record out;
    Order order;
    ASSERT_EQ(component->getProperty("Geometry", out, order), RESULT_OK);
    int width = 0;
    EXPECT_TRUE(out.getValueByName("_width", width));
    EXPECT_EQ(width, 30);
    EXPECT_EQ(order.string(), "_left,_top,_width,_height");

    Record partial;
    partial.setValueByName("_left", 5).setValueByName("_top", 6).setValueByName("_width", 7);
    EXPECT_EQ(component->setProperty("Geometry", partial, Order()), RESULT_NONE);
    EXPECT_EQ(widget()->geometry(), QRect(1, 2, 30, 40));

    Record named;
    named.setValueByName("a", 3).setValueByName("b", 4);
    named.setValueByName("_width", 50).setValueByName("_height", 60);
    EXPECT_EQ(component->setProperty("Geometry", named, Order("a,,b")), RESULT_OK);
    EXPECT_EQ(widget()->geometry(), QRect(3, 4, 50, 60));

    Record ignored;
    Order none;
    EXPECT_EQ(component->setProperty("Visible", ignored, none), RESULT_NO_PROPERTY);
    EXPECT_EQ(component->setProperty("Width", ignored, none), RESULT_NO_PROPERTY);

    Record sized;
    sized.setValueByName("first", 1);
    Order appended("first");
    ASSERT_EQ(component->getProperty("Size", sized, appended), RESULT_OK);
    EXPECT_EQ(appended.string(), "first,_width,_height");
}

TEST_F(DBLabelTest, ANilOrderWritesTheValuesAndNamesNothing) {
    Record out;
    ASSERT_EQ(component->getProperty("Size", out, Order::nil()), RESULT_OK);
    int width = -1;
    EXPECT_TRUE(out.getValueByName("_width", width));
    EXPECT_EQ(Order::nil().count(), 0);
}

TEST_F(DBLabelTest, FontAndLayoutTakeOnlyComponentsOfTheirKind) {
    IComponent* notAFont = make("kiv.grid3test.DBView");
    EXPECT_EQ(label->setFont(notAFont), RESULT_NONE);
    EXPECT_EQ(label->setFont(nullptr), RESULT_NONE);
    EXPECT_EQ(label->setLayout(notAFont), RESULT_NONE);
}

TEST_F(DBLabelTest, AFailingGetLeavesRecordAndOrder) {
    delete widget();
    Record out;
    out.setValueByName("kept", 1);
    Order order("kept");
    EXPECT_EQ(component->getProperty("FontColor", out, order), RESULT_NONE);
    EXPECT_EQ(order.string(), "kept");
    std::string color;
    EXPECT_FALSE(out.getValueByName("_color", color));
}

TEST_F(DBLabelTest, TheLabelFollowsTheCursor) {
    IComponent* view = dataViewWithRecords();
    ASSERT_EQ(label->setFieldName(L"name"), RESULT_OK);
    ASSERT_TRUE(component->installPlugToSlot("DataView", view));
    EXPECT_EQ(shown(), L"甲");
    moveCursor("r2");
    EXPECT_EQ(shown(), L"乙");

    label->setFieldName(L"missing");
    EXPECT_EQ(shown(), L"???");
    moveCursor("nowhere");
    label->setFieldName(L"name");
    EXPECT_EQ(shown(), L"???");

    moveCursor("r1");
    component->uninstallPlugFromSlot("DataView", view);
    moveCursor("r2");
    EXPECT_EQ(shown(), L"甲");  // unbound: the last text stays
}

TEST_F(DBLabelTest, LabelsOfOneFieldShowTheirOwnTextAgainAfterAnotherWasSet) {
    IComponent* view = dataViewWithRecords();
    ASSERT_EQ(label->setFieldName(L"name"), RESULT_OK);
    ASSERT_TRUE(component->installPlugToSlot("DataView", view));
    IComponent* second = make("kiv.grid3.DBLabel");
    IDBLabel::cast(second)->setFieldName(L"name");
    ASSERT_TRUE(second->installPlugToSlot("DataView", view));
    auto* secondWidget = reinterpret_cast<QLabel*>(second->owner());
    ASSERT_EQ(secondWidget->text().toStdWString(), L"甲");

    // Text set on the widget itself is replaced by the value at the next redraw.
    widget()->setText(QStringLiteral("手写"));
    kiv::mvc3::IDBView::cast(dbView)->notifyRedraw();
    EXPECT_EQ(shown(), L"甲");
    moveCursor("r2");
    EXPECT_EQ(shown(), L"乙");
    EXPECT_EQ(secondWidget->text().toStdWString(), L"乙");
}

TEST_F(DBLabelTest, AFormatAppliesAtTheNextRefresh) {
    IComponent* view = dataViewWithRecords();
    label->setFieldName(L"price");
    ASSERT_TRUE(component->installPlugToSlot("DataView", view));
    const std::wstring plain = shown();
    ASSERT_FALSE(plain.empty());
    ASSERT_EQ(label->setFormat(L"{1:%.2f} 元"), RESULT_OK);
    EXPECT_EQ(shown(), plain);
    moveCursor("r1");
    EXPECT_EQ(shown(), L"2.50 元");
    std::wstring format;
    label->format(format);
    EXPECT_EQ(format, L"{1:%.2f} 元");
}

TEST_F(DBLabelTest, AMetaLabelShowsTheTranslatedCaption) {
    IComponent* view = dataViewWithRecords();
    label->setFieldName(L"name");
    ASSERT_TRUE(component->installPlugToSlot("DataView", view));
    ASSERT_EQ(label->setIsMetaLabel(true), RESULT_OK);
    EXPECT_EQ(shown(), kiv::tr(std::string("grid3test.item"), L"名称"));
    moveCursor("r2");
    EXPECT_EQ(shown(), kiv::tr(std::string("grid3test.item"), L"名称"));  // no value shown
    bool meta = false;
    label->isMetaLabel(meta);
    EXPECT_TRUE(meta);
    EXPECT_EQ(label->retranslateMetaLabel(), RESULT_OK);
}

TEST_F(DBLabelTest, FontColourTexts) {
    struct Case {
        const char* set;
        kiv::RESULT result;
        const char* read;
    };
    const Case cases[] = {
        {"255,0,0", RESULT_OK, "255,0,0"},
        {"255,0,0,128", RESULT_OK, "255,0,0,128"},
        {"1,2,3,0", RESULT_OK, ""},
        {"10,20", RESULT_NONE, ""},  // fewer than three parts: the colour stays
        {"300,0,0", RESULT_OK, "44,0,0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(label->setFontColor(c.set), c.result) << c.set;
        std::string read = "unset";
        label->fontColor(read);
        EXPECT_EQ(read, c.read) << c.set;
    }
}

TEST_F(DBLabelTest, AlignmentAndBold) {
    ASSERT_EQ(label->setAlignment(2, 0x80), RESULT_OK);
    int horizontal = 0;
    int vertical = 0;
    label->alignment(horizontal, vertical);
    EXPECT_EQ(horizontal, 2);
    EXPECT_EQ(vertical, 128);
    const std::pair<int, bool> weights[] = {{57, false}, {58, true}};
    for (const auto& weight : weights) {
        label->setFontInfo(L"Sans", 10, weight.first, false);
        bool bold = !weight.second;
        label->fontBold(bold);
        EXPECT_EQ(bold, weight.second) << weight.first;
    }
}

}  // namespace
