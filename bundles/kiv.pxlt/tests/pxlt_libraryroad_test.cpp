// The road from a fresh account to a saved symbol, offscreen, on empty home and data folders:
// the application started as the program starts it finds no stored root and takes the default
// one with the starter library; the browser shows the palette and that library; a new library
// and a new symbol in it are made through the procedures the menus call; the symbol is saved by
// its editor and opened again. Then a stored root that is gone, and the options refusing roots
// that lack a part.

// The graphics library's widget headers first: this bundle is built without Qt's keywords.
#include "kiv.pxlt/platform/qtwidgetheaders.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QMetaObject>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "applicationtesting.h"
#include "componenteditortesting.h"
#include "kiv.pxl/libraryroot.h"
#include "kiv.pxlt/app/applicationimpl.h"
#include "kiv.pxlt/editor/pxleditorimpl.h"
#include "kiv.pxlt/library/pxlfolderhelper.h"
#include "kiv.pxlt/library/pxlfolderimpl.h"
#include "kiv.pxlt/library/symbollists.h"
#include "kiv.pxlt/platform/pxlviewwidget.h"
#include "kiv/component/feature.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/runtime/config.h"
#include "kivtest/bundletesting.h"
#include "kivtest/dialoganswer.h"
#include "kivtest/kpccall.h"
#include "kivtest/tempdir.h"
#include "kx/data/data.h"
#include "kx/file/pxlfile.h"
#include "pxlttesting.h"

// Named: the test sources are compiled in batches.
namespace libraryroad {

using kiv::data::Record;
using kiv::pxl::LibraryQuestion;
using kiv::pxlt::PXLFolderImpl;
using kiv::pxlt::QLibListWidget;

constexpr const char* kExplorerGuid = "D2448457-C4E7-45de-8B49-BF70FE6EB6C2";
constexpr const char* kViewFeature = "kiv.workbench.feature.View";

// The library's checkable entry of the browser's menu, or null.
QAction* libraryEntry(PXLFolderImpl* browser, const std::string& id) {
    for (QAction* action : browser->helper()->libMenu().actions()) {
        if (action->data().toString() == QString::fromStdString(id)) return action;
    }
    return nullptr;
}

// An action of the application, triggered as its menu entry is.
class IComponentAction {
public:
    IComponentAction(kiv::pxlt::ApplicationImpl* app, const char* id)
        : app_(app), action_(app->action(id)) {}
    kiv::RESULT run() {
        return app_->onActionExec(kiv::Feature("kiv.common.feature.Action", action_));
    }

private:
    kiv::pxlt::ApplicationImpl* app_;
    kiv::IComponent* action_;
};

std::wstring wide(const std::string& text) {
    return QString::fromStdString(text).toStdWString();
}

void storeLibraryPaths(const std::wstring& library, const std::wstring& system) {
    kivtest::OwnedComponent util(kiv::createComponent(std::string("kiv.pxlt.PxlUtil"), nullptr));
    std::wstring l = library;
    std::wstring s = system;
    kiv::callProcedure(util.get(), "writeLibraryPaths", l, s);
}

std::pair<std::wstring, std::wstring> storedLibraryPaths() {
    kivtest::OwnedComponent util(kiv::createComponent(std::string("kiv.pxlt.PxlUtil"), nullptr));
    std::pair<std::wstring, std::wstring> paths;
    kiv::callProcedure(util.get(), "readLibraryPaths", paths.first, paths.second);
    return paths;
}

void setRootOption(const std::wstring& root) {
    Record options;
    kiv::readConfig("kiv.pxlt.option", options);
    options.setValueByName("pxlLibRootPath", root);
    options.setValueByName("lastPxlPath", std::wstring());
    const int last = options.indexOf("lastLibs");
    if (last >= 0) options.remove(static_cast<unsigned>(last));
    kiv::writeConfig("kiv.pxlt.option", options);
}

class LibraryRoad : public ::testing::Test {
protected:
    void SetUp() override {
        pxlttest::qtApplication();
        pxlttest::useBundles();
        kivtest::useRunTreeLibrary();
        static const bool named = kiv::loadConfig("kiv_pxlt_apptest") || true;
        (void)named;
        // A fresh account: empty home and data folders, nothing stored.
        for (const char* name : {"HOME", "KIV_DATA_DIR"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value != nullptr ? value : "");
        }
        ::setenv("HOME", home.path().c_str(), 1);
        ::setenv("KIV_DATA_DIR", data.path().c_str(), 1);
        setRootOption(std::wstring());
        question_ = kiv::pxl::libraryQuestion();
        notice_ = kiv::pxl::libraryNotice();
        kiv::pxl::libraryQuestion() = [this](const std::wstring&, const std::wstring& text) {
            asked.push_back(text);
            return answer;
        };
        kiv::pxl::libraryNotice() = [this](const std::wstring&, const std::wstring& text) {
            told.push_back(text);
        };
        // The program's start: the component designer's kind before anything else.
        util.reset(kiv::createComponent(std::string("kiv.pxlt.PxlUtil"), nullptr));
        Record type;
        type.setValueByName("_type", 0);
        util->setProperty("PxlAppType", type, kiv::Order("_type"));
    }
    void TearDown() override {
        explorer.reset();
        owned.reset();
        kiv::pxl::libraryQuestion() = question_;
        kiv::pxl::libraryNotice() = notice_;
        setRootOption(std::wstring());
        for (const auto& [name, value] : saved_) {
            if (value.empty()) {
                ::unsetenv(name.c_str());
            } else {
                ::setenv(name.c_str(), value.c_str(), 1);
            }
        }
    }

    kiv::pxlt::ApplicationImpl* start() {
        app = pxlttest::makeQuietApplication();
        owned.reset(app);
        return app;
    }
    // The explorer the perspective places: the browser gets its root and builds its pages.
    PXLFolderImpl* browse() {
        explorer.reset(kiv::createComponent(std::string("kiv.pxlt.ExploreView"), nullptr));
        EXPECT_NE(explorer, nullptr);
        app->layoutPerspective(kExplorerGuid, kiv::Feature(kViewFeature, explorer.get()));
        return dynamic_cast<PXLFolderImpl*>(app->libraryBrowser());
    }

    kivtest::TempDir home;
    kivtest::TempDir data;
    std::vector<std::wstring> asked;
    std::vector<std::wstring> told;
    bool answer = true;
    kivtest::OwnedComponent util;
    kivtest::OwnedComponent explorer;
    kivtest::OwnedComponent owned;
    kiv::pxlt::ApplicationImpl* app = nullptr;

private:
    std::vector<std::pair<std::string, std::string>> saved_;
    LibraryQuestion question_;
    kiv::pxl::LibraryNotice notice_;
};

TEST_F(LibraryRoad, AFreshAccountGetsTheStarterLibraryAndMakesALibraryAndASymbol) {
    ASSERT_NE(start(), nullptr);
    const std::wstring root = wide(data.path()) + L"/图元库";
    EXPECT_EQ(kiv::pxl::defaultLibraryRoot(), root);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(app->libraryPath(), root + L"/lib");
    EXPECT_EQ(app->systemPath(), root + L"/sys");
    EXPECT_EQ(storedLibraryPaths(), std::make_pair(root + L"/lib", root + L"/sys"));
    EXPECT_EQ(kiv::pxl::checkLibraryRoot(root), kiv::pxl::LibraryRootProblem::None);

    // The browser: the palette, the three entity pages and the starter library in its menu.
    PXLFolderImpl* browser = browse();
    ASSERT_NE(browser, nullptr);
    ASSERT_NE(browser->commandPalette(), nullptr);
    EXPECT_EQ(browser->commandPalette()->count(), 16);
    const std::string starter = "基础设备";
    ASSERT_EQ(browser->libraries().count(starter), 1u);
    // The first start opens it, checked in the library menu and remembered.
    QAction* starterEntry = libraryEntry(browser, starter);
    ASSERT_NE(starterEntry, nullptr);
    EXPECT_TRUE(starterEntry->isChecked());
    EXPECT_TRUE(browser->helper()->isLastLib(starter));
    QLibListWidget* page = browser->libraries().at(starter)->page;
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->count(), 12);
    for (int i = 0; i < page->count(); ++i) {
        EXPECT_FALSE(page->item(i)->icon().isNull()) << page->item(i)->text().toStdString();
    }
    QAction* newLibrary = browser->helper()->newLibraryAction();
    ASSERT_NE(newLibrary, nullptr);

    // A new library from the menu's last entry: its name asked, its creation confirmed.
    {
        kivtest::DialogAnswer name({QString::fromUtf8("我的图元")}, QStringLiteral("确定"));
        newLibrary->trigger();
        EXPECT_EQ(name.answered(), 2);
    }
    const std::string mine = "我的图元";
    const std::wstring folder = root + L"/lib/我的图元";
    EXPECT_TRUE(QFile::exists(QString::fromStdWString(folder + L"/_lib.info")));
    ASSERT_EQ(browser->libraries().count(mine), 1u);
    QLibListWidget* minePage = browser->libraries().at(mine)->page;
    ASSERT_NE(minePage, nullptr);
    EXPECT_EQ(browser->currentLibraryFolder(), folder);
    EXPECT_TRUE(browser->helper()->isLastLib(mine));

    // Another from the library manager (图库管理): it lists the libraries and takes a name.
    {
        kivtest::DialogAnswer manager({QString::fromUtf8("备用库")},
                                      QString::fromUtf8("新建图元库"));
        EXPECT_EQ(app->showLibraryManager(), kiv::RESULT_OK);
        EXPECT_EQ(manager.answered(), 2);
    }
    EXPECT_TRUE(QFile::exists(QString::fromStdWString(root + L"/lib/备用库/_lib.info")));
    EXPECT_EQ(browser->libraries().count("备用库"), 1u);
    // Names that would leave the root, or that are taken, make nothing.
    EXPECT_EQ(browser->createLibrary(L"../外"), kiv::pxlt::NewLibraryOutcome::BadName);
    EXPECT_EQ(browser->createLibrary(L"a.b"), kiv::pxlt::NewLibraryOutcome::BadName);
    EXPECT_EQ(browser->createLibrary(L"备用库"), kiv::pxlt::NewLibraryOutcome::Exists);
    EXPECT_FALSE(QFile::exists(QString::fromStdWString(root + L"/外")));

    // New symbols go into the library open in the browser.
    EXPECT_EQ(browser->currentLibraryFolder(), root + L"/lib/备用库");
    {
        kivtest::DialogAnswer manager({QString::fromUtf8("我的图元")}, QString::fromUtf8("关闭"));
        app->showLibraryManager();
    }
    QAction* mineEntry = libraryEntry(browser, "我的图元");
    ASSERT_NE(mineEntry, nullptr);
    EXPECT_TRUE(mineEntry->isChecked());
    // The pages were built again with the new library: the page is a new one.
    minePage = browser->libraries().at(mine)->page;
    ASSERT_NE(minePage, nullptr);

    // A new symbol from the library page's menu entry, named in the shipped dialog.
    {
        kivtest::DialogAnswer name({QString::fromUtf8("泵站")}, QStringLiteral("确定"));
        ASSERT_TRUE(QMetaObject::invokeMethod(minePage, "addPxl"));
        EXPECT_EQ(name.answered(), 2);
    }
    const std::wstring symbol = folder + L"/泵站.pxl";
    ASSERT_TRUE(QFile::exists(QString::fromStdWString(symbol)));
    EXPECT_EQ(minePage->count(), 1);

    // Saved by its editor (the writer adds the thumbnail), opened again, shown with its icon.
    kivtest::OwnedComponent editor(pxlttest::makeComponentEditor(symbol));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(kivtest::call(editor.get(), "save"), kiv::RESULT_OK);
    editor.reset();
    std::string thumbnail;
    EXPECT_TRUE(kx::readThumbnail(symbol, thumbnail));
    kivtest::OwnedComponent reopened(pxlttest::makeComponentEditor(symbol));
    ASSERT_NE(reopened, nullptr);
    kx::Data tree;
    ASSERT_NE(kx::readPxlFile(symbol, tree), kx::PXL_NONE);
    EXPECT_EQ(tree.const_at("define").getValue("label").toString(), "泵站");
    reopened.reset();
    browser->refresh();
    ASSERT_NE(browser->libraries().at(mine)->page, nullptr);
    minePage = browser->libraries().at(mine)->page;
    ASSERT_EQ(minePage->count(), 1);
    EXPECT_FALSE(minePage->item(0)->icon().isNull());

    // 新建图元文件 with that library open: the file goes into it and into its index.
    browser->toolBox()->setCurrentWidget(minePage);
    IComponentAction newFile(app, "application.newpxl");
    {
        kivtest::DialogAnswer name({QString::fromUtf8("阀组")}, QStringLiteral("确定"));
        newFile.run();
        EXPECT_EQ(name.answered(), 1);
    }
    EXPECT_TRUE(QFile::exists(QString::fromStdWString(folder + L"/阀组.pxl")));
    Record index;
    ASSERT_TRUE(index.loadFromRecordFile(folder + L"/_lib.info"));
    EXPECT_EQ(index.count(), 2u);
}

TEST_F(LibraryRoad, ANewFileWithoutAnOpenLibraryMakesTheMissingDocumentsFolder) {
    ASSERT_NE(start(), nullptr);
    const QString documents = QString::fromStdString(home.path()) + QStringLiteral("/Documents");
    ASSERT_FALSE(QDir(documents).exists());
    {
        kivtest::DialogAnswer name({QString::fromUtf8("草图")}, QStringLiteral("确定"));
        IComponentAction(app, "application.newpxl").run();
        EXPECT_EQ(name.answered(), 1);
    }
    EXPECT_TRUE(QFile::exists(documents + QString::fromUtf8("/草图.pxl")));
}

TEST_F(LibraryRoad, AStoredRootThatIsGoneIsToldAndTheDefaultOfferedWithoutOverwritingIt) {
    const std::wstring gone = wide(home.path()) + L"/挂载盘/图元";
    storeLibraryPaths(gone + L"/lib", gone + L"/sys");
    setRootOption(gone);
    struct Case {
        bool answer;
        std::wstring library;
    };
    const Case cases[] = {{true, kiv::pxl::defaultLibraryRoot() + L"/lib"},
                          {false, gone + L"/lib"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        asked.clear();
        answer = c.answer;
        ASSERT_NE(start(), nullptr);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NE(asked[0].find(gone + L"/lib"), std::wstring::npos);
        EXPECT_NE(asked[0].find(kiv::pxl::defaultLibraryRoot()), std::wstring::npos);
        EXPECT_EQ(app->libraryPath(), c.library);
        // Nothing stored changes.
        EXPECT_EQ(storedLibraryPaths(), std::make_pair(gone + L"/lib", gone + L"/sys"));
        Record options;
        kiv::readConfig("kiv.pxlt.option", options);
        EXPECT_EQ(options.getValueByName("pxlLibRootPath").toWString(), gone);
        owned.reset();
    }
}

TEST_F(LibraryRoad, TheOptionsRefuseARootThatLacksAPartAndSayWhich) {
    ASSERT_NE(start(), nullptr);
    const std::wstring inForce = app->libraryPath();
    const std::wstring base = wide(home.path());
    pxlttest::makeLibraryRoot(base + L"/good");
    std::filesystem::create_directories(kiv::nativePath(base + L"/nolib/sys"));
    std::filesystem::create_directories(kiv::nativePath(base + L"/nosys/lib"));
    struct Case {
        std::wstring root;
        std::wstring told;  // empty: taken
    };
    const Case cases[] = {
        {base + L"/missing", L"图元存储根路径不存在：" + base + L"/missing"},
        {base + L"/nolib", L"图元存储根路径下没有图元库文件夹 lib：" + base + L"/nolib"},
        {base + L"/nosys", L"图元存储根路径下没有系统文件夹 sys：" + base + L"/nosys"},
        {base + L"/good", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromStdWString(c.root).toStdString());
        told.clear();
        const std::wstring before = app->libraryPath();
        setRootOption(c.root);
        EXPECT_EQ(app->showOptions(), kiv::RESULT_OK);
        Record options;
        kiv::readConfig("kiv.pxlt.option", options);
        if (c.told.empty()) {
            EXPECT_TRUE(told.empty());
            EXPECT_EQ(app->libraryPath(), c.root + L"/lib");
            EXPECT_EQ(options.getValueByName("pxlLibRootPath").toWString(), c.root);
        } else {
            EXPECT_EQ(told, std::vector<std::wstring>{c.told});
            EXPECT_EQ(app->libraryPath(), before);
            EXPECT_EQ(before, inForce);
            EXPECT_NE(options.getValueByName("pxlLibRootPath").toWString(), c.root);
        }
    }
}

}  // namespace libraryroad
