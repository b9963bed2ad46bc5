// The symbol library browser as a component: made by id and called by name on a temporary
// library, its pages, the remembered libraries, the palette, drags into a real drawing view
// and the opening of symbols through the workbench.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>

#include <memory>
#include <string>

#include "kiv.gui/widget/nativewidget.h"
#include "kiv.pxlt/ids.h"
#include "kiv.pxlt/library/pxlfolderhelper.h"
#include "kiv.pxlt/library/pxlfolderimpl.h"
#include "kiv.pxlt/library/symbollistitems.h"
#include "kiv.pxlt/library/symbollists.h"
#include "kiv.pxlt/library/vtoolbox.h"
#include "kiv.pxlt/library/vtoolboxbutton.h"
#include "kiv.pxlt/platform/pxlviewwidget.h"
#include "kiv/base/bytearray.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/runtime/config.h"
#include "kivtest/kpccall.h"
#include "kivtest/tempdir.h"
#include "kx/base/base64.h"
#include "kx/base/resource.h"
#include "kx/data/data.h"
#include "kx/file/pxlfile.h"
#include "pxlttesting.h"
#include "symbollibrarytesting.h"

namespace {

using kiv::IComponent;
using kiv::data::Record;
using kiv::pxlt::PXLFolderImpl;
using kiv::pxlt::QLibListWidget;

// Key of the stored record that holds "lastPxlPath" and "lastLibs". The tests read it back from
// the configuration rather than asking the browser, so they see what was really saved.
constexpr const char* kLibraryOption = "kiv.pxlt.option";

// Each test gets its own temporary library root with two libraries: "pumps.v2" directly below it
// and "valves" inside the plain folder "group". target.pxl lies in the root, outside both, and
// serves as a drawing to drop symbols into. Tests make a browser, give it the root with
// changeWorkingLocation and mostly call reload before they look at pages or menus. What a browser
// remembers passes to the next one through the configuration, so a second browser in the same test
// stands for the next program start.
class PXLFolderTest : public pxlttest::PxltComponentTest {
protected:
    void SetUp() override {
        PxltComponentTest::SetUp();
        pxlttest::qtApplication();
        // The contents matter to later checks: a.pxl carries an 8 by 8 thumbnail and so has an
        // icon, and together with pic.png it makes the two tiles expected on the "pumps.v2" page.
        ASSERT_TRUE(pxlttest::writeDrawing(dir.file("pumps.v2/a.pxl"), pxlttest::pngBytes(8, 8)));
        ASSERT_TRUE(pxlttest::writePng(dir.file("pumps.v2/pic.png"), 20, 20));
        ASSERT_TRUE(pxlttest::writeDrawing(dir.file("group/valves/v.pxl")));
        ASSERT_TRUE(pxlttest::writeDrawing(dir.file("target.pxl")));
        // The last character, the separator, is dropped so that joins such as root + L"/group"
        // hold a single slash and compare equal to the paths the browser reports.
        root = dir.wfile("");
        root.pop_back();
        // Library references (":lib/...") resolve below the temporary library.
        kx::appendResourceAlias(L"lib", root);
        // "lastPxlPath" is a marker that no test changes. Reading it back later shows that saving
        // "lastLibs" keeps the other values of the record.
        Record option;
        option.setValueByName("lastPxlPath", std::wstring(L"/projects/last"));
        // No library was open at the last exit.
        option.push("lastLibs");
        // Written before a test makes its browser. A test that needs another starting state has to
        // change the record before it calls browser().
        kiv::writeConfig(kLibraryOption, option);
        make("kiv.pxlt.PxlUtil");
    }
    void TearDown() override {
        kiv::deleteConfig(kLibraryOption);
        PxltComponentTest::TearDown();
    }

    // A browser of the bundle's class whose workbench is the recording double.
    std::unique_ptr<PXLFolderImpl, kivtest::ComponentReleaser> browser() {
        // The object is constructed directly, not through make(), so that tests can call
        // PXLFolderImpl's own methods and choose the workbench id. The check is EXPECT because
        // ASSERT returns without a value, which does not compile in a function that returns one.
        kiv::MetaObject* meta =
            kiv::ComponentFactory::instance().findMetaObject("kiv.pxlt.PXLFolder");
        EXPECT_NE(meta, nullptr);
        return std::unique_ptr<PXLFolderImpl, kivtest::ComponentReleaser>(
            new PXLFolderImpl(meta, nullptr, "kiv.pxltlib.Workbench"));
    }

    static std::wstring lastPxlPath() {
        Record option;
        kiv::readConfig(kLibraryOption, option);
        std::wstring path;
        option.getValueByName("lastPxlPath", path);
        return path;
    }
    // A program's first start: no "lastLibs" at all.
    static void neverRecordedLastLibs() {
        // Removing the entry differs from leaving it empty: an empty list means that nothing was
        // open, a missing one that nothing was ever recorded. SetUp has pushed the entry, so
        // indexOf finds it; without it the cast would turn a negative index into a huge one.
        Record option;
        kiv::readConfig(kLibraryOption, option);
        option.remove(static_cast<unsigned>(option.indexOf("lastLibs")));
        kiv::writeConfig(kLibraryOption, option);
    }
    static bool remembered(const std::string& id) {
        Record option;
        kiv::readConfig(kLibraryOption, option);
        // The validity test comes first, so a record without "lastLibs" counts as not remembering
        // the library.
        return option.at("lastLibs").isValid() && option.at("lastLibs").indexOf(id) >= 0;
    }
    static QAction* menuEntry(QMenu& menu, const QString& id) {
        // Depth-first search by the id stored in the action's data. An action is compared before
        // its sub-menu is entered, so "group/valves" is found one level down, below the entry for
        // its folder. The result is null when no entry matches.
        for (QAction* action : menu.actions()) {
            if (action->data().toString() == id) return action;
            if (action->menu() != nullptr) {
                if (QAction* inner = menuEntry(*action->menu(), id)) return inner;
            }
        }
        return nullptr;
    }
    static QLibListWidget* pageOf(PXLFolderImpl& folder, const std::string& id) {
        const auto found = folder.libraries().find(id);
        // Null has two meanings here: the library is not known, or it is known but has no open
        // page. Tests for a closed page accept both.
        return found == folder.libraries().end() ? nullptr : found->second->page.data();
    }

    // The test framework makes a new fixture object for each test, so index files written by one
    // test are not seen by another.
    kivtest::TempDir dir;
    std::wstring root;
};

TEST_F(PXLFolderTest, MadeByIdAndCalledByName) {
    IComponent* folder = make("kiv.pxlt.PXLFolder");
    ASSERT_NE(folder, nullptr);
    std::wstring location = root;
    EXPECT_EQ(kivtest::call(folder, "changeWorkingLocation", location), kiv::RESULT_OK);
    // The same location a second time is no change, and the call reports that with RESULT_NONE
    // instead of RESULT_OK.
    EXPECT_EQ(kivtest::call(folder, "changeWorkingLocation", location), kiv::RESULT_NONE);
    EXPECT_EQ(kivtest::call(folder, "refresh"), kiv::RESULT_OK);
    // refresh writes an index file into both library folders, also the nested one. Pages are later
    // loaded from these files.
    EXPECT_TRUE(std::filesystem::exists(dir.file("pumps.v2/_lib.info")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("group/valves/_lib.info")));
    Record tree;
    ASSERT_EQ(kivtest::call(folder, "folderTree", tree), kiv::RESULT_OK);
    EXPECT_EQ(tree.keyword(), "libs");
    // Two entries for three things in the root: the folder "group" comes first, then the library
    // "pumps.v2". The loose target.pxl adds none.
    ASSERT_EQ(tree.count(), 2u);
    EXPECT_EQ(tree.at(0u).keyword(), "folder");
    EXPECT_EQ(tree.at(1u).keyword(), "lib");
    std::string id;
    tree.at(1u).getValueByName("id", id);
    EXPECT_EQ(id, "pumps.v2");
    Record files;
    std::wstring group = root + L"/group";
    ASSERT_EQ(kivtest::call(folder, "folderContents", group, files), kiv::RESULT_OK);
    ASSERT_EQ(files.count(), 1u);
    // Names are relative to the folder asked for: for root/group the symbol is "valves/v.pxl", not
    // "group/valves/v.pxl". The _lib.info that refresh wrote beside it is not listed.
    EXPECT_EQ(files.at(0u).keyword(), "valves/v.pxl");
}

TEST_F(PXLFolderTest, BuildsTheFixedPagesAndTheSixteenCommands) {
    const pxlttest::EntityCommands commands;  // the palette shows their labels
    auto folder = browser();
    // No reload follows: changeWorkingLocation alone has to build the tool box.
    ASSERT_EQ(folder->changeWorkingLocation(root), kiv::RESULT_OK);
    kiv::pxlt::VToolBox* box = folder->toolBox();
    // With an empty "lastLibs" there are just the fixed pages, at 0 to 3. Other tests rely on this
    // when they expect the first library page at index 4.
    ASSERT_EQ(box->count(), 4);
    const QStringList titles{"基本绘图", "内置仪表", "控制对象", "基本绘图形状"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(box->buttonAt(i)->text(), titles[i]);
    EXPECT_EQ(box->currentIndex(), 0);
    QListWidget* palette = folder->commandPalette();
    ASSERT_EQ(palette->count(), 16);
    // The order is part of the check, since tests of palette clicks pick items by position: 1 is
    // "pline" and 4 is "circle".
    const char* names[] = {"line",  "pline",    "curve2p", "curve", "circle",    "torus",
                           "arc3p", "torusarc", "chord3p", "pie3p", "rectangle", "text",
                           "mtext", "rtext",    "pipe",    "led"};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(palette->item(i)->data(kiv::pxlt::CommandRole).toString(), names[i]);
    }
    EXPECT_EQ(palette->item(1)->text(), QString::fromUtf8("多义线"));
    EXPECT_EQ(palette->item(10)->text(), QString::fromUtf8("矩形"));
}

TEST_F(PXLFolderTest, LastLibrariesAreReopenedAndTheCloseBoxForgetsThem) {
    {
        // The inner scope ends the first browser before the second is made, so what the second one
        // reopens can come from the stored record alone.
        auto folder = browser();
        folder->changeWorkingLocation(root);
        folder->reload();
        Record tree;
        folder->folderTree(tree);
        QPushButton button;
        // No button is plugged into this browser, so the menu is attached by hand from the folder
        // tree.
        folder->helper()->attachLibMenu(tree, &button);
        QAction* pumps = menuEntry(folder->helper()->libMenu(), "pumps.v2");
        ASSERT_NE(pumps, nullptr);
        // Triggering the entry does three things that are checked next: it opens the page, makes
        // it current and records the library.
        pumps->trigger();
        ASSERT_NE(pageOf(*folder, "pumps.v2"), nullptr);
        EXPECT_EQ(folder->toolBox()->currentIndex(), 4);
        EXPECT_EQ(pageOf(*folder, "pumps.v2")->count(), 2);
        EXPECT_TRUE(remembered("pumps.v2"));
        // A library that cannot be opened is neither checked nor remembered.
        QAction* gone = folder->helper()->libMenu().addAction("gone");
        // A checkable action flips its check before it signals the trigger. Finding it unchecked
        // afterwards shows that the handler took the check back when the opening failed.
        gone->setCheckable(true);
        gone->setData(QStringLiteral("gone"));
        gone->trigger();
        EXPECT_FALSE(gone->isChecked());
        EXPECT_FALSE(remembered("gone"));
        EXPECT_EQ(lastPxlPath(), L"/projects/last");
    }
    auto again = browser();
    again->changeWorkingLocation(root);
    QLibListWidget* page = pageOf(*again, "pumps.v2");
    ASSERT_NE(page, nullptr);
    kiv::pxlt::VToolBox* box = again->toolBox();
    const int index = box->indexOf(page);
    // The page is back after changeWorkingLocation, without the menu or a reload, in the first
    // place behind the four fixed pages.
    ASSERT_EQ(index, 4);
    // Stands for a click on the close box. It has to remove the page and also take the library out
    // of the stored list, or the next start would bring it back.
    box->buttonCloseClicked(index);
    EXPECT_EQ(pageOf(*again, "pumps.v2"), nullptr);
    EXPECT_EQ(box->count(), 4);
    EXPECT_FALSE(remembered("pumps.v2"));
    EXPECT_EQ(lastPxlPath(), L"/projects/last");
}

TEST_F(PXLFolderTest, AFirstStartOpensEveryLibraryAndAClosedOneStaysClosed) {
    // Must run before the first browser is made, because SetUp has stored an empty list, which
    // would open no library.
    neverRecordedLastLibs();
    {
        auto folder = browser();
        folder->changeWorkingLocation(root);
        folder->reload();
        for (const char* id : {"pumps.v2", "group/valves"}) {
            EXPECT_NE(pageOf(*folder, id), nullptr) << id;
            // Opening everything also records everything. That turns the missing list into a real
            // one, so later starts follow the list.
            EXPECT_TRUE(remembered(id)) << id;
        }
        EXPECT_EQ(lastPxlPath(), L"/projects/last");
        kiv::pxlt::VToolBox* box = folder->toolBox();
        // One of the two pages is closed, so the stored list shrinks to "group/valves", and the
        // second browser has to open just that one.
        box->buttonCloseClicked(box->indexOf(pageOf(*folder, "pumps.v2")));
    }
    auto again = browser();
    again->changeWorkingLocation(root);
    EXPECT_EQ(pageOf(*again, "pumps.v2"), nullptr);
    EXPECT_NE(pageOf(*again, "group/valves"), nullptr);
}

TEST_F(PXLFolderTest, EveryLibraryClosedAfterAFirstStartStaysClosed) {
    neverRecordedLastLibs();
    {
        auto folder = browser();
        folder->changeWorkingLocation(root);
        folder->reload();
        kiv::pxlt::VToolBox* box = folder->toolBox();
        for (const char* id : {"pumps.v2", "group/valves"}) {
            ASSERT_NE(pageOf(*folder, id), nullptr) << id;
            // After the second pass the stored list is empty but must still exist. If it were
            // dropped, the next browser would take this for a first start and open both libraries
            // again.
            box->buttonCloseClicked(box->indexOf(pageOf(*folder, id)));
        }
    }
    auto again = browser();
    again->changeWorkingLocation(root);
    EXPECT_EQ(pageOf(*again, "pumps.v2"), nullptr);
    EXPECT_EQ(pageOf(*again, "group/valves"), nullptr);
}

TEST_F(PXLFolderTest, RebuildKeepsTheOpenPageWhileItExists) {
    auto folder = browser();
    folder->changeWorkingLocation(root);
    folder->reload();
    kiv::pxlt::VToolBox* box = folder->toolBox();
    // A page other than the first is chosen, because index 0 would also result from a rebuild that
    // forgets the open page.
    box->setCurrentIndex(2);
    folder->reload();
    EXPECT_EQ(box->count(), 4);
    EXPECT_EQ(box->currentIndex(), 2);
    EXPECT_EQ(box->buttonAt(2)->text(), QString::fromUtf8("控制对象"));
    int index = -1;
    // index is an output: it receives the position of the page in the tool box. Unlike the menu
    // entry, this call opens a page without recording the library.
    ASSERT_TRUE(folder->openLibraryPage("pumps.v2", index));
    box->setCurrentIndex(index);
    // The library is not remembered: after the rebuild its page is gone and the first opens.
    folder->reload();
    EXPECT_EQ(box->count(), 4);
    EXPECT_EQ(box->currentIndex(), 0);
    // Without a working location the fixed pages are still built, over an empty tree.
    auto empty = browser();
    // reload on a browser that was never given a location must still succeed.
    EXPECT_EQ(empty->reload(), kiv::RESULT_OK);
    EXPECT_EQ(empty->toolBox()->count(), 4);
    Record tree;
    empty->folderTree(tree);
    EXPECT_EQ(tree.count(), 0u);
}

TEST_F(PXLFolderTest, PluggedButtonCarriesTheMenuAndThePluggedFrameShowsTheToolBox) {
    IComponent* button = make("kiv.gui.Button");
    IComponent* frame = make("kiv.gui.FrameContainer");
    IComponent* layout = make("kiv.gui.VLayout");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(layout, nullptr);
    // The frame gets its layout before the tool box is plugged into it.
    EXPECT_EQ(kivtest::call(frame, "setLayout", layout), kiv::RESULT_OK);
    auto* pushButton = qobject_cast<QPushButton*>(kiv::gui::nativeWidget(button));
    QWidget* frameWidget = kiv::gui::nativeWidget(frame);
    ASSERT_NE(pushButton, nullptr);
    ASSERT_NE(frameWidget, nullptr);
    auto folder = browser();
    // Both plugs go in before the location is set and the tree is built, so the menu has to reach
    // the button during the rebuild without a further call.
    ASSERT_TRUE(folder->installPlugToSlot("MenuButton", button));
    ASSERT_TRUE(folder->installPlugToSlot("ToolBoxContainer", frame));
    // Plugging in puts the tool box below the frame in the widget tree; that, rather than
    // visibility, is what is tested.
    EXPECT_TRUE(frameWidget->isAncestorOf(folder->toolBox()));
    folder->changeWorkingLocation(root);
    folder->reload();
    ASSERT_EQ(pushButton->menu(), &folder->helper()->libMenu());
    EXPECT_NE(menuEntry(folder->helper()->libMenu(), "pumps.v2"), nullptr);
    // The valves library sits in a sub-menu titled with its folder.
    EXPECT_NE(menuEntry(folder->helper()->libMenu(), "group/valves"), nullptr);
    // The plug is taken out while the frame and the browser both still live; the browser goes at
    // the end of this scope.
    folder->uninstallPlugFromSlot("ToolBoxContainer", frame);
}

TEST_F(PXLFolderTest, PaletteClickGoesToTheCurrentEditorOnly) {
    auto folder = browser();
    folder->changeWorkingLocation(root);
    QListWidget* palette = folder->commandPalette();
    // Four clicks in all, of which the middle two happen while an editor is current. This first
    // one has no receiver and must pass without effect.
    folder->helper()->onCommandListWidgetItemClicked(palette->item(1));
    IComponent* editor = make("kiv.pxltlib.Editor");
    ASSERT_NE(editor, nullptr);
    folder->setCurrentEditor(editor);
    folder->helper()->onCommandListWidgetItemClicked(palette->item(1));
    folder->helper()->onCommandListWidgetItemClicked(palette->item(4));
    folder->setCurrentEditor(nullptr);
    // The editor still exists but is no longer current, so "line" must not appear in its record,
    // which stays at "pline" and "circle".
    folder->helper()->onCommandListWidgetItemClicked(palette->item(0));
    Record commands;
    kiv::callProcedure(editor, "commands", commands);
    ASSERT_EQ(commands.count(), 2u);
    EXPECT_EQ(commands.at(0u).keyword(), "pline");
    EXPECT_EQ(commands.at(1u).keyword(), "circle");
}

// A symbol saved after its page was opened shows the thumbnail it now stores, on its tile and
// in the library's index, without a rebuild of the library.
TEST_F(PXLFolderTest, ASavedSymbolShowsItsNewThumbnailOnItsTile) {
    // Written without a thumbnail and before reload, so the library's index gets an entry for it
    // that has no icon.
    ASSERT_TRUE(pxlttest::writeDrawing(dir.file("pumps.v2/new.pxl")));
    auto folder = browser();
    folder->changeWorkingLocation(root);
    folder->reload();
    int index = -1;
    ASSERT_TRUE(folder->openLibraryPage("pumps.v2", index));
    QLibListWidget* page = pageOf(*folder, "pumps.v2");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->watchedIndex(), dir.wfile("pumps.v2/_lib.info"));
    // Looks the tile up afresh by its shown text, which is the file name without its extension:
    // "new" for new.pxl.
    auto tile = [page](const char* name) -> QListWidgetItem* {
        for (int i = 0; i < page->count(); ++i) {
            if (page->item(i)->text() == QString::fromUtf8(name)) return page->item(i);
        }
        return nullptr;
    };
    // Reads the index from disk on each call and gives the size of the stored icon in bytes, or 0
    // when the entry or its icon is missing. Names in the index keep their extension, unlike the
    // tile texts.
    auto indexIcon = [this](const wchar_t* name) {
        Record index;
        EXPECT_TRUE(index.loadFromRecordFile(dir.wfile("pumps.v2/_lib.info")));
        for (unsigned i = 0; i < index.count(); ++i) {
            std::wstring entry;
            index.at(i).getValueByName("name", entry);
            kiv::ByteArray bytes;
            if (entry == name && index.at(i).getValueByName("icon", bytes)) return bytes.size();
        }
        return 0u;
    };
    ASSERT_NE(tile("new"), nullptr);
    ASSERT_NE(tile("a"), nullptr);
    EXPECT_TRUE(tile("new")->icon().isNull());
    EXPECT_FALSE(tile("a")->icon().isNull());
    // Kept to show later that updating one symbol leaves the icon of its neighbour in the index as
    // it was.
    const auto aIcon = indexIcon(L"a.pxl");
    // Nothing was written since the page was read.
    EXPECT_EQ(page->refreshChangedThumbnails(), 0);

    const QByteArray saved = pxlttest::pngBytes(12, 12);
    ASSERT_TRUE(pxlttest::writeDrawing(dir.file("pumps.v2/new.pxl"), saved));
    // Called directly, so the test does not wait for the folder watch. The result counts the one
    // file that changed.
    EXPECT_EQ(page->refreshChangedThumbnails(), 1);
    EXPECT_FALSE(tile("new")->icon().isNull());
    // The stored icon is as long as the PNG data given to the drawing, so an icon that stayed
    // empty or was cut short would show here.
    EXPECT_EQ(indexIcon(L"new.pxl"), static_cast<unsigned>(saved.size()));
    EXPECT_EQ(indexIcon(L"a.pxl"), aIcon);
    // Seen once, the file gives nothing more until it is written again.
    EXPECT_EQ(page->refreshChangedThumbnails(), 0);
    // The next start reads the tile from the index.
    QLibListWidget again;
    // This list stands alone, outside any tool box, so its tiles can come from nothing but the
    // index file.
    again.libID = "pumps.v2";
    ASSERT_TRUE(kiv::pxlt::loadLibList(&again, dir.wfile("pumps.v2/_lib.info")));
    bool shown = false;
    for (int i = 0; i < again.count(); ++i) {
        if (again.item(i)->text() == "new") shown = !again.item(i)->icon().isNull();
    }
    EXPECT_TRUE(shown);
}

// Saved again with the picture its entry holds, a symbol leaves the library's index unwritten;
// a changed picture is written.
TEST_F(PXLFolderTest, ASymbolSavedWithTheSamePictureLeavesTheIndexUnwritten) {
    auto folder = browser();
    folder->changeWorkingLocation(root);
    folder->reload();
    int index = -1;
    ASSERT_TRUE(folder->openLibraryPage("pumps.v2", index));
    QLibListWidget* page = pageOf(*folder, "pumps.v2");
    ASSERT_NE(page, nullptr);
    // An atomic write replaces the file: a new inode is a new write.
    auto indexInode = [this] {
        struct stat info {};
        EXPECT_EQ(::stat(dir.file("pumps.v2/_lib.info").c_str(), &info), 0);
        return info.st_ino;
    };
    // The drawing of the set-up with a longer label, so that its size differs.
    auto save = [this](const QByteArray& thumbnail, const char* label) {
        kx::Data tree;
        tree.push("define").setValue("label", label);
        std::string encoded;
        // The picture is stored as Base64 text under "bits" of "_thumbnail".
        kx::Base64Encode(thumbnail.constData(), static_cast<uint32_t>(thumbnail.size()), encoded);
        kx::Data preview;
        preview.setValue("bits", encoded);
        tree.setValue("_thumbnail", preview);
        return kx::writePxlFile(dir.wfile("pumps.v2/a.pxl"), tree, kx::PXL_TEXT);
    };
    const auto before = indexInode();
    ASSERT_TRUE(save(pxlttest::pngBytes(8, 8), "a longer label"));
    // The file did change, so it is counted, although its picture is the same. The count therefore
    // says nothing about whether the index was written, and the inode is compared for that.
    EXPECT_EQ(page->refreshChangedThumbnails(), 1);
    EXPECT_EQ(indexInode(), before);

    ASSERT_TRUE(save(pxlttest::pngBytes(16, 16), "d"));
    EXPECT_EQ(page->refreshChangedThumbnails(), 1);
    // A replacement file exists beside the old one until it takes over the name, so the two cannot
    // have the same inode.
    EXPECT_NE(indexInode(), before);
}

// Pages share one folder watch: a page of a folder that another page also watched, and left,
// still follows a symbol saved there.
TEST_F(PXLFolderTest, APageFollowsItsFolderAfterAnotherPageOfItGoes) {
    ASSERT_TRUE(pxlttest::writeDrawing(dir.file("pumps.v2/new.pxl")));
    auto folder = browser();
    folder->changeWorkingLocation(root);
    folder->reload();  // writes the library's index
    // Makes a loaded page that watches its folder but belongs to no browser, so the test controls
    // exactly when it goes.
    auto page = [this] {
        auto list = std::make_unique<QLibListWidget>();
        list->libID = "pumps.v2";
        EXPECT_TRUE(kiv::pxlt::loadLibList(list.get(), dir.wfile("pumps.v2/_lib.info")));
        list->watchLibrary(dir.wfile("pumps.v2/_lib.info"));
        return list;
    };
    auto kept = page();
    // A second page joins the watch and is destroyed at once. If its leaving ended the watch for
    // the folder, the page made first would hear nothing of the save below.
    page().reset();
    QListWidgetItem* tile = nullptr;
    for (int i = 0; i < kept->count(); ++i) {
        if (kept->item(i)->text() == "new") tile = kept->item(i);
    }
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(tile->icon().isNull());
    ASSERT_TRUE(pxlttest::writeDrawing(dir.file("pumps.v2/new.pxl"), pxlttest::pngBytes(12, 12)));
    // Nothing calls refreshChangedThumbnails here: the waiting runs the event loop, so that the
    // watch's notice can arrive and update the tile in place. Ten seconds is the upper limit; the
    // wait ends as soon as the icon is there.
    EXPECT_TRUE(QTest::qWaitFor([tile] { return !tile->icon().isNull(); }, 10000));
}

TEST_F(PXLFolderTest, DoubleClickOpensTheSymbolThroughTheWorkbench) {
    auto folder = browser();
    folder->changeWorkingLocation(root);
    folder->reload();
    int index = -1;
    ASSERT_TRUE(folder->openLibraryPage("pumps.v2", index));
    QLibListWidget* page = pageOf(*folder, "pumps.v2");
    QListWidgetItem* symbol = nullptr;
    for (int i = 0; i < page->count(); ++i) {
        // The page also holds pic.png, so the symbol is picked by its kind and not by its
        // position.
        if (page->item(i)->data(kiv::pxlt::LibKindRole).toString() == "pxl") symbol = page->item(i);
    }
    ASSERT_NE(symbol, nullptr);
    IComponent* util = make("kiv.pxlt.PxlUtil");
    // The screen-project designer opens nothing; the component designer opens the symbol.
    int kind = kiv::pxlt::kAppTypeScreenDesigner;
    kivtest::call(util, "setPxlAppType", kind);
    folder->helper()->onListWidgetItemDoubleClicked(symbol);
    kind = kiv::pxlt::kAppTypeComponentDesigner;
    kivtest::call(util, "setPxlAppType", kind);
    folder->helper()->onListWidgetItemDoubleClicked(symbol);
    // The type is put back before the direct call, so openComponentFile is tried with no
    // application type set.
    kind = kiv::pxlt::kAppTypeUnset;
    kivtest::call(util, "setPxlAppType", kind);
    std::wstring title = L"direct";
    std::wstring url = L"/x/y.pxl";
    EXPECT_EQ(kivtest::call(folder.get(), "openComponentFile", title, url), kiv::RESULT_OK);
    // The workbench double is a singleton: the browser's own handle.
    IComponent* bench = make("kiv.pxltlib.Workbench");
    Record opened;
    kiv::callProcedure(bench, "opened", opened);
    // Three attempts, two openings: the double click under the screen designer left no record,
    // which makes the component designer's entry 0 and the direct call entry 1.
    ASSERT_EQ(opened.count(), 2u);
    std::wstring type;
    std::wstring first;
    std::wstring firstTitle;
    opened.at(0u).getValueByName("type", type);
    opened.at(0u).getValueByName("url", first);
    opened.at(0u).getValueByName("title", firstTitle);
    EXPECT_EQ(type, L"pxl");
    // The tile's path inside the library has become a full path, and the title is the file name
    // without its extension.
    EXPECT_EQ(first, root + L"/pumps.v2/a.pxl");
    EXPECT_EQ(firstTitle, L"a");
    opened.at(1u).getValueByName("url", first);
    EXPECT_EQ(first, L"/x/y.pxl");
}

}  // namespace

namespace {

// A move with the left button held, as the window system delivers it.
void moveHeld(QWidget* widget, const QPoint& point, Qt::MouseButton button) {
    QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton, button,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Adds a loaded browser and an editor to the library fixture. The editor is not current until
// openInEditor is called, and openPage then supplies the list to drag from. Mouse events go to the
// list's viewport throughout, also while the pointer is over the drawing view.
class SymbolDragTest : public PXLFolderTest {
protected:
    void SetUp() override {
        PXLFolderTest::SetUp();
        folder = browser();
        folder->changeWorkingLocation(root);
        folder->reload();
        editor = make("kiv.pxltlib.Editor");
        ASSERT_NE(editor, nullptr);
    }

    void openInEditor(const std::wstring& path) {
        std::wstring file = path;
        // At 400 by 300 the point (200, 150), used as the drop point in the tests, is the middle
        // of the view.
        int width = 400;
        int height = 300;
        ASSERT_EQ(kivtest::call(editor, "openDrawing", file, width, height), kiv::RESULT_OK);
        folder->setCurrentEditor(editor);
    }

    QLibListWidget* openPage() {
        int index = -1;
        EXPECT_TRUE(folder->openLibraryPage("pumps.v2", index));
        QLibListWidget* page = pageOf(*folder, "pumps.v2");
        // The page gets a definite size and is shown before tile rectangles are asked for, as the
        // mouse positions are computed from them.
        page->resize(240, 320);
        page->show();
        return page;
    }

    static QListWidgetItem* itemOfKind(QLibListWidget* page, const char* kind) {
        for (int i = 0; i < page->count(); ++i) {
            if (page->item(i)->data(kiv::pxlt::LibKindRole).toString() == kind) {
                return page->item(i);
            }
        }
        return nullptr;
    }

    int objects() {
        // Starts at -1, so a call that fills in nothing cannot pass for an empty drawing.
        int count = -1;
        kiv::callProcedure(editor, "objectCount", count);
        return count;
    }

    // Presses on the item with the button, moves and releases over the middle of the view.
    void drag(QLibListWidget* page, QListWidgetItem* item, Qt::MouseButton button) {
        QWidget* port = page->viewport();
        const QPoint start = page->visualItemRect(item).center();
        QTest::mousePress(port, button, {}, start);
        // A short first move turns the press into a drag before the pointer leaves for the view.
        moveHeld(port, start + QPoint(6, 6), button);
        // With no target view the pointer returns to where it was pressed and is released there.
        QPoint drop = start;
        if (QPxlView* view = page->targetView()) {
            // The drop point goes from view to screen to list coordinates, because the list's
            // viewport receives the events and reads positions in its own system.
            drop = port->mapFromGlobal(view->mapToGlobal(QPoint(200, 150)));
        }
        moveHeld(port, drop, button);
        QTest::mouseRelease(port, button, {}, drop);
    }

    // As a member of the derived fixture it is destroyed before dir, so the temporary library
    // still exists while the browser goes.
    std::unique_ptr<PXLFolderImpl, kivtest::ComponentReleaser> folder;
    IComponent* editor = nullptr;
};

TEST_F(SymbolDragTest, ASymbolDroppedIntoTheDrawingIsOneUndoableObject) {
    openInEditor(root + L"/target.pxl");
    QLibListWidget* page = openPage();
    QListWidgetItem* symbol = itemOfKind(page, "pxl");
    ASSERT_NE(symbol, nullptr);
    const int before = objects();
    QWidget* port = page->viewport();
    const QPoint start = page->visualItemRect(symbol).center();
    QTest::mousePress(port, Qt::LeftButton, {}, start);
    // The press alone arms the drag, the first move starts it and the release ends it. The three
    // states are checked one by one because a drop that works could hide a wrong one.
    EXPECT_EQ(page->dragState(), kiv::pxlt::SymbolDragList::Armed);
    moveHeld(port, start + QPoint(6, 6), Qt::LeftButton);
    EXPECT_EQ(page->dragState(), kiv::pxlt::SymbolDragList::Dragging);
    EXPECT_EQ(page->cursor().shape(), Qt::ClosedHandCursor);
    const QPoint drop = port->mapFromGlobal(page->targetView()->mapToGlobal(QPoint(200, 150)));
    moveHeld(port, drop, Qt::LeftButton);
    QTest::mouseRelease(port, Qt::LeftButton, {}, drop);
    EXPECT_EQ(page->dragState(), kiv::pxlt::SymbolDragList::Idle);
    EXPECT_EQ(objects(), before + 1);
    // One undo must take back the whole insertion; a drop recorded as several steps would leave
    // the count too high.
    EXPECT_EQ(kiv::callProcedure(editor, "undo"), kiv::RESULT_OK);
    EXPECT_EQ(objects(), before);
}

// A fast move reaches another tile before the first move is heard: the tile pressed is the one
// dropped, and stays the current one while the mouse passes the others.
TEST_F(SymbolDragTest, TheTilePressedIsDroppedWhenTheFirstMoveIsOverAnother) {
    ASSERT_TRUE(pxlttest::writeDrawing(dir.file("pumps.v2/b.pxl")));
    // b.pxl was written after the fixture's reload, so the library is read again to give it a
    // tile.
    folder->reload();
    openInEditor(root + L"/target.pxl");
    QLibListWidget* page = openPage();
    QListWidgetItem* pressed = nullptr;
    QListWidgetItem* passed = nullptr;
    for (int i = 0; i < page->count(); ++i) {
        if (page->item(i)->data(kiv::pxlt::LibKindRole).toString() != QLatin1String("pxl"))
            continue;
        (pressed == nullptr ? pressed : passed) = page->item(i);
    }
    ASSERT_NE(passed, nullptr);
    // Shown with its frame: a list that is not visible does not follow the mouse.
    page->window()->show();
    // The tool box is plugged into no frame in this test, so it is itself the window of the page.
    auto* box = qobject_cast<kiv::pxlt::VToolBox*>(page->window());
    ASSERT_NE(box, nullptr);
    box->setCurrentWidget(page);
    ASSERT_TRUE(page->isVisible());
    QWidget* port = page->viewport();
    QTest::mousePress(port, Qt::LeftButton, {}, page->visualItemRect(pressed).center());
    // There is no short move first: the pointer goes from one tile straight to the other. A drag
    // that looked up the tile under the first move would take the wrong one.
    moveHeld(port, page->visualItemRect(passed).center(), Qt::LeftButton);
    EXPECT_EQ(page->currentItem(), pressed);
    const QPoint drop = port->mapFromGlobal(page->targetView()->mapToGlobal(QPoint(200, 150)));
    moveHeld(port, drop, Qt::LeftButton);
    QTest::mouseRelease(port, Qt::LeftButton, {}, drop);
    EXPECT_EQ(page->currentItem(), pressed);
    // An insert is of the class its drawing names.
    std::wstring dropped;
    ASSERT_EQ(kivtest::call(editor, "lastObjectClass", dropped), kiv::RESULT_OK);
    // The class is ":lib/" followed by the tile's path below the library root, the form that the
    // alias set up by the fixture resolves.
    EXPECT_EQ(dropped, L":lib/" + pressed->data(kiv::pxlt::LibPathRole).toString().toStdWString());
}

// A press beside the tiles drags nothing, also while a tile is current from an earlier click.
TEST_F(SymbolDragTest, APressBesideTheTilesDragsNothing) {
    openInEditor(root + L"/target.pxl");
    QLibListWidget* page = openPage();
    QListWidgetItem* symbol = itemOfKind(page, "pxl");
    ASSERT_NE(symbol, nullptr);
    const int before = objects();
    QWidget* port = page->viewport();
    // A click without a move makes the tile current and drops nothing.
    QTest::mouseClick(port, Qt::LeftButton, {}, page->visualItemRect(symbol).center());
    ASSERT_EQ(page->currentItem(), symbol);
    EXPECT_EQ(page->dragState(), kiv::pxlt::SymbolDragList::Idle);
    EXPECT_EQ(objects(), before);
    // Four pixels in from the lower right corner of the viewport. The check that follows makes
    // sure no tile reaches that far.
    const QPoint beside = port->rect().bottomRight() - QPoint(4, 4);
    ASSERT_EQ(page->itemAt(beside), nullptr);
    QTest::mousePress(port, Qt::LeftButton, {}, beside);
    EXPECT_EQ(page->dragState(), kiv::pxlt::SymbolDragList::Idle);
    const QPoint drop = port->mapFromGlobal(page->targetView()->mapToGlobal(QPoint(200, 150)));
    // The symbol is still current from the click above, so a drag that took the current tile
    // instead of the pressed one would drop it here.
    moveHeld(port, drop, Qt::LeftButton);
    QTest::mouseRelease(port, Qt::LeftButton, {}, drop);
    EXPECT_EQ(objects(), before);
}

// A tile taken out of the list between the press and the first move is not dragged.
TEST_F(SymbolDragTest, ATileRemovedWhileArmedIsNotDragged) {
    openInEditor(root + L"/target.pxl");
    QLibListWidget* page = openPage();
    QListWidgetItem* symbol = itemOfKind(page, "pxl");
    ASSERT_NE(symbol, nullptr);
    const int before = objects();
    QWidget* port = page->viewport();
    QTest::mousePress(port, Qt::LeftButton, {}, page->visualItemRect(symbol).center());
    ASSERT_EQ(page->dragState(), kiv::pxlt::SymbolDragList::Armed);
    // takeItem hands the tile over to the caller, so it has to be deleted here. From now on the
    // list must not use the tile it noted at the press.
    delete page->takeItem(page->row(symbol));
    const QPoint drop = port->mapFromGlobal(page->targetView()->mapToGlobal(QPoint(200, 150)));
    moveHeld(port, drop, Qt::LeftButton);
    QTest::mouseRelease(port, Qt::LeftButton, {}, drop);
    EXPECT_EQ(page->dragState(), kiv::pxlt::SymbolDragList::Idle);
    EXPECT_EQ(objects(), before);
}

TEST_F(SymbolDragTest, NoDragIntoItselfWithoutEditorOrWithTheRightButton) {
    // The open document is the symbol itself.
    openInEditor(root + L"/pumps.v2/a.pxl");
    QLibListWidget* page = openPage();
    QListWidgetItem* symbol = itemOfKind(page, "pxl");
    ASSERT_NE(symbol, nullptr);
    int before = objects();
    // Dropping a symbol into its own drawing would make it contain itself, so the count must stay.
    drag(page, symbol, Qt::LeftButton);
    EXPECT_EQ(objects(), before);

    // With another document open the same tile is a valid source again, so the next refusal is due
    // to the right button alone.
    openInEditor(root + L"/target.pxl");
    before = objects();
    drag(page, symbol, Qt::RightButton);
    EXPECT_EQ(objects(), before);
    EXPECT_EQ(page->dragState(), kiv::pxlt::SymbolDragList::Idle);

    // Taking the editor away clears both the target view and the document path. The drag helper
    // then releases the mouse at the starting point.
    folder->setCurrentEditor(nullptr);
    EXPECT_EQ(page->targetView(), nullptr);
    EXPECT_TRUE(page->currentDocument().empty());
    drag(page, symbol, Qt::LeftButton);
    EXPECT_EQ(page->dragState(), kiv::pxlt::SymbolDragList::Idle);
    // objects() asks the editor directly, which works although the editor is no longer the
    // browser's current one.
    EXPECT_EQ(objects(), before);
}

}  // namespace
