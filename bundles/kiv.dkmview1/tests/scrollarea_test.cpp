// The scroll area offscreen: a drawing shown at its page size or bounds, loads that fail or are
// refused, the frame, the forwarded antialias flag, the focus and the focus group slot.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <string>
#include <utility>
#include <vector>

#include "kiv.dkmview1/drawing/pxlscrollareaimpl.h"
#include "kiv.dkmview1/drawing/pxlscrollareawidget.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kx/base/resource.h"
#include "viewtesting.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::dkmview1::PxlScrollAreaImpl;
using kiv::dkmview1::ui_PxlScrollArea;

// The content is empty, so a view of 1600 by 900 can only come from page_size, which the interface
// block declares as a property of type "size".
const char* const kPaged = R"d(r{ page_size={ w=1600; h=900 }
    interface{ properties{ page_size{ type="size" } } } content{ } })d";

class ScrollAreaTest : public viewtest::ViewBundleTest {
protected:
    void SetUp() override {
        ViewBundleTest::SetUp();
        ASSERT_TRUE(roots.isValid());
        ASSERT_TRUE(outside.isValid());
        // Makes ":h68scroll/x.pxl" name a file in roots. The folder outside has no alias, so a
        // drawing there is a real file that the area has to refuse.
        kx::appendResourceAlias(L"h68scroll", roots.path().toStdWString());
        area = dynamic_cast<PxlScrollAreaImpl*>(make("kiv.dkmview1.PxlScrollArea"));
        ASSERT_NE(area, nullptr);
        ASSERT_NE(widget(), nullptr);
    }

    static std::wstring write(const QTemporaryDir& dir, const char* name, const char* text) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return dir.filePath(name).toStdWString();
    }
    ui_PxlScrollArea* widget() const {
        return reinterpret_cast<ui_PxlScrollArea*>(static_cast<uintptr_t>(area->owner()));
    }
    // Reads the address by property name, in lower case, and not through a getter. The "?" stays
    // if the record has no "_url", so a missing value is not mistaken for an empty address.
    std::wstring url() const {
        Record values;
        kiv::Order order;
        std::wstring shown = L"?";
        EXPECT_EQ(area->getProperty("pxlurl", values, order), RESULT_OK);
        values.getValueByName("_url", shown);
        return shown;
    }

    QTemporaryDir roots;
    QTemporaryDir outside;
    PxlScrollAreaImpl* area = nullptr;
};

TEST_F(ScrollAreaTest, APagedDrawingKeepsItsPageSizeAndScrollsInASmallerArea) {
    write(roots, "paged.pxl", kPaged);
    // 800 by 600 is smaller than the page in both directions, so both scroll bars are needed. The
    // events processed after loading let sizes and visibility settle before they are checked.
    widget()->resize(800, 600);
    widget()->show();
    ASSERT_EQ(area->setPxlUrl(L":h68scroll/paged.pxl"), RESULT_OK);
    QApplication::processEvents();
    EXPECT_EQ(widget()->view().size(), QSize(1600, 900));
    EXPECT_TRUE(widget()->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(widget()->verticalScrollBar()->isVisible());
    EXPECT_EQ(url(), L":h68scroll/paged.pxl");  // as given, not resolved
}

TEST_F(ScrollAreaTest, FailedOrRefusedLoadsKeepTheAddressShownBefore) {
    write(roots, "paged.pxl", kPaged);
    ASSERT_EQ(area->setPxlUrl(L":h68scroll/paged.pxl"), RESULT_OK);
    // The area differs from the scene here: a scene keeps the URL of a missing file, while the
    // area goes on reporting the last address that loaded.
    EXPECT_EQ(area->setPxlUrl(L":h68scroll/absent.pxl"), RESULT_NONE);
    EXPECT_EQ(url(), L":h68scroll/paged.pxl");
    const std::wstring stray = write(outside, "stray.pxl", kPaged);
    EXPECT_EQ(area->setPxlUrl(stray), RESULT_NONE);
    EXPECT_EQ(area->setPxlUrl(L""), RESULT_NONE);
    EXPECT_EQ(url(), L":h68scroll/paged.pxl");
}

TEST_F(ScrollAreaTest, FrameAntialiasAndSizeHintsByName) {
    struct Case {
        int set;
        int readBack;
    };
    // Negative widths are taken as zero: -3 is accepted with RESULT_OK and reads back as 0, while
    // 0 and 2 come back unchanged.
    for (const Case& c : {Case{0, 0}, Case{-3, 0}, Case{2, 2}}) {
        Record values;
        values.setValueByName("_width", c.set, true);
        EXPECT_EQ(area->setProperty("FrameWidth", values, kiv::Order()), RESULT_OK);
        // -1 matches none of the expected widths, so a getter that writes nothing is noticed.
        int width = -1;
        ASSERT_EQ(area->frameWidth(width), RESULT_OK);
        EXPECT_EQ(width, c.readBack) << c.set;
    }
    // Trying both values keeps the check from passing merely because the view already had the flag
    // it was given.
    for (bool on : {false, true}) {
        Record values;
        values.setValueByName("_antialias", on, true);
        EXPECT_EQ(area->setProperty("Antialias", values, kiv::Order()), RESULT_OK);
        EXPECT_EQ(widget()->view().antialias(), on);
    }
    Record size;
    size.setValueByName("_width", 10, true);
    size.setValueByName("_height", 10, true);
    kiv::Order order;
    // Both names answer RESULT_NONE for writing and for reading, even with a complete width and
    // height in the record.
    for (const char* name : {"SizeHint", "MinimumSizeHint"}) {
        EXPECT_EQ(area->setProperty(name, size, kiv::Order()), RESULT_NONE) << name;
        EXPECT_EQ(area->getProperty(name, size, order), RESULT_NONE) << name;
    }
}

TEST_F(ScrollAreaTest, SetFocusGivesTheFocus) {
    widget()->show();
    // Qt reports focus only for a widget in the active window, so the area is shown and activated
    // before it is given the focus, and the events are processed before the check.
    widget()->activateWindow();
    ASSERT_EQ(area->setFocus(), RESULT_OK);
    QApplication::processEvents();
    EXPECT_TRUE(widget()->hasFocus());
}

// A scroll area that journals what its focus group slot reports.
class JournalingScrollArea : public PxlScrollAreaImpl {
public:
    using PxlScrollAreaImpl::PxlScrollAreaImpl;
    // Only records the call, without passing it on to the base class, so the journal holds the
    // reports in the order the slot makes them.
    void onInstallPlug(const std::string& slot, kiv::IComponent* plug) override {
        journal.push_back({"install " + slot, plug});
    }
    void onUninstallPlug(const std::string& slot, kiv::IComponent* plug) override {
        journal.push_back({"uninstall " + slot, plug});
    }
    std::vector<std::pair<std::string, kiv::IComponent*>> journal;
};

TEST_F(ScrollAreaTest, ASecondFocusGroupReplacesTheFirstWhichHearsItsUninstallFirst) {
    kiv::MetaObject* meta =
        kiv::ComponentFactory::instance().findMetaObject("kiv.dkmview1.PxlScrollArea");
    ASSERT_NE(meta, nullptr);
    // Built directly from the registered meta object, because the factory would make the plain
    // class. It is therefore not on the base class's list and the test releases it itself, while
    // both focus groups are still alive.
    auto* journaling = new JournalingScrollArea(meta, nullptr);
    kiv::IComponent* first = make("kiv.gui.FocusGroup");
    kiv::IComponent* second = make("kiv.gui.FocusGroup");
    ASSERT_TRUE(journaling->setFocusGroup(first));
    ASSERT_TRUE(journaling->setFocusGroup(second));
    using Entry = std::pair<std::string, kiv::IComponent*>;
    // The change is reported as a removal followed by an installation: the first group is reported
    // as uninstalled before the second is reported as installed.
    EXPECT_EQ(journaling->journal, (std::vector<Entry>{{"install FocusGroup", first},
                                                       {"uninstall FocusGroup", first},
                                                       {"install FocusGroup", second}}));
    journaling->release();
}

TEST_F(ScrollAreaTest, TheSlotNameCountsExactlyForInstallingButNotForListing) {
    kiv::IComponent* first = make("kiv.gui.FocusGroup");
    kiv::IComponent* second = make("kiv.gui.FocusGroup");
    std::vector<kiv::IComponent*> listed;
    EXPECT_FALSE(area->installPlugToSlot("focusgroup", first));  // installing compares exactly
    EXPECT_TRUE(area->getPlugs("focusgroup", listed));           // listing does not
    // An empty slot is listed as one null entry, not as an empty list. The call's true result says
    // that the slot was found, not that it is filled.
    EXPECT_EQ(listed, std::vector<kiv::IComponent*>{nullptr});
    ASSERT_TRUE(area->installPlugToSlot("FocusGroup", first));
    ASSERT_TRUE(area->installPlugToSlot("FocusGroup", second));
    // Cleared before each listing, so that every comparison sees the result of a single call.
    listed.clear();
    area->getPlugs("FocusGroup", listed);
    EXPECT_EQ(listed, std::vector<kiv::IComponent*>{second});
    // The slot holds second at this point, yet naming first is enough to empty it.
    area->uninstallPlugFromSlot("FocusGroup", first);  // any focus group empties the slot
    listed.clear();
    area->getPlugs("FocusGroup", listed);
    EXPECT_EQ(listed, std::vector<kiv::IComponent*>{nullptr});
}

}  // namespace
