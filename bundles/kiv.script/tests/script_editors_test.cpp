// The text, record and XML editors offscreen in a temporary folder: open, edit, save, reopen;
// the record and XML editors refusing text that does not parse, the file kept as it was and the
// user told where the text goes wrong.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "kiv.gui/container/ifocus.h"
#include "kiv.gui/input/itextedit.h"
#include "kiv.script/documenteditor.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procedurecall.h"
#include "kiv/resources/resourcepath.h"

namespace {

using kiv::RESULT_OK;
using kiv::script::DocumentEditor;

// The static initialiser runs once per process, so the bundles path is appended a single time
// although SetUp calls this before each test.
void useBundles() {
    static const bool added = [] {
        const std::string run = KIV_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(run.begin(), run.end()), L"bundles");
        return true;
    }();
    (void)added;
}

// A file that cannot be opened reads as <missing>, so a comparison tells it apart from a file that
// exists and is empty.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper, not the
// calling test. The QFile closes on return, so the bytes are on disk before an editor opens the
// path.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class ScriptEditorTest : public ::testing::Test {
protected:
    // The base state for all tests: bundles findable, a writable folder and a live application
    // component. An ASSERT that fails here keeps the test body from running.
    void SetUp() override {
        useBundles();
        ASSERT_TRUE(folder.isValid());
        ASSERT_NE(kiv::createComponent(std::string("kiv.gui.Application"), nullptr), nullptr);
    }
    // Components go in reverse order of creation, and all of them before unloadAll, since a later
    // release would call into a bundle that has already been unloaded.
    void TearDown() override {
        for (auto it = made_.rbegin(); it != made_.rend(); ++it) (*it)->release();
        made_.clear();
        kiv::BundleManager::instance().unloadAll();
    }

    // An editor of the class opened on the file, released when the test ends.
    DocumentEditor* open(const char* id, const QString& path) {
        // The cast yields null both when no component was created and when it is not a
        // DocumentEditor, so one check covers both.
        auto* editor =
            dynamic_cast<DocumentEditor*>(kiv::createComponent(std::string(id), nullptr));
        EXPECT_NE(editor, nullptr) << id;
        if (editor == nullptr) return nullptr;
        // Registered before the document is set, so TearDown releases the editor even if one of
        // the steps below fails.
        made_.push_back(editor);
        kiv::data::Record parameters("parameters");
        // An arbitrary value that OpenEditSaveReopen reads back through getDocumentUrl. The calls
        // below use EXPECT because ASSERT cannot be used in a function that returns a value.
        parameters.setValueByName("line", 7);
        EXPECT_EQ(editor->setDocumentUrl(path.toStdWString(), parameters), RESULT_OK);
        EXPECT_EQ(editor->createEditor(), RESULT_OK);
        return editor;
    }

    // A component of the class, released when the test ends.
    kiv::IComponent* make(const char* id) {
        kiv::IComponent* made = kiv::createComponent(std::string(id), nullptr);
        EXPECT_NE(made, nullptr) << id;
        if (made != nullptr) made_.push_back(made);
        return made;
    }

    // Tests type and read through this interface rather than through the DocumentEditor, so the
    // editor has to notice changes made in its text widget.
    static kiv::gui::ITextEdit* edit(DocumentEditor* editor) {
        return kiv::gui::ITextEdit::cast(editor->textEdit());
    }
    static std::wstring text(DocumentEditor* editor) {
        std::wstring out;
        edit(editor)->text(out);
        return out;
    }
    static bool changed(DocumentEditor* editor) {
        // Starts as true so that a getChanged which leaves its argument alone fails the checks for
        // an unchanged document.
        bool out = true;
        editor->getChanged(out);
        return out;
    }
    // Saves, answering the message box the save shows, if any; `shown` gets its title and text.
    static kiv::RESULT saveTelling(DocumentEditor* editor, QString& shown) {
        shown.clear();
        // Queued before save because a modal box blocks inside save in its own event loop, and
        // only there can the timer fire to read and close it. The lambda holds shown by reference,
        // so it must have run before this function returns.
        QTimer::singleShot(0, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->windowTitle() + " " + box->text();
                box->done(0);
            }
        });
        const kiv::RESULT result = editor->save();
        QApplication::processEvents();  // the check runs even when no box was shown
        return result;
    }

    // Only builds the name inside the temporary folder; nothing is created. UTF-8 decoding keeps
    // names such as 说明.txt intact.
    QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }

    // A new fixture is built for each test, so tests never see each other's files. The folder is
    // removed with the fixture, after TearDown has released the editors.
    QTemporaryDir folder;

private:
    // Holds one reference per entry, given back in TearDown. A component that a test releases
    // itself must not be added here, or it would be released twice.
    std::vector<kiv::IComponent*> made_;
};

// Uses a non-ASCII file name and content, so the path and the text must both survive the way to
// disk and back.
TEST_F(ScriptEditorTest, OpenEditSaveReopen) {
    const QString file = path("说明.txt");
    writeAll(file, "第一行\n");
    DocumentEditor* editor = open("kiv.script.TextEditor", file);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(text(editor), L"第一行\n");
    EXPECT_FALSE(changed(editor));
    ASSERT_NE(kiv::gui::IFocusUnit::cast(editor->getPlug("focusUnit")), nullptr);

    std::wstring url;
    // A fresh record, so the 7 checked below can only come from what the editor kept of the
    // parameters given in open.
    kiv::data::Record parameters("p");
    EXPECT_EQ(editor->getDocumentUrl(url, parameters), RESULT_OK);
    EXPECT_EQ(url, file.toStdWString());
    EXPECT_EQ(parameters.getValueByName("line").toInt32(), 7);

    edit(editor)->setText(L"第二行");
    EXPECT_TRUE(changed(editor));
    ASSERT_EQ(editor->save(), RESULT_OK);
    EXPECT_FALSE(changed(editor));
    // Compares raw bytes: three characters of three UTF-8 bytes each, nine in all, with no byte
    // order mark and no line end added.
    EXPECT_EQ(readAll(file), QString::fromStdWString(L"第二行").toUtf8());
    // Saved in place: no temporary file stays behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("说明.txt")});

    // The first editor is still alive, but the second is a separate component, so the text it
    // shows has to come from the saved file.
    DocumentEditor* again = open("kiv.script.TextEditor", file);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(text(again), L"第二行");
}

TEST_F(ScriptEditorTest, AMissingFileOpensEmptyAndIsCreatedBySave) {
    const QString file = path("new.xml");
    DocumentEditor* editor = open("kiv.script.XmlEditor", file);
    ASSERT_NE(editor, nullptr);
    // A missing file counts as an empty document, not as an error: open has already expected
    // createEditor to succeed.
    EXPECT_EQ(text(editor), L"");
    edit(editor)->setText(L"<a/>");
    ASSERT_EQ(editor->save(), RESULT_OK);
    EXPECT_EQ(readAll(file), QByteArray("<a/>"));
}

TEST_F(ScriptEditorTest, AnEmptyFileOpensEmptyAndSavesInPlace) {
    for (const char* id : {"kiv.script.TextEditor", "kiv.script.RecordEditor"}) {
        SCOPED_TRACE(id);
        const QString file = path("empty.rec");
        writeAll(file, "");
        DocumentEditor* editor = open(id, file);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(text(editor), L"");
        // Must be a well-formed record, as the RecordEditor in the second round refuses to save
        // anything else.
        edit(editor)->setText(L"a{ int32 b=1; }");
        ASSERT_EQ(editor->save(), RESULT_OK);
        EXPECT_EQ(readAll(file), QByteArray("a{ int32 b=1; }"));
        QFile::remove(file);
    }
}

TEST_F(ScriptEditorTest, RecordAndXmlEditorsSaveOnlyTextThatParses) {
    struct Case {
        const char* editor;
        const wchar_t* text;
        // Matched as a prefix, so a row may stop at the line number and leave the parser's own
        // wording open.
        const char* told;  // null: saved; else what the message box says after the file's path
    };
    const Case cases[] = {
        {"kiv.script.TextEditor", L"cfg{ int32 a = ", nullptr},
        {"kiv.script.RecordEditor", L"cfg{ int32 a = 1 child { wstring b = \"二\" } }", nullptr},
        {"kiv.script.RecordEditor", L"cfg{ int32 a = 1\n child { int32 b = 2 }\n int32 c = x }",
         "未保存：第 3 行，值类型[c]属性值格式错误"},
        {"kiv.script.RecordEditor", L"dict{\n variabledefine{ '变量名'='a' }\n",
         "未保存：第 3 行，"},
        {"kiv.script.RecordEditor", L"", "未保存：第 1 行，"},
        // One record a file: a second one, or a variable after the closing brace, would be lost.
        {"kiv.script.RecordEditor", L"dict{ variabledefine{ } }\n variabledefine{ }",
         "未保存：第 2 行，记录已在此前结束，这里的内容不会被读取"},
        {"kiv.script.RecordEditor", L"dict{ }{", "未保存：第 1 行，记录已在此前结束"},
        {"kiv.script.RecordEditor", L"dict{ int32 a=1; } // 说明\n/* 另一段\n说明 */;\n", nullptr},
        {"kiv.script.RecordEditor", L"\uFEFFdict{ int32 a=1; }\n", nullptr},
        {"kiv.script.XmlEditor", L"<?xml version=\"1.0\"?><root a=\"1\"><b>二</b></root>", nullptr},
        {"kiv.script.XmlEditor", L"<root>\n<b></root>", "未保存：第 2 行，XML 格式错误"},
        {"kiv.script.XmlEditor", L"<a/><b/>", "未保存：第 1 行，XML 格式错误"},
        {"kiv.script.XmlEditor", L"plain words", "未保存：第 1 行，XML 格式错误"},
    };
    // Gives each row its own file: doc0, doc1 and so on. The failure label prints n after the
    // increment, so a label ending in 1 belongs to doc0.
    int n = 0;
    for (const Case& c : cases) {
        const QString file = path(("doc" + std::to_string(n++)).c_str());
        // This is neither a record nor XML, yet the editors must open it: parsing is a condition
        // for saving, not for opening. It also marks the file, so a refused save that wrote
        // anything would show.
        writeAll(file, "before");
        DocumentEditor* editor = open(c.editor, file);
        ASSERT_NE(editor, nullptr);
        edit(editor)->setText(c.text);
        QString shown;
        // Compares two booleans: the save must succeed exactly when the row expects no message.
        EXPECT_EQ(saveTelling(editor, shown) == RESULT_OK, c.told == nullptr)
            << c.editor << " " << n;
        if (c.told == nullptr) {
            EXPECT_TRUE(shown.isEmpty()) << shown.toStdString();
            EXPECT_FALSE(changed(editor));
            // The text is written back unaltered, so the row starting with a byte order mark
            // expects that mark in the file too.
            EXPECT_EQ(readAll(file), QString::fromStdWString(c.text).toUtf8());
        } else {
            // Refused: the file keeps its content, the editor its unsaved text, and the user
            // reads which file was not saved and the line that stopped it.
            EXPECT_TRUE(shown.startsWith("错误 " + file + QString::fromUtf8(c.told)))
                << shown.toStdString();
            EXPECT_TRUE(changed(editor));
            EXPECT_EQ(readAll(file), QByteArray("before"));
        }
    }
}

// A text the editor takes but cannot write (its folder gone) is not saved either, and the user
// is told.
TEST_F(ScriptEditorTest, AFileThatCannotBeWrittenIsReportedAndKeepsTheText) {
    const QString file = path("sub/Dictionary.rec");
    ASSERT_TRUE(QDir().mkpath(path("sub")));
    DocumentEditor* editor = open("kiv.script.RecordEditor", file);
    ASSERT_NE(editor, nullptr);
    // The folder exists while the editor opens and disappears only afterwards. As rmdir removes
    // only empty folders, this also shows that opening a missing file did not create it.
    ASSERT_TRUE(QDir().rmdir(path("sub")));
    // Parses as a record, so the refusal can only come from writing.
    edit(editor)->setText(L"dict{ }");
    QString shown;
    EXPECT_NE(saveTelling(editor, shown), RESULT_OK);
    // The whole message is compared here, unlike the prefix match for parse errors.
    EXPECT_EQ(shown, "错误 " + file + "未保存：无法写入文件");
    EXPECT_TRUE(changed(editor));
}

// The workbench asks the tab's text by name: the title the document was opened with, else the
// file's name (never empty, so the tab of a dictionary or device file is named).
TEST_F(ScriptEditorTest, TheTabShowsTheGivenTitleElseTheFileName) {
    struct Case {
        const char* editor;
        const char* file;
        const wchar_t* title;  // null: opened without one
        const wchar_t* shown;
    };
    // A missing title and an empty one both fall back to the file name, extension included. A
    // given title wins even over a name with several dots, as in a.b.xml.
    const Case cases[] = {
        {"kiv.script.RecordEditor", "Dictionary.rec", nullptr, L"Dictionary.rec"},
        {"kiv.script.RecordEditor", "DeviceConfig.rec", L"设备配置", L"设备配置"},
        {"kiv.script.RecordEditor", "empty.rec", L"", L"empty.rec"},
        {"kiv.script.TextEditor", "说明.txt", nullptr, L"说明.txt"},
        {"kiv.script.XmlEditor", "a.b.xml", L"配置", L"配置"},
    };
    for (const Case& c : cases) {
        const QString file = path(c.file);
        writeAll(file, "r{ }\n");
        // Built by hand because the helper open passes no title. It is not in made_, so the loop
        // releases it itself.
        auto* editor =
            dynamic_cast<DocumentEditor*>(kiv::createComponent(std::string(c.editor), nullptr));
        ASSERT_NE(editor, nullptr) << c.editor;
        kiv::data::Record parameters("parameters");
        // With null the key is left out altogether, while an empty string sets it to an empty
        // value; these are two different inputs for the same fallback.
        if (c.title != nullptr) parameters.setValueByName("title", std::wstring(c.title));
        ASSERT_EQ(editor->setDocumentUrl(file.toStdWString(), parameters), RESULT_OK);
        EXPECT_EQ(editor->createEditor(), RESULT_OK);
        // A value no row expects, so a getTitle that succeeds without writing its result still
        // fails the comparison.
        std::wstring title = L"stale";
        EXPECT_EQ(kiv::callProcedure(editor, "getTitle", title), RESULT_OK) << c.file;
        EXPECT_EQ(title, c.shown) << c.file;
        editor->release();
    }
}

TEST_F(ScriptEditorTest, ADocumentThatCannotBeReadIsNotOpened) {
    const QString file = path("folder.txt");
    // A directory under the document's name exists but cannot be read as a file, which sets it
    // apart from a missing file, which opens empty.
    ASSERT_TRUE(QDir().mkpath(file));
    auto* editor = dynamic_cast<DocumentEditor*>(
        kiv::createComponent(std::string("kiv.script.TextEditor"), nullptr));
    ASSERT_NE(editor, nullptr);
    // Setting the location succeeds because the document is not read yet; the failure belongs to
    // createEditor.
    ASSERT_EQ(editor->setDocumentUrl(file.toStdWString(), kiv::data::Record("p")), RESULT_OK);
    EXPECT_NE(editor->createEditor(), RESULT_OK);
    // After a failed open, save must fail as well, or it would write a text that never came from
    // the document.
    EXPECT_NE(editor->save(), RESULT_OK);
    EXPECT_TRUE(QFileInfo(file).isDir());
    editor->release();
}

TEST_F(ScriptEditorTest, AnEditorWithoutDocumentCreatesNothing) {
    auto* editor = dynamic_cast<DocumentEditor*>(
        kiv::createComponent(std::string("kiv.script.RecordEditor"), nullptr));
    ASSERT_NE(editor, nullptr);
    // No setDocumentUrl came before, so there is nothing to open, nothing to save and no focusUnit
    // plug, which OpenEditSaveReopen does get once createEditor has succeeded.
    EXPECT_NE(editor->createEditor(), RESULT_OK);
    EXPECT_NE(editor->save(), RESULT_OK);
    EXPECT_EQ(editor->getPlug("focusUnit"), nullptr);
    editor->release();
}

// The application slot takes any component under its exact name; a removal lets go only of the
// component held (or of any for none), whether it names the slot or none.
TEST_F(ScriptEditorTest, TheApplicationSlotLetsGoOnlyOfWhatItHolds) {
    // Which component the removal passes: the installed one, a different one, or null for whatever
    // is held.
    enum class Given { Held, Other, None };
    struct Case {
        const char* editor;
        const char* installAs;
        bool givesPlug;
        bool installed;
        const char* removeAs;
        Given given;
        // Whether the slot is empty after the removal; also true for rows where the installation
        // was refused and nothing was ever held.
        bool emptied;
    };
    // Slot names are case-sensitive. Installing as application is refused, and removing as
    // application leaves the plug in place even though null would match any component. An empty
    // removal name matches the slot, but with Other the held plug still stays.
    const Case cases[] = {
        {"kiv.script.TextEditor", "Application", true, true, "", Given::Other, false},
        {"kiv.script.TextEditor", "Application", true, true, "Application", Given::Other, false},
        {"kiv.script.RecordEditor", "Application", true, true, "", Given::Held, true},
        {"kiv.script.XmlEditor", "Application", true, true, "Application", Given::None, true},
        {"kiv.script.XmlEditor", "Application", true, true, "application", Given::None, false},
        {"kiv.script.TextEditor", "application", true, false, "", Given::None, true},
        {"kiv.script.TextEditor", "Application", false, false, "", Given::None, true},
    };
    for (const Case& c : cases) {
        const std::string label =
            std::string(c.editor) + " " + c.installAs + " / '" + c.removeAs + "'";
        kiv::IComponent* editor = make(c.editor);
        ASSERT_NE(editor, nullptr) << label;
        // Both come from the same class, so the slot can tell them apart only by identity.
        kiv::IComponent* plug = make("kiv.gui.UiDefine");
        kiv::IComponent* other = make("kiv.gui.UiDefine");
        EXPECT_EQ(editor->installPlugToSlot(c.installAs, c.givesPlug ? plug : nullptr), c.installed)
            << label;
        // What the slot must contain from here on: the plug, or null if the installation was
        // refused.
        kiv::IComponent* held = c.installed ? plug : nullptr;
        std::vector<kiv::IComponent*> listed;
        ASSERT_TRUE(editor->getPlugs("Application", listed)) << label;
        EXPECT_EQ(listed, held != nullptr ? std::vector<kiv::IComponent*>{held}
                                          : std::vector<kiv::IComponent*>{})
            << label;
        // The slot is listed as Application, but its content is fetched as the plug named
        // application, in lower case.
        EXPECT_EQ(editor->getPlug("application"), held) << label;
        kiv::IComponent* given = c.given == Given::Held    ? held
                                 : c.given == Given::Other ? other
                                                           : nullptr;
        editor->uninstallPlugFromSlot(c.removeAs, given);
        EXPECT_EQ(editor->getPlug("application"), c.emptied ? nullptr : held) << label;
    }
}

}  // namespace
