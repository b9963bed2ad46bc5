// The site-map window's pop-ups driven directly, with a spy as the window component: the
// run-later codes the window posts are only recorded, and the test runs each step itself.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/navigation/sitemapcalls.h"
#include "kiv.gui/navigation/uinavbar.h"
#include "kiv.gui/navigation/uisitemapmainwindow.h"
#include "kiv.gui/navigation/uisitemapslots.h"
#include "kiv/data/record.h"
#include "sitemap_testsupport.h"

namespace {

using guitest::item;

namespace gui = kiv::gui;
using guitest::call;
using guitest::Made;
using kiv::data::Record;

// A top bar with a module pop-up "pop", an area pop-up "area" and a menu pop-up "menu".
void fillPopups(Record& map) {
    Record& top = map.push("top");
    Record& pop = item(top, "command", "pop");
    pop.setValueByName("module", std::wstring(L"kiv.guitest.SiteModuleB"));
    pop.setValueByName("popup", true);
    Record& area = item(top, "area", "area");
    area.setValueByName("popup", true);
    item(area.push("define"), "areaitem", "tile").setValueByName("label", std::wstring(L"tile"));
    Record& menu = item(top, "menu", "menu");
    menu.setValueByName("popup", true);
    item(menu.push("define").push("group"), "item", "entry")
        .setValueByName("label", std::wstring(L"entry"));
}

class GuiSiteMapPopups : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<gui::UiSiteMapMainWindow>(nullptr, spy_.get());
        window_->setGeometry(20, 20, 600, 400);
        window_->show();
        Record map("sitemap");
        fillPopups(map);
        ASSERT_TRUE(window_->loadSitemap(map));
        guitest::spin(20);
        journal();
    }
    void TearDown() override {
        window_.reset();
        guitest::spin(20);
        journal();
    }

    // Clicks the top-bar item and runs the command as the owner's turn would.
    gui::UiSiteMapMainWindow::PopupModule* open(const char* id) {
        EXPECT_TRUE(window_->activateItem(id)) << id;
        window_->runPendingCommand();
        return window_->currentPopup();
    }
    // The module and region calls the fakes noted since the last look.
    std::vector<std::string> journal() {
        std::vector<std::string> out;
        call(journal_.get(), "calls", {&out});
        return out;
    }
    // How many of the spy's run-later turns carried the code.
    int turnsWith(unsigned code) {
        int count = 0;
        for (const std::wstring& record : guitest::records(spy_.get())) {
            std::wistringstream words(record);
            std::wstring word;
            words >> word;
            if (word != L"runlater") continue;
            while (words >> word) {
                if (word == std::to_wstring(code)) {
                    ++count;
                    break;
                }
            }
        }
        return count;
    }
    void clearSpy() { call(spy_.get(), "clear"); }

    kiv::IComponent* application_ = guitest::application();
    Made spy_{"kiv.guitest.Spy"};
    Made journal_{"kiv.guitest.SiteCallback"};
    std::unique_ptr<gui::UiSiteMapMainWindow> window_;
};

TEST_F(GuiSiteMapPopups, AClosingPopupIsNotPlacedAgainAndASecondClickOpensNothing) {
    struct Case {
        const char* id;
        bool byView;  // closed through its module's view, else through its name
    };
    for (const Case& test :
         {Case{"pop", true}, Case{"pop", false}, Case{"area", false}, Case{"menu", false}}) {
        gui::UiSiteMapMainWindow::PopupModule* popup = open(test.id);
        ASSERT_NE(popup, nullptr) << test.id;
        QPointer<QWidget> widget = popup->widget();
        ASSERT_TRUE(widget && widget->isVisible()) << test.id;
        kiv::IComponent* view = gui::sitemap::sceneOf(popup->module().component());
        // An outside click hides the pop-up; area and menu panels report it themselves.
        widget->hide();
        if (test.byView) {
            window_->closePopupOf(view);
        } else {
            window_->closePopup(test.id, nullptr);
        }
        // The window moves before the deletion's turn.
        window_->move(window_->pos() + QPoint(10, 10));
        window_->placeCurrentPopup();
        EXPECT_FALSE(widget->isVisible()) << test.id;
        // The click that hid it arrives now: it closes, it does not open again.
        EXPECT_EQ(open(test.id), nullptr) << test.id;
        window_->deletePendingPopups();
        EXPECT_TRUE(window_->popupWindows().empty());
        EXPECT_EQ(window_->bar(gui::kNavTop)->findItem(test.id)->state(), 0) << test.id;
        EXPECT_NE(open(test.id), nullptr) << test.id << ": open again after the deletion";
        window_->closePopup(test.id, nullptr);
        window_->deletePendingPopups();
        guitest::spin(10);
    }
    const std::vector<std::string> made = journal();
    EXPECT_EQ(std::count(made.begin(), made.end(), "close B"), 4);
}

TEST_F(GuiSiteMapPopups, RepaintsPlaceNothingAndAMoveIsFollowedOnce) {
    gui::UiSiteMapMainWindow::PopupModule* popup = open("pop");
    ASSERT_NE(popup, nullptr);
    window_->placeCurrentPopup();
    QWidget* widget = popup->widget();
    const QRect placed = widget->geometry();
    guitest::spin(20);
    clearSpy();
    for (int i = 0; i < 3; ++i) window_->repaint();
    guitest::spin(20);
    EXPECT_EQ(turnsWith(gui::UiSiteMapMainWindow::kPlacePopup), 0);

    window_->move(window_->pos() + QPoint(10, 10));
    ASSERT_TRUE(guitest::waitUntil([&] { return turnsWith(2) > 0; }));
    for (int i = 0; i < 3; ++i) window_->repaint();
    guitest::spin(20);
    // Posted once until the placement runs.
    EXPECT_EQ(turnsWith(gui::UiSiteMapMainWindow::kPlacePopup), 1);
    window_->placeCurrentPopup();
    EXPECT_EQ(widget->geometry(), placed.translated(10, 10));
    EXPECT_TRUE(widget->isVisible());
}

TEST_F(GuiSiteMapPopups, AnOpenPanelGoesOnceWhenTheWindowCloses) {
    for (const char* id : {"area", "menu"}) {
        gui::UiSiteMapMainWindow::PopupModule* popup = open(id);
        ASSERT_NE(popup, nullptr) << id;
        QPointer<QWidget> panel = popup->widget();
        ASSERT_TRUE(panel && panel->isVisible()) << id;
        // Its hide on the way out reports it closed while the window is deleting it.
        EXPECT_TRUE(window_->close()) << id;
        EXPECT_EQ(window_->currentPopup(), nullptr) << id;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(panel.isNull()) << id;
        window_->deletePendingPopups();
        Record map("sitemap");
        fillPopups(map);
        ASSERT_TRUE(window_->loadSitemap(map));
        window_->show();
    }
}

}  // namespace
