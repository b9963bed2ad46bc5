// The generator dialogs' and the option page's paths: accepting, saving and loading them in
// the configuration, the pickers, and the shared record of the database and meta-definition
// dialogs.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "designertoolstesting.h"
#include "kiv.designer/application/optionpageinnerimpl.h"
#include "kiv.designer/dialogs/generatordialoginners.h"
#include "kiv/bundle/bundlemanager.h"

namespace {

using designertest::ToolsTest;
using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::designer::GeneratorDialogKind;

// One generator dialog of the table: how to make it and what it is bound to.
struct DialogCase {
    const char* classId;
    // Points at the dialog class's own description, from which the tests take what differs between
    // the dialogs: the file slot's name, the file choice procedure and whether saveSettings writes
    // anything.
    const GeneratorDialogKind* kind;
    // The configuration record the paths are kept in. The database and meta-definition rows name
    // the same record and differ only in their keys, so neither dialog may overwrite the record as
    // a whole.
    const char* configuration;
    const char* fileKey;
    const char* outputKey;
    // The text after "错误|" in the question that an empty path raises.
    const char* emptyMessage;
    // The file request as the recording pickers note it, in the form kind(title|directory|filter);
    // the folder request below has only a title.
    const char* filePicker;
    const char* outputPicker;
};

// The order counts: besides the loops, tests pick rows by index, 0 for the bundle, 1 for the
// database and 2 for the meta-definition dialog.
const DialogCase kDialogs[] = {
    {"kiv.designer.BundleDialogInner", &kiv::designer::BundleDialogInnerImpl::kKind,
     "kiv.designer.bundlegenerator", "bundleFile", "outputFile", "Bundle文件名和输出路径不能为空！",
     "file(选择Bundle文件|.|Bundle File (*.xml))", "folder(选择路径)"},
    {"kiv.designer.DatabaseDialogInner", &kiv::designer::DatabaseDialogInnerImpl::kKind,
     "kiv.designer.databasegenerator", "metaFile", "outputFile", "元模型文件名和输出路径不能为空！",
     "file(选择元模型文件|.|MetaFile (*.xml))", "folder(选择路径)"},
    {"kiv.designer.MetaDefineDialogInner", &kiv::designer::MetaDefineDialogInnerImpl::kKind,
     "kiv.designer.databasegenerator", "ExcelMetaFile", "ExcelMetaOutputFile",
     "模型定义文件和输出路径不能为空！",
     "file(选择模型定义文件|.|所有文件(*.*);;Excel 2007 (*.xls);;元模型定义文件(*.xml))",
     "folder(选择输出路径)"},
};

class PathDialogTest : public ToolsTest {
protected:
    // The class is a template argument and must be known at compile time, so the id is mapped by
    // hand. Whatever is not one of the first two ids becomes a meta-definition dialog; a new row
    // in the table needs its own branch here.
    IComponent* makeDialog(const DialogCase& c) {
        const std::string id = c.classId;
        if (id == "kiv.designer.BundleDialogInner") {
            return local<kiv::designer::BundleDialogInnerImpl>(c.classId);
        }
        if (id == "kiv.designer.DatabaseDialogInner") {
            return local<kiv::designer::DatabaseDialogInnerImpl>(c.classId);
        }
        return local<kiv::designer::MetaDefineDialogInnerImpl>(c.classId);
    }
    // The dialog of the case, made here, with two line edits plugged.
    IComponent* dialogWithEdits(const DialogCase& c, IComponent*& file, IComponent*& output) {
        IComponent* dialog = makeDialog(c);
        file = lineEdit();
        output = lineEdit();
        // The file slot is named differently from dialog to dialog and comes from the kind, while
        // the output slot has one name in all of them.
        EXPECT_TRUE(dialog->installPlugToSlot(c.kind->fileSlot, file)) << c.classId;
        EXPECT_TRUE(dialog->installPlugToSlot("outputLineEdit", output)) << c.classId;
        return dialog;
    }
};

TEST_F(PathDialogTest, AcceptWithBothPathsKeepsThemUnderTheDialogsKeys) {
    for (const DialogCase& c : kDialogs) {
        IComponent* file = nullptr;
        IComponent* output = nullptr;
        IComponent* dialog = dialogWithEdits(c, file, output);
        setShown(file, L"/in/模型.xml");
        setShown(output, L"/out/目录");
        EXPECT_EQ(kiv::callProcedure(dialog, "accept"), RESULT_OK) << c.classId;
        EXPECT_EQ(stored(c.configuration, c.fileKey), L"/in/模型.xml") << c.classId;
        EXPECT_EQ(stored(c.configuration, c.outputKey), L"/out/目录") << c.classId;
        // Asks the dialog as well as the configuration: after accept both must hold the same two
        // paths.
        std::wstring shownFile;
        std::wstring shownOutput;
        kiv::callProcedure(dialog, "values", shownFile, shownOutput);
        EXPECT_EQ(shownFile, L"/in/模型.xml");
        EXPECT_EQ(shownOutput, L"/out/目录");
    }
    // Checked once after the loop: none of the dialogs may raise a question or open a picker when
    // both paths are given.
    EXPECT_TRUE(pickers.asked.empty());
}

TEST_F(PathDialogTest, AcceptWithAnEmptyPathAsksWithTheDialogsTextAndWritesNothing) {
    for (const DialogCase& c : kDialogs) {
        kiv::data::Record before;
        // Stores a file path that differs from the one typed below, so that a partial save would
        // be noticed.
        before.setValueByName(c.fileKey, std::wstring(L"/kept"));
        kiv::writeConfig(c.configuration, before);
        // The record of requests grows across the loop; without clearing it the second dialog
        // would be compared with the first one's question too.
        pickers.asked.clear();
        IComponent* file = nullptr;
        IComponent* output = nullptr;
        IComponent* dialog = dialogWithEdits(c, file, output);
        // Only the file is filled in. One empty path is enough for a refusal, and the valid one
        // must not be saved on its own.
        setShown(file, L"/in/new.xml");
        EXPECT_EQ(kiv::callProcedure(dialog, "accept"), RESULT_NONE) << c.classId;
        EXPECT_EQ(pickers.asked,
                  std::vector<std::string>{"question(错误|" + std::string(c.emptyMessage) + ")"});
        EXPECT_EQ(stored(c.configuration, c.fileKey), L"/kept") << c.classId;
        EXPECT_EQ(stored(c.configuration, c.outputKey), L"") << c.classId;
    }
}

TEST_F(PathDialogTest, SavingOnlyTheOutputKeepsTheLoadedFileKey) {
    for (const DialogCase& c : kDialogs) {
        kiv::data::Record before;
        before.setValueByName(c.fileKey, std::wstring(L"/loaded.xml"));
        before.setValueByName(c.outputKey, std::wstring(L"/old"));
        kiv::writeConfig(c.configuration, before);
        IComponent* file = nullptr;
        IComponent* output = nullptr;
        IComponent* dialog = dialogWithEdits(c, file, output);
        // The file edit stays empty on purpose: saving must not replace the stored file path with
        // that empty text.
        setShown(output, L"/new");
        // The result is RESULT_OK for every dialog, also for the one that writes nothing, so only
        // the stored values show whether a save took place.
        EXPECT_EQ(kiv::callProcedure(dialog, "saveSettings"), RESULT_OK) << c.classId;
        EXPECT_EQ(stored(c.configuration, c.fileKey), L"/loaded.xml") << c.classId;
        // The database generator's save does nothing.
        EXPECT_EQ(stored(c.configuration, c.outputKey), c.kind->savesSettings ? L"/new" : L"/old")
            << c.classId;
    }
}

TEST_F(PathDialogTest, TheDatabaseAndMetaDefinitionDialogsKeepEachOthersKeys) {
    IComponent* metaFile = nullptr;
    IComponent* metaOutput = nullptr;
    IComponent* meta = dialogWithEdits(kDialogs[2], metaFile, metaOutput);
    IComponent* dbFile = nullptr;
    IComponent* dbOutput = nullptr;
    IComponent* database = dialogWithEdits(kDialogs[1], dbFile, dbOutput);
    // Both loaded the empty record before either wrote.
    kiv::callProcedure(meta, "loadSettings");
    kiv::callProcedure(database, "loadSettings");
    setShown(metaFile, L"/sheet.xls");
    setShown(metaOutput, L"/meta");
    // Puts the two Excel keys into the shared record, which the database dialog has read before
    // they existed.
    ASSERT_EQ(kiv::callProcedure(meta, "accept"), RESULT_OK);
    setShown(dbFile, L"/model.xml");
    setShown(dbOutput, L"/db");
    // The database dialog still knows only the empty record it loaded. Writing that back with its
    // own two keys would lose /sheet.xls and /meta; it has to add its keys to what is stored now.
    ASSERT_EQ(kiv::callProcedure(database, "accept"), RESULT_OK);
    const char* shared = "kiv.designer.databasegenerator";
    EXPECT_EQ(stored(shared, "ExcelMetaFile"), L"/sheet.xls");
    EXPECT_EQ(stored(shared, "ExcelMetaOutputFile"), L"/meta");
    EXPECT_EQ(stored(shared, "metaFile"), L"/model.xml");
    EXPECT_EQ(stored(shared, "outputFile"), L"/db");
    setShown(metaOutput, L"/meta2");
    // The same the other way round: the meta-definition dialog last touched the record before the
    // database dialog's accept, and its save must keep /model.xml while /meta becomes /meta2.
    ASSERT_EQ(kiv::callProcedure(meta, "saveSettings"), RESULT_OK);
    EXPECT_EQ(stored(shared, "metaFile"), L"/model.xml");
    EXPECT_EQ(stored(shared, "ExcelMetaOutputFile"), L"/meta2");
}

TEST_F(PathDialogTest, ANewInstanceShowsTheAcceptedPaths) {
    for (const DialogCase& c : kDialogs) {
        IComponent* file = nullptr;
        IComponent* output = nullptr;
        IComponent* first = dialogWithEdits(c, file, output);
        setShown(file, L"/a.xml");
        setShown(output, L"/b");
        ASSERT_EQ(kiv::callProcedure(first, "accept"), RESULT_OK);
        IComponent* otherFile = nullptr;
        IComponent* otherOutput = nullptr;
        // A separate instance with fresh line edits, so the paths can reach it only through the
        // configuration.
        IComponent* second = dialogWithEdits(c, otherFile, otherOutput);
        EXPECT_EQ(kiv::callProcedure(second, "loadSettings"), RESULT_OK);
        EXPECT_EQ(shown(otherFile), L"/a.xml") << c.classId;
        EXPECT_EQ(shown(otherOutput), L"/b") << c.classId;
    }
}

TEST_F(PathDialogTest, SetValuesShowsBothPathsAndWithoutLineEditsShowsNothing) {
    IComponent* dialog = makeDialog(kDialogs[0]);
    std::wstring file = L"/f.xml";
    std::wstring output = L"/o";
    // With no line edits plugged the call still succeeds, and the dialog keeps the values itself:
    // /f.xml is what accept stores further down.
    EXPECT_EQ(kiv::callProcedure(dialog, "setValues", file, output), RESULT_OK);
    IComponent* edit = lineEdit(L"typed");
    // Plugged after setValues and already holding text. That text wins: accept stores "typed" and
    // not the /o given before.
    ASSERT_TRUE(dialog->installPlugToSlot("outputLineEdit", edit));
    // Unplugged, the file edit's text is not read: accept keeps the stored file path.
    EXPECT_EQ(kiv::callProcedure(dialog, "accept"), RESULT_OK);
    EXPECT_EQ(stored("kiv.designer.bundlegenerator", "bundleFile"), L"/f.xml");
    EXPECT_EQ(stored("kiv.designer.bundlegenerator", "outputFile"), L"typed");
}

TEST_F(PathDialogTest, AChosenPathFillsItsLineEditAndACancelledOneChangesNothing) {
    for (const DialogCase& c : kDialogs) {
        pickers.asked.clear();
        IComponent* file = nullptr;
        IComponent* output = nullptr;
        IComponent* dialog = dialogWithEdits(c, file, output);
        setShown(file, L"before");
        setShown(output, L"before");
        // The file procedure's name depends on the dialog, so it is taken from the kind; the one
        // for the output is the same everywhere.
        const std::string fileChoice = c.kind->fileChoice;
        kiv::Feature none;
        // An empty answer stands for a cancelled picker. The answers are used up in order, one for
        // each request, so the file's comes first and the output's second.
        pickers.answers = {L"", L""};
        ASSERT_EQ(kiv::callProcedure(dialog, fileChoice.c_str(), none), RESULT_OK) << c.classId;
        ASSERT_EQ(kiv::callProcedure(dialog, "onChoiceOutput", none), RESULT_OK) << c.classId;
        EXPECT_EQ(shown(file), L"before");
        EXPECT_EQ(shown(output), L"before");
        pickers.answers = {L"/chosen.xml", L"/chosen"};
        kiv::callProcedure(dialog, fileChoice.c_str(), none);
        kiv::callProcedure(dialog, "onChoiceOutput", none);
        EXPECT_EQ(shown(file), L"/chosen.xml") << c.classId;
        EXPECT_EQ(shown(output), L"/chosen") << c.classId;
        // Four requests, since the two cancelled ones are recorded as well; a picker that was
        // never opened would otherwise look just like a cancelled one.
        EXPECT_EQ(pickers.asked, (std::vector<std::string>{c.filePicker, c.outputPicker,
                                                           c.filePicker, c.outputPicker}))
            << c.classId;
    }
}

// The previous test calls the choice procedures by name; this one goes through the actions, and so
// checks that each action is tied to its own procedure and line edit.
TEST_F(PathDialogTest, TheChoiceActionsOpenThePickers) {
    auto* dialog =
        local<kiv::designer::MetaDefineDialogInnerImpl>("kiv.designer.MetaDefineDialogInner");
    IComponent* file = lineEdit();
    IComponent* output = lineEdit();
    ASSERT_TRUE(dialog->installPlugToSlot("metaLineEdit", file));
    ASSERT_TRUE(dialog->installPlugToSlot("outputLineEdit", output));
    for (IComponent* action : {dialog->fileAction(), dialog->outputAction()}) {
        ASSERT_NE(action, nullptr);
        std::wstring label;
        kiv::callProcedure(action, "getLabel", label);
        EXPECT_EQ(label, L"选择...");
    }
    pickers.answers = {L"/model.xls", L"/out"};
    // The order matches the answers above: the file action takes /model.xls and the output action
    // /out. Swapped connections would show in the line edits and in the recorded requests.
    kiv::callProcedure(dialog->fileAction(), "runAction");
    kiv::callProcedure(dialog->outputAction(), "runAction");
    EXPECT_EQ(shown(file), L"/model.xls");
    EXPECT_EQ(shown(output), L"/out");
    EXPECT_EQ(pickers.asked,
              (std::vector<std::string>{kDialogs[2].filePicker, kDialogs[2].outputPicker}));
}

TEST_F(PathDialogTest, TheOptionPageChoosesItsFolder) {
    auto* page = local<kiv::designer::OptionPageInnerImpl>("kiv.designer.OptionPageInner");
    IComponent* edit = lineEdit(L"before");
    ASSERT_TRUE(page->installPlugToSlot("pathLineEditor", edit));
    kiv::Feature none;
    // As in the dialogs, the empty answer is a cancelled choice and leaves the shown text alone.
    pickers.answers = {L""};
    page->onChoicePath(none);
    EXPECT_EQ(shown(edit), L"before");
    pickers.answers = {L"/design"};
    page->onChoicePath(none);
    EXPECT_EQ(shown(edit), L"/design");
    // Its action reaches the same picker.
    pickers.answers = {L"/by/action"};
    kiv::callProcedure(page->getPlug("choiceAction"), "runAction");
    EXPECT_EQ(shown(edit), L"/by/action");
    // One entry for the cancelled choice, one for the direct call and one through the action, all
    // with the same title.
    EXPECT_EQ(pickers.asked, (std::vector<std::string>{"folder(选择路径)", "folder(选择路径)",
                                                       "folder(选择路径)"}));
}

// Without the GUI bundle loaded the standard error box shows nothing.
class StandardPickersTest : public kivtest::BundleComponentTest {
protected:
    void prepareBundles() override {
        designertest::qtApplication();
        designertest::useBundles();
        // An empty record leaves the dialog without stored paths, so the accept below has nothing
        // to fall back on and must refuse.
        kiv::data::Record empty;
        kiv::writeConfig("kiv.designer.bundlegenerator", empty);
    }
};

TEST_F(StandardPickersTest, WithoutTheGuiBundleAnEmptyPathIsRefusedSilently) {
    kiv::MetaObject* meta =
        kiv::ComponentFactory::instance().findMetaObject("kiv.designer.BundleDialogInner");
    ASSERT_NE(meta, nullptr);
    // Built directly from its meta object, with no owner passed in. The pointer's Releaser
    // disposes of it on every way out, including the skip below.
    std::unique_ptr<IComponent, designertest::Releaser> dialog(
        new kiv::designer::BundleDialogInnerImpl(meta, nullptr));
    // The test is about the GUI bundle being absent; where it has been loaded along with the
    // designer's, the premise does not hold and the test is skipped.
    if (kiv::BundleManager::instance().loadedBundle("kiv.gui") != nullptr) {
        GTEST_SKIP() << "the GUI bundle came with the designer's";
    }
    // No line edits are plugged and no paths are set, so both paths are empty and the standard
    // error box is asked for.
    EXPECT_EQ(kiv::callProcedure(dialog.get(), "accept"), RESULT_NONE);
    // Refusing must not load the GUI bundle just to show the message.
    EXPECT_EQ(kiv::BundleManager::instance().loadedBundle("kiv.gui"), nullptr);
}

}  // namespace
