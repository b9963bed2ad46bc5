// The component document made by id beside an editor double that holds a fixture drawing:
// definitions set, renamed and described by procedure name, script sections opened, stored and
// removed, the change notice and its file signal, observers, and saving through the graphics
// library's writer with the class read back by its loader; the script tree's icons are pictures
// of the run tree.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "kiv.pxlt/document/pxlfileimpl.h"
#include "kiv.pxlt/ids.h"
#include "kiv.pxlt/ipxlobserver.h"
#include "kiv.pxlt/ipxlutil.h"
#include "kiv.pxlt/script/membersignatures.h"
#include "kiv/base/textutils.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/kpccall.h"
#include "kx/base/appinfo.h"
#include "kx/base/encoding.h"
#include "kx/base/resource.h"
#include "kx/entity/dbinsert.h"
#include "kx/file/pxlfile.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/object/dbobject.h"
#include "kx/view/viewhandles.h"
#include "pxlttesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::pxlt::LuaScriptSection;
using kiv::pxlt::PXLFileImpl;

// A component whose object m1 shows a part with the signals changed and ready and the
// delegate service calc; the second and third objects carry names that collide when joined.
const char* const kPart =
    R"(r{ define{ singleton=false; signals{ changed{ v{ type="real"; } w{ type="int"; access=33; } } } }
  interface{ signals{ changed{ type="changed"; } ready{ type="changed"; } b_c{ type="changed"; } c{ type="changed"; } }
             services{ calc{ delegate=true; x{ type="int"; } } stop{ } } }
  content{ } })";

// Builds the fixture component with three inserts of one block, in the order m1, a_b, a, which
// later tests rely on. speed has a getter but no setter, and go and onRun hold code while onInit
// is absent, so both opening and creating can be tried. The path in part lands between quotes
// unescaped, so it must hold no quote itself.
std::string componentText(const std::string& part) {
    return "r{ define{ singleton=false; label=\"阀\"; }\n"
           "  interface{ properties{ speed{ type=\"int\"; access=3; category=1; } } services{ go{ "
           "} } }\n"
           "  script{ properties{ speed{ get{ code=\"return 1\"; } } } services{ go{ code=\"x()\"; "
           "} }\n"
           "          onRun{ code=\"run()\"; } }\n"
           "  bind{ m1{ } }\n"
           "  content{ insert{ id=\"m1\"; block=\"" +
           part +
           "\"; }\n"
           "           insert{ id=\"a_b\"; block=\"" +
           part +
           "\"; }\n"
           "           insert{ id=\"a\"; block=\"" +
           part + "\"; } } }";
}

// Keeps a log of the load notices and ignores the other callbacks. A test compares the whole log,
// so a notice sent twice or to an observer already removed shows up as an extra entry.
class Observer : public pxlt::IPXLObserver {
public:
    void onLoadedChanged(bool loaded) override { seen.push_back(loaded ? "loaded" : "unloaded"); }
    void onDocumentReset() override {}
    void onSelectionChanged(kx::View*, const std::vector<kx::DbObjectReader>&) override {}
    void onObjectsChanged(kx::View*, const std::vector<kx::DbObjectReader>&) override {}
    void onObjectRenamed(kx::View*, const kx::DbObjectReader&) override {}
    void onObjectRemoved(kx::View*, const kx::DbObjectReader&) override {}
    std::vector<std::string> seen;
};

// Joins three things for each test: a temporary folder with the fixture drawings, the editor
// double and the document under test. The editor is the document's owner and also the receiver of
// its file signal, so what the document did is mostly read back from the editor's counters and its
// list of shown sections.
class PxlFileTest : public pxlttest::PxltComponentTest {
protected:
    void SetUp() override {
        pxlttest::qtApplication();
        PxltComponentTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
        // The component text names its block as ":pxltdoc/part.pxl", so the alias has to exist and
        // part.pxl has to be written before the drawing is opened further down.
        kx::appendResourceAlias(L"pxltdoc", folder_.path().toStdWString());
        write("part.pxl", kPart);
        path_ = folder_.path().toStdWString() + L"/comp.pxl";
        write("comp.pxl", componentText(":pxltdoc/part.pxl"));
        editor = make("kiv.pxltdoc.Editor");
        doc = make("kiv.pxlt.PXLFile");
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(doc, nullptr);
        // file and doc are the same object seen through two types. Calls through doc go by
        // procedure name, as a host would make them; calls through file use the C++ interface
        // directly.
        file = dynamic_cast<PXLFileImpl*>(doc);
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(kivtest::call(editor, "openDrawing", path_), RESULT_OK);
        // The owner is where the document gets its drawing view from: after setOwner with null the
        // model has no objects to list. The editor therefore opens the drawing first and is handed
        // over afterwards.
        ASSERT_EQ(kivtest::call(doc, "setOwner", editor), RESULT_OK);
        ASSERT_EQ(kivtest::call(doc, "setFileUrl", path_), RESULT_OK);
        // Without this connection the editor's fileUpdates counter would stay where it is, and the
        // tests that compare signalled changes with all changes would have nothing to count.
        ASSERT_TRUE(kiv::connectSignal(doc, kiv::EventId(kiv::pxlt::kFileUpdateSignal, ""), editor,
                                       "onFileUpdate", false));
        // What the drawing view does once the file is in: the definition tree, then the load.
        kx::Data tree;
        ASSERT_NE(kx::readPxlFile(path_, tree), kx::PXL_NONE);
        // Copies just the definition sections into the model. content is left out here, since the
        // objects of the drawing are reached through the editor's view instead.
        for (const char* section : {"define", "interface", "script", "bind"}) {
            if (tree.const_at(section).isValid()) {
                file->scriptDefineModel().classDefine().push(tree.const_at(section));
            }
        }
        file->scriptDefineModel().load(path_);
        file->onDrawingLoaded(true);
    }

    void TearDown() override {
        // The base class tears down while the alias still resolves. The alias lives in
        // process-wide application data, so it is erased here; otherwise it would go on pointing
        // at this test's temporary folder after that folder is deleted.
        PxltComponentTest::TearDown();
        kx::appInfo().resourceAliases.erase(L"pxltdoc");
    }

    void write(const std::string& name, const std::string& text) {
        // The text is parsed and saved through the graphics library, so the fixture files have the
        // form its own reader expects, and a typing error in a fixture fails with the text
        // printed. A failed assertion leaves this helper but not its caller.
        kx::Data tree;
        ASSERT_TRUE(tree.readFromString(text)) << text;
        ASSERT_TRUE(tree.save(folder_.path().toStdWString() + L"/" + kx::toWString(name)));
    }
    int count(const char* procedure) {
        // Starts at -1, a value no counter reaches, so a procedure that is missing or does not
        // fill its argument cannot pass for a count of zero.
        int n = -1;
        kivtest::call(editor, procedure, n);
        return n;
    }
    // The sections the editor was given, kind and name each.
    std::vector<std::string> shown() {
        // The editor's list grows over the life of the test and is not reset by reading it.
        // Callers look at the last entry or cut off the part they have already seen. An entry
        // reads like "1:speed:return 1", with nothing after the second colon when the code is
        // empty.
        Record sections("s");
        kivtest::call(editor, "shownSections", sections);
        std::vector<std::string> out;
        for (unsigned int i = 0; i < sections.count(); ++i) {
            LuaScriptSection section;
            section.readFrom(sections.const_at(i));
            out.push_back(std::to_string(section.kind()) + ":" + section.name() + ":" +
                          kiv::toString(section.code));
        }
        return out;
    }
    // Gives a reference into the live definition tree, not a copy, so a fetch after an edit sees
    // the edit.
    const kx::Data& script() { return file->scriptDefineModel().classDefine().const_at("script"); }

    QTemporaryDir folder_;
    std::wstring path_;
    IComponent* editor = nullptr;
    IComponent* doc = nullptr;
    // Points at the object behind doc and owns nothing; once doc is released it must not be used
    // either.
    PXLFileImpl* file = nullptr;
};

// Walks one document through a full editing session, then checks the result twice: as a tree
// against the model, and as a class read by the loader. The order of the calls matters, because
// the counters at the end are totals since SetUp.
TEST_F(PxlFileTest, DefinitionsEditedByNameSurviveSaveAndTheClassLoader) {
    Record property("level");
    property.setValueByName("isMap", false);
    property.setValueByName("type", std::string("real"));
    property.setValueByName("access", 3);
    property.setValueByName("category", 2);
    int kind = 4;
    std::string name = "level";
    EXPECT_EQ(kivtest::call(doc, "setDefinition", kind, name, property), RESULT_OK);
    Record signal("alarm");
    signal.setValueByName("public", true);
    // Builds the nested record in.v, giving the signal one parameter of type int.
    signal.push("in").push("v").setValueByName("type", std::string("int"));
    kind = 2;
    name = "alarm";
    EXPECT_EQ(kivtest::call(doc, "setDefinition", kind, name, signal), RESULT_OK);
    std::string newName = "alarmed";
    EXPECT_EQ(kivtest::call(doc, "renameDefinition", kind, name, newName), RESULT_OK);
    // The same rename again finds no "alarm" any more, so it gives RESULT_NONE. It must not count
    // as a change either, or the totals below would be one higher.
    EXPECT_EQ(kivtest::call(doc, "renameDefinition", kind, name, newName), RESULT_NONE);
    int request = 7;
    std::string none;
    bool create = true;
    bool created = false;
    // The fixture has no onInit, so with create set the entry is made and created comes back true.
    EXPECT_EQ(kivtest::call(doc, "openScriptSection", request, none, create, created), RESULT_OK);
    EXPECT_TRUE(created);
    // Opening and storing use different numbers: request 7 opens the section of kind 6, request 4
    // that of kind 3 and request 15 that of kind 14. The section passed here carries the kind, not
    // the request.
    file->storeSectionCode(LuaScriptSection(6, "", L"", L"init()"));
    request = 4;
    std::string slot = "m1_changed";
    EXPECT_EQ(kivtest::call(doc, "openScriptSection", request, slot, create, created), RESULT_OK);
    EXPECT_TRUE(created);
    file->storeSectionCode(LuaScriptSection(3, slot, L"", L"changed()"));
    request = 15;
    // A delegate is named by object and service with a dot between them, whereas the signal slot
    // above joins object and signal with an underscore.
    std::string delegate = "m1.calc";
    EXPECT_EQ(kivtest::call(doc, "openScriptSection", request, delegate, create, created),
              RESULT_OK);
    file->storeSectionCode(LuaScriptSection(14, delegate, L"", L"return 2"));
    // Request 8 stands for onRun, which the fixture does have, so this removal is a real change
    // and is counted.
    request = 8;
    EXPECT_EQ(kivtest::call(doc, "removeScriptSection", request, none), RESULT_OK);
    file->notifyChanged(4);
    // setDefinition 2, rename 1, onInit made 1, slot made 1, delegate made 1, onRun removed 1,
    // objects 1: kinds 1, 2 and 4 signal; the three code stores (kind 3) do not.
    EXPECT_EQ(count("fileUpdates"), 8);
    // The editor hears of all changes: the 8 signalled ones plus the three code stores make 11.
    EXPECT_EQ(count("editorChanges"), 11);

    bool changed = false;
    kivtest::call(doc, "getChanged", changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(kivtest::call(doc, "save"), RESULT_OK);
    // The flag was true just before the save, so reading false here shows that a successful save
    // clears it.
    kivtest::call(doc, "getChanged", changed);
    EXPECT_FALSE(changed);

    kx::Data saved;
    ASSERT_NE(kx::readPxlFile(path_, saved), kx::PXL_NONE);
    EXPECT_FALSE(saved.const_at("bind").isValid()) << "save drops bind";
    kx::Data expected;
    // The comparison works on a copy of the model's tree taken after the save. bind is not among
    // the sections compared, since save leaves it out of the file.
    expected.copyFrom(file->scriptDefineModel().classDefine());
    for (const char* section : {"define", "interface", "script"}) {
        EXPECT_TRUE(kx::Data::compare(saved.const_at(section), expected.const_at(section), true))
            << section;
    }
    // Equal trees would not show that the text works as a component, so the saved tree also goes
    // through the class loader into a new definition. The test owns that definition and deletes it
    // at the end.
    kx::ClassDefine* loaded =
        new kx::ClassDefine("pxltdoc.reloaded", "", L"", false, L"", nullptr, L"", L"", "", false);
    ASSERT_TRUE(loaded->readInterface(saved));
    EXPECT_TRUE(loaded->findSignalType("alarmed", false).isValid());
    EXPECT_EQ(loaded->serviceCode().at("onInit").code, "init()");
    EXPECT_EQ(loaded->serviceCode().count("onRun"), 0u);
    // The code of go and the getter of speed came from the fixture and were never edited, so these
    // two lines check that the save carries untouched entries along.
    EXPECT_EQ(loaded->serviceCode().at("go").code, "x()");
    EXPECT_EQ(loaded->propertyGetCode().at("speed").code, "return 1");
    ASSERT_EQ(loaded->signalSlots().size(), 1u);
    // The slot was opened under the joined name "m1_changed"; the loader gets back the sender "m1"
    // alone, so the stored entry must have kept the two parts separate.
    EXPECT_EQ(loaded->signalSlots().begin()->second.sender, "m1");
    EXPECT_EQ(loaded->signalSlots().begin()->second.code.code, "changed()");
    EXPECT_EQ(loaded->findPropertyDefine("level").type(), kx::ParameterTable::TypeReal);
    bool delegateFound = false;
    // The delegate is looked for by its delegator, because the key the loader files it under is
    // not part of what this test promises.
    for (const auto& [key, code] : loaded->serviceCode()) {
        if (code.delegator == "m1.calc") delegateFound = code.code == "return 2";
    }
    EXPECT_TRUE(delegateFound);
    delete loaded;
}

// Covers the two ways a save differs from the plain case: saveAs writes bind as well, and a save
// that cannot write gives RESULT_NONE, keeps the changed flag and leaves the old bytes on disk.
TEST_F(PxlFileTest, SaveAsKeepsBindAndAFailedWriteLeavesTheDocumentChanged) {
    file->scriptDefineModel().setLabel(L"新");
    std::wstring other = folder_.path().toStdWString() + L"/copy.pxl";
    // saveAs takes no path of its own. It writes to the document's current file URL, which
    // therefore has to be set first.
    kivtest::call(doc, "setFileUrl", other);
    EXPECT_EQ(kivtest::call(doc, "saveAs"), RESULT_OK);
    kx::Data saved;
    ASSERT_NE(kx::readPxlFile(other, saved), kx::PXL_NONE);
    EXPECT_TRUE(saved.const_at("bind").isValid()) << "saveAs keeps bind";

    // A target that cannot be written: a folder of that name, and (not as root) a read-only file.
    std::vector<std::wstring> targets;
    const std::wstring blocked = folder_.path().toStdWString() + L"/blocked.pxl";
    // A folder that already has the target's name cannot be opened for writing by any user, so
    // this case also works when the tests run as root.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdWString(blocked)));
    targets.push_back(blocked);
    // Root may write a file in spite of its permission bits, so the read-only case would not fail
    // for root and is left out there.
    if (geteuid() != 0) {
        QFile::setPermissions(QString::fromStdWString(other), QFileDevice::ReadOwner);
        targets.push_back(other);
    }
    for (std::wstring target : targets) {
        QFile before(QString::fromStdWString(target));
        // For the folder both reads give an empty array. For the read-only copy this holds what
        // saveAs wrote, and the comparison after the save shows that the failed attempt neither
        // emptied nor altered it.
        const QByteArray old = before.open(QIODevice::ReadOnly) ? before.readAll() : QByteArray();
        // A fresh edit before each attempt gives the document something unsaved, so that the check
        // of the changed flag does not depend on what saveAs did to it.
        file->scriptDefineModel().setPrefix(L"p");
        kivtest::call(doc, "setFileUrl", target);
        EXPECT_EQ(kivtest::call(doc, "save"), RESULT_NONE);
        bool changed = false;
        kivtest::call(doc, "getChanged", changed);
        EXPECT_TRUE(changed);
        QFile after(QString::fromStdWString(target));
        EXPECT_EQ(after.open(QIODevice::ReadOnly) ? after.readAll() : QByteArray(), old);
    }
}

// Each request on an entry that exists or not, with or without create: the section the editor
// shows (kind:name:code), the created flag and the change calls (all, signalled).
TEST_F(PxlFileTest, SectionRequestsOpenCreateAndReport) {
    // The rows run in order on one document, so a row without create has to stand before the row
    // that makes the same entry. For example, {2, "speed", false} shows nothing since there is no
    // setter; {2, "speed", true} then makes an empty one, shows "0:speed:" and counts one change
    // and one signal. Making an entry needs something to hang it on: the unknown property
    // "nothing" and the unknown object in "m9_ready" give no section even with create.
    const struct Case {
        int request;
        const char* name;
        bool create;
        std::vector<std::string> shown;
        bool created;
        int changes;
        int updates;
    } cases[] = {
        {1, "speed", false, {"1:speed:return 1"}, false, 0, 0},
        {2, "speed", false, {}, false, 0, 0},
        {2, "speed", true, {"0:speed:"}, true, 1, 1},
        {2, "nothing", true, {}, false, 0, 0},
        {3, "go", false, {"2:go:x()"}, false, 0, 0},
        {8, "", false, {"7::run()"}, false, 0, 0},
        {7, "", false, {}, false, 0, 0},
        {10, "", true, {"9::"}, true, 1, 1},
        {14, "", true, {"13::"}, true, 1, 1},
        {4, "m1_ready", false, {}, false, 0, 0},
        {4, "m1_ready", true, {"3:m1_ready:"}, true, 1, 1},
        {4, "m9_ready", true, {}, false, 0, 0},
        {15, "m1.calc", true, {"14:m1.calc:"}, true, 1, 1},
        {255, "", false, {"15::"}, false, 0, 0},
        {5, "m1", true, {}, false, 0, 0},
    };
    // The counters and the section list already hold what SetUp caused, so each row is judged by
    // its difference from the previous state.
    int changes = count("editorChanges");
    int updates = count("fileUpdates");
    size_t seen = shown().size();
    for (const Case& c : cases) {
        const std::string what =
            std::to_string(c.request) + " " + c.name + (c.create ? " create" : "");
        // The row is const while the call can write to its arguments, as it does with created, so
        // the fields are copied into locals.
        int request = c.request;
        std::string name = c.name;
        bool create = c.create;
        // Starts as the opposite of create. A row without create passes only if the call writes
        // false over true, and a row that makes an entry only if it writes true over false.
        bool created = !c.create;
        EXPECT_EQ(kivtest::call(doc, "openScriptSection", request, name, create, created),
                  RESULT_OK)
            << what;
        EXPECT_EQ(created, c.created) << what;
        const std::vector<std::string> all = shown();
        // Compares just the sections added by this row; an empty list in the row means the editor
        // was shown nothing new.
        EXPECT_EQ(std::vector<std::string>(all.begin() + seen, all.end()), c.shown) << what;
        seen = all.size();
        EXPECT_EQ(count("editorChanges") - changes, c.changes) << what;
        EXPECT_EQ(count("fileUpdates") - updates, c.updates) << what;
        changes = count("editorChanges");
        updates = count("fileUpdates");
    }
    EXPECT_TRUE(script().const_at("properties").const_at("speed").const_at("get").isValid())
        << "the getter stays beside the new setter";
}

// Objects "a_b" and "a" with the events "c" and "b_c" join to one name, yet keep two slots.
TEST_F(PxlFileTest, SlotsAreKeptApartByTheirPairs) {
    int request = 5;
    std::string first = "a_b";
    std::string firstEvent = "c";
    std::string second = "a";
    std::string secondEvent = "b_c";
    // Both pairs, "a_b" with "c" and "a" with "b_c", give the joined name "a_b_c". The section
    // handed back later carries that name alone, so the document has to remember which pair it
    // opened last to put the code in the right slot.
    EXPECT_EQ(kivtest::call(doc, "openEventSlotSection", request, first, firstEvent), RESULT_OK);
    file->storeSectionCode(LuaScriptSection(4, "a_b_c", L"", L"first()"));
    EXPECT_EQ(kivtest::call(doc, "openEventSlotSection", request, second, secondEvent), RESULT_OK);
    file->storeSectionCode(LuaScriptSection(4, "a_b_c", L"", L"second()"));
    // This reference is used again after later stores. It stays good because the removal below
    // takes out one child of csignalslots and not the node itself.
    const kx::Data& slots = script().const_at("csignalslots");
    ASSERT_EQ(slots.count(), 2);
    // In a slot entry "slot" holds the sending object and "type" the event, so the pair can be
    // read without splitting the joined name.
    EXPECT_EQ(slots.const_at(0).getString("slot", ""), "a_b");
    EXPECT_EQ(slots.const_at(0).getString("code", ""), "first()");
    EXPECT_EQ(slots.const_at(1).getString("slot", ""), "a");
    EXPECT_EQ(slots.const_at(1).getString("type", ""), "b_c");
    EXPECT_EQ(slots.const_at(1).getString("code", ""), "second()");
    // The second slot was the last one opened and stored, yet opening the first pair again must
    // show first(). Finding a slot by its joined name could not tell the two apart.
    EXPECT_EQ(kivtest::call(doc, "openEventSlotSection", request, first, firstEvent), RESULT_OK);
    EXPECT_EQ(shown().back(), "4:a_b_c:first()");

    // The open slot goes from the tree while the editor still shows it: its code makes it again
    // with the pair it was opened with, and the other slot keeps its own.
    EXPECT_EQ(kivtest::call(doc, "openEventSlotSection", request, second, secondEvent), RESULT_OK);
    // Index 1 is the second slot, the one now open. The tree is changed directly, past the
    // document, so the document has no notice that its open entry is gone.
    ASSERT_TRUE(file->scriptDefineModel()
                    .classDefine()
                    .atPath("script.csignalslots")
                    .at(1)
                    .removeFromParent());
    file->storeSectionCode(LuaScriptSection(4, "a_b_c", L"", L"again()"));
    ASSERT_EQ(slots.count(), 2);
    EXPECT_EQ(slots.const_at(0).getString("code", ""), "first()");
    EXPECT_EQ(slots.const_at(1).getString("slot", ""), "a");
    EXPECT_EQ(slots.const_at(1).getString("type", ""), "b_c");
    EXPECT_EQ(slots.const_at(1).getString("code", ""), "again()");
}

// Stored code reaches its entry by kind; an entry removed meanwhile is made again.
TEST_F(PxlFileTest, StoredSectionCodeReachesItsEntry) {
    // Sections are stored here without being opened first, so the kind and name in the section are
    // all that leads to an entry. speed has no setter and the script has no service "gone" at the
    // start, and both entries are made by the store.
    const struct Case {
        LuaScriptSection section;
        const char* path;
        const char* code;
    } cases[] = {
        {LuaScriptSection(0, "speed", L"", L"set()"), "properties.speed.set", "set()"},
        {LuaScriptSection(1, "speed", L"", L"get()"), "properties.speed.get", "get()"},
        {LuaScriptSection(2, "go", L"", L"go2()"), "services.go", "go2()"},
        {LuaScriptSection(2, "gone", L"", L"back()"), "services.gone", "back()"},
        {LuaScriptSection(6, "", L"", L"i()"), "onInit", "i()"},
        {LuaScriptSection(12, "", L"", L"v()"), "onViewVisibleChanged", "v()"},
    };
    for (const Case& c : cases) {
        file->storeSectionCode(c.section);
        // The fallback "?" differs from each expected code, so a missing entry is reported as such
        // and not mistaken for one with empty code.
        EXPECT_EQ(script().const_atPath(c.path).getString("code", "?"), c.code) << c.path;
    }
    // Kind 13, the free code, is the exception: it is kept as the string "custom" directly under
    // script, not as an entry with a code value of its own.
    file->storeSectionCode(LuaScriptSection(13, "", L"", L"free()"));
    EXPECT_EQ(script().getString("custom", ""), "free()");
    // speed.set was stored first and speed.get after it. The setter still holding set() shows that
    // the second store changed the property's entry in place and did not replace it.
    EXPECT_EQ(script().const_atPath("properties.speed.set").getString("code", ""), "set()")
        << "the getter's store leaves the setter";
}

TEST_F(PxlFileTest, DescriptionsOfDefinitions) {
    Record service("svc");
    service.setValueByName("public", true);
    service.setValueByName("delegate", false);
    // All three parameters are handed over under "in" and told apart by access: a has none and
    // stays an input, b has 1 and becomes an output, and c has 0x21, which adds the array bit 0x20
    // to the output bit 0x01.
    Record& in = service.push("in");
    in.push("a").setValueByName("type", std::string("int"));
    Record& b = in.push("b");
    b.setValueByName("type", std::string("string"));
    b.setValueByName("access", 1);
    Record& c = in.push("c");
    c.setValueByName("type", std::string("real"));
    c.setValueByName("access", 0x21);
    int kind = 5;
    std::string name = "svc";
    ASSERT_EQ(kivtest::call(doc, "setDefinition", kind, name, service), RESULT_OK);
    Record described("d");
    ASSERT_EQ(kivtest::call(doc, "describeDefinition", kind, name, described), RESULT_OK);
    EXPECT_EQ(described.keyword(), "svc");
    std::string inout;
    // isOut and isArray start as the opposite of the first value expected of them, so a value
    // missing from the description fails the check.
    bool isOut = true;
    bool isArray = false;
    described.const_at("in").getValueByName("inout", inout);
    EXPECT_EQ(inout, "in");
    described.const_at("in").const_at("a").getValueByName("isOut", isOut);
    EXPECT_FALSE(isOut);
    described.const_at("out").getValueByName("inout", inout);
    EXPECT_EQ(inout, "out");
    described.const_at("out").const_at("b").getValueByName("isOut", isOut);
    EXPECT_TRUE(isOut);
    described.const_at("out").const_at("c").getValueByName("array", isArray);
    EXPECT_TRUE(isArray);
    // An output is moved to "out", not listed in both places.
    EXPECT_FALSE(described.const_at("in").const_at("b").isValid());

    Record absent("x");
    name = "none";
    EXPECT_EQ(kivtest::call(doc, "describeDefinition", kind, name, absent), RESULT_NONE);
    // The kind decides before the name does: the missing name "none" gives RESULT_NONE under kind
    // 5, but RESULT_OK under kind 9.
    kind = 9;
    EXPECT_EQ(kivtest::call(doc, "describeDefinition", kind, name, absent), RESULT_OK);

    EXPECT_EQ(PXLFileImpl::valueTypeCode("Int"), 1);
    EXPECT_EQ(PXLFileImpl::valueTypeCode("DataRef"), 6);
    EXPECT_EQ(PXLFileImpl::valueTypeCode("vector"), 0);
}

// Compares the whole line of markup, spaces and colours included, so a change in the wording or
// order of propertyDetail fails here.
TEST_F(PxlFileTest, PropertyDetailLineIsExact) {
    std::wstring image = L":lib/pxlt/icon/checked.png";
    std::wstring path = image;
    // path starts out as the resource name and is replaced by what the lookup finds. The expected
    // tag is built from that result, so it holds wherever the resources are installed.
    kiv::getResourceUrl(image, path);
    const std::wstring tag = L"<img src=\"" + path + L"\" height=\"6\" width=\"6\">";
    Record property("p");
    property.setValueByName("isMap", false);
    property.setValueByName("type", std::string("int"));
    property.setValueByName("category", 1);
    // 0x33 sets the four bits 0x01, 0x02, 0x10 and 0x20, and the expected line ends with four
    // ticked marks, one for each bit.
    property.setValueByName("access", 0x33);
    // The text already in detail shows how each case treats it: a typed property is appended after
    // "head:", a mapped one replaces the whole text by its target, and a record without isMap
    // leaves it as it was.
    std::wstring detail = L"head:";
    ASSERT_EQ(kivtest::call(doc, "propertyDetail", property, detail), RESULT_OK);
    EXPECT_EQ(detail,
              L"head:<font color=\"DarkGreen\"><b>int</b></font>&nbsp;<font "
              L"color=\"DarkBlue\">基础信息</font>&nbsp;" +
                  tag + L"读" + tag + L"写" + tag + L"数组" + tag + L"私有");
    Record mapped("m");
    mapped.setValueByName("isMap", true);
    mapped.setValueByName("map", std::string("line1.color"));
    ASSERT_EQ(kivtest::call(doc, "propertyDetail", mapped, detail), RESULT_OK);
    EXPECT_EQ(detail, L"line1.color");
    Record bare("b");
    ASSERT_EQ(kivtest::call(doc, "propertyDetail", bare, detail), RESULT_OK);
    EXPECT_EQ(detail, L"line1.color");
}

// The signals of each object are sorted, but the objects themselves come in the order of the
// drawing: m1, a_b, a.
TEST_F(PxlFileTest, TheObjectMembersOfTheDrawingAreListedSorted) {
    std::vector<kiv::pxlt::ObjectMemberRecord> objects;
    ASSERT_TRUE(file->scriptDefineModel().collectObjectMembers(objects));
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0].objectId, "m1");
    std::vector<std::string> signals;
    for (const auto& candidate : objects[0].signalSlots) signals.push_back(candidate.slotName);
    // The part's own signals among those its base class gives, bytewise in order.
    EXPECT_TRUE(std::is_sorted(signals.begin(), signals.end()));
    for (const char* own : {"m1_b_c", "m1_c", "m1_changed", "m1_ready"}) {
        // The count must be exactly one, so a signal offered by the part and met again through its
        // base class would be caught as a duplicate.
        EXPECT_EQ(std::count(signals.begin(), signals.end(), own), 1) << own;
    }
    EXPECT_EQ(objects[1].objectId, "a_b");
    EXPECT_EQ(objects[2].objectId, "a");
    // The part has two services, and stop is not marked as a delegate, so calc alone is listed.
    ASSERT_EQ(objects[0].delegates.size(), 1u);
    EXPECT_EQ(objects[0].delegates[0].delegatorName, "m1.calc");
    EXPECT_FALSE(objects[0].hasCode);

    // One slot marks its object, one delegate another; the third keeps none.
    kiv::pxlt::SignalSlotItem slot;
    slot.sender = "m1";
    slot.signal = "ready";
    // The mark follows hasCode and not the code text, which is left empty here.
    slot.hasCode = true;
    ASSERT_TRUE(file->scriptDefineModel().storeSignalSlotOf(slot));
    kiv::pxlt::ScriptCodeItem delegate;
    delegate.name = "a.calc";
    delegate.hasCode = true;
    ASSERT_TRUE(file->scriptDefineModel().storeDelegate("a.calc", delegate));
    ASSERT_TRUE(file->scriptDefineModel().collectObjectMembers(objects));
    // The vector still holds the first result when it is passed in again; three entries and not
    // six show that a successful call replaces its content.
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_TRUE(objects[0].hasCode);
    EXPECT_FALSE(objects[1].hasCode);
    EXPECT_TRUE(objects[2].hasCode);
    EXPECT_TRUE(objects[2].delegates.at(0).hasCode);
    for (const auto& candidate : objects[0].signalSlots) {
        EXPECT_EQ(candidate.hasCode, candidate.signalName == "ready") << candidate.signalName;
    }
    IComponent* nobody = nullptr;
    kivtest::call(doc, "setOwner", nobody);
    // Cut to one entry, a size that neither a full list nor a cleared one would have, so the last
    // check proves that the failed call left the vector alone.
    objects.resize(1);
    EXPECT_FALSE(file->scriptDefineModel().collectObjectMembers(objects))
        << "no view after setOwner(null)";
    EXPECT_EQ(objects.size(), 1u);
}

// The second addObserver must have no effect, or one load would be heard twice, and the second
// removeObserver must do no harm. After that the same observer is registered once more to hear the
// document's end.
TEST_F(PxlFileTest, ObserversRegisterOnceAndHearTheDocumentGo) {
    Observer observer;
    file->addObserver(&observer);
    file->addObserver(&observer);
    file->onDrawingLoaded(true);
    EXPECT_EQ(observer.seen, std::vector<std::string>({"loaded"}));
    file->removeObserver(&observer);
    file->removeObserver(&observer);
    file->onDrawingLoaded(true);
    EXPECT_EQ(observer.seen.size(), 1u);
    file->addObserver(&observer);
    // Releasing the document tells the observers still registered that it is unloaded. The
    // observer is a local of the test and outlives this call, as a registered observer has to.
    release(doc);
    doc = nullptr;
    EXPECT_EQ(observer.seen, std::vector<std::string>({"loaded", "unloaded"}));
}

// The word lists come from the utility's script configuration: typed "this" entries only,
// joined by single blanks.
TEST_F(PxlFileTest, ConstructionReadsTheScriptConfigurationWordLists) {
    // The configuration is edited in place through the reference, and a document builds its word
    // lists from it on construction. The second document therefore has to be made after the edits;
    // the one from SetUp was built before them.
    IComponent* util = make("kiv.pxlt.PxlUtil");
    kiv::data::RecordRef config;
    ASSERT_EQ(kiv::pxlt::IPxlUtil::cast(util)->scriptConfig(config), RESULT_OK);
    Record& root = config.record();
    root.clearChildren();
    Record& self = root.push("this");
    self.push("vars").setValueByName("type", 1);
    // An entry under "this" without a type is left out of the word list, which is why "untyped" is
    // absent below.
    self.push("untyped");
    self.push("update").setValueByName("type", 2);
    root.push("Object").push("id");
    root.at("Object").push("visible");
    root.push("member").push("name");
    root.push("insert").push("setBlock");
    IComponent* second = make("kiv.pxlt.PXLFile");
    auto* made = dynamic_cast<PXLFileImpl*>(second);
    ASSERT_NE(made, nullptr);
    // Words under "this" carry their own type after the question mark, while the "Object" words
    // all carry 2 and the "member" words 3. So vars with type 1 becomes "vars?1" and id becomes
    // "id?2".
    EXPECT_EQ(made->thisWords(), "vars?1 update?2");
    EXPECT_EQ(made->objectWords(), "id?2 visible?2");
    EXPECT_EQ(made->memberWords(), "name?3");
    EXPECT_EQ(made->insertNames(), std::vector<std::string>({"setBlock"}));
    // Both variables start with values a new document must not have, so the two getters have to
    // write to them for the checks to pass.
    bool changed = true;
    std::wstring url = L"stale";
    kivtest::call(second, "getChanged", changed);
    kivtest::call(second, "getFileUrl", url);
    EXPECT_FALSE(changed);
    EXPECT_EQ(url, L"");
    Record history("h");
    history.setValueByName("mark", 1);
    // The second document has no owner to ask, and still the call gives RESULT_OK. The record is
    // left without children, as the check after it shows.
    EXPECT_EQ(kivtest::call(second, "undoHistory", history), RESULT_OK);
    EXPECT_EQ(history.count(), 0u) << "no owner: untouched";
    // The same record goes to the document that has the editor behind it. An untouched drawing has
    // one history entry, "start", and the current position 0.
    EXPECT_EQ(kivtest::call(doc, "undoHistory", history), RESULT_OK);
    ASSERT_EQ(history.count(), 1u);
    EXPECT_EQ(history.const_at(0u).keyword(), "start");
    unsigned long long current = 9;
    EXPECT_TRUE(history.getValueByName("current", current));
    EXPECT_EQ(current, 0u);
    Record value("v");
    EXPECT_EQ(made->getModuleValue(value), RESULT_NONE) << "no module bound";
}

TEST_F(PxlFileTest, APropertyTypedByAnEnumerationTakesItsValueType) {
    Record enumeration("Mode");
    enumeration.setValueByName("type", std::string("int"));
    // An entry of the enumeration has no keyword of its own; its name is held in the value "key".
    enumeration.push(std::string()).setValueByName("key", std::string("on"));
    int kind = 1;
    std::string name = "Mode";
    ASSERT_EQ(kivtest::call(doc, "setDefinition", kind, name, enumeration), RESULT_OK);
    const struct {
        const char* type;
        const char* storedType;
        const char* storedEnum;
    } cases[] = {{"int", "int", ""},
                 {"Mode", "int", "Mode"},
                 {"none", "none", "none"},
                 {"Missing", "none", "Missing"}};
    // Each row overwrites the same property p. "Mode" is the enumeration set above, so p gets its
    // value type int and keeps the name in "enum"; "Missing" is no known type, so the type becomes
    // none while the name is still kept; and plain int leaves no "enum" at all.
    for (const auto& c : cases) {
        Record property("p");
        property.setValueByName("isMap", false);
        property.setValueByName("type", std::string(c.type));
        kind = 4;
        name = "p";
        ASSERT_EQ(kivtest::call(doc, "setDefinition", kind, name, property), RESULT_OK) << c.type;
        // Fetched anew in each round, because setDefinition may have replaced the entry the last
        // reference pointed to.
        const kx::Data& stored =
            file->scriptDefineModel().classDefine().const_atPath("interface.properties.p");
        EXPECT_EQ(stored.getString("type", "?"), c.storedType) << c.type;
        EXPECT_EQ(stored.getString("enum", ""), c.storedEnum) << c.type;
    }
    std::string empty;
    // kind is still 4 from the loop. An empty name is refused with RESULT_NONE, whereas an unknown
    // kind, tried next, is passed over with RESULT_OK.
    EXPECT_EQ(kivtest::call(doc, "setDefinition", kind, empty, enumeration), RESULT_NONE);
    int unknown = 12;
    EXPECT_EQ(kivtest::call(doc, "setDefinition", unknown, name, enumeration), RESULT_OK);
}

// A drawing object is named by its number in the drawing's table; a forged number finds nothing.
TEST_F(PxlFileTest, ObjectPropertiesGoByTheDrawingsObjectNumbers) {
    unsigned long long view = 0;
    ASSERT_EQ(kivtest::call(editor, "viewNumber", view), RESULT_OK);
    kx::Model* model = kx::findViewModel(view);
    ASSERT_NE(model, nullptr);
    kx::DbObject* m1 = model->block().find("m1");
    ASSERT_NE(m1, nullptr);
    // issue gives the number under which the drawing's table knows this object. The document must
    // look that number up in the same table to reach the object.
    unsigned long long object = model->objectHandles().issue(m1);
    Record out("o");
    ASSERT_EQ(kivtest::call(doc, "objectProperties", object, out), RESULT_OK);
    ASSERT_GT(out.count(), 0u);
    for (unsigned int i = 0; i < out.count(); ++i) {
        std::string label;
        std::string type;
        out.const_at(i).getValueByName("label", label);
        EXPECT_TRUE(out.const_at(i).getValueByName("type", type));
        // Labels marked with the colour Peru have another form and are passed over; the rest must
        // be the escaped keyword and nothing more.
        if (label.find("Peru") == std::string::npos) {
            EXPECT_EQ(label, kiv::pxlt::htmlEscaped(out.const_at(i).keyword()));
        }
    }
    Record untouched("u");
    // A number off the table must be answered with RESULT_NONE and an unchanged record. It must
    // never be taken for an address, which would read arbitrary memory.
    unsigned long long forged = object + 1000;
    EXPECT_EQ(kivtest::call(doc, "objectProperties", forged, untouched), RESULT_NONE);
    EXPECT_EQ(untouched.count(), 0u);
}

// An object named with markup shows it literally in the title of its slot section.
TEST_F(PxlFileTest, MarkupInObjectNamesShowsLiterally) {
    int request = 6;
    // No object of this name is in the drawing and the event names no known class, yet the section
    // opens. The title therefore ends in empty brackets, with no parameters to list.
    std::string object = "<b>x</b>";
    std::string event = "Nobody@here";
    ASSERT_EQ(kivtest::call(doc, "openEventSlotSection", request, object, event), RESULT_OK);
    Record sections("s");
    kivtest::call(editor, "shownSections", sections);
    ASSERT_EQ(sections.count(), 1u);
    LuaScriptSection section;
    section.readFrom(sections.const_at(0u));
    EXPECT_EQ(section.kind(), 5);
    // The name stays as it was given, since it is used to find the entry again; the title alone is
    // shown as markup and has its angle brackets escaped.
    EXPECT_EQ(section.name(), "<b>x</b>_Nobody@here");
    EXPECT_EQ(section.title,
              L"<font color=\"DarkBlue\"><b>&lt;b&gt;x&lt;/b&gt;_Nobody@here</b>"
              L"</font>&nbsp;()");
}

// A custom signal slot's title takes the parameters of the signal type its reference names.
TEST_F(PxlFileTest, SlotTitlesTakeTheParametersOfTheirSignalType) {
    unsigned long long view = 0;
    ASSERT_EQ(kivtest::call(editor, "viewNumber", view), RESULT_OK);
    kx::DbObject* m1 = kx::findViewModel(view)->block().find("m1");
    ASSERT_NE(m1, nullptr);
    ASSERT_NE(m1->classDefine(), nullptr);
    // The class name is taken from the loaded object, because it results from how the part was
    // loaded. The reference then reads as the class name, an at sign and the signal.
    const std::string reference = m1->classDefine()->name() + "@changed";
    // The part's signal changed has v of type real, shown plainly, and w of type int with access
    // 33, which is 0x21. That value makes w an output and an array, hence the "out" and the
    // std::vector around int.
    EXPECT_EQ(kiv::pxlt::formatCSignalSlotSignature("s", reference),
              L"<font color=\"DarkBlue\"><b>s</b></font>&nbsp;(<font color=\"Green\"><b>real</b>"
              L"</font>&nbsp;<font color=\"Tomato\">v</font>,&nbsp;out&nbsp;<font "
              L"color=\"SaddleBrown\"><b>std::vector</b></font>&#60;<font color=\"Green\"><b>int"
              L"</b></font>&#62;&nbsp;<font color=\"Tomato\">w</font>)");
}

// The record's text against the golden file of that name; KIV_UPDATE_GOLDEN=1 rewrites it.
void expectGoldenRecord(const Record& record, const std::string& name) {
    // The whole record is compared as text, so the order of nodes and the form of each value are
    // fixed by the golden file too.
    std::string text;
    ASSERT_TRUE(record.writeToString(text));
    const std::string path = std::string(KIV_SOURCE_DIR) + "/bundles/kiv.pxlt/tests/golden/" + name;
    if (std::getenv("KIV_UPDATE_GOLDEN") != nullptr) {
        // out lives in this block alone, so the file is flushed and closed before it is opened for
        // reading below. With the variable set, the comparison reads back what was just written.
        QFile out(QString::fromStdString(path));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.data(), static_cast<qint64>(text.size()));
    }
    QFile in(QString::fromStdString(path));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path;
    EXPECT_EQ(text, in.readAll().toStdString()) << name;
}

void setHostMode(int mode) {
    // The mode reaches documents that already exist, since they look to the utility's setting when
    // they fill their tree. It also outlasts the test, so the tests that change it put 255 back
    // afterwards.
    IComponent* util = kiv::createComponent("kiv.pxlt.PxlUtil", nullptr);
    if (auto* typed = kiv::pxlt::IPxlUtil::cast(util)) typed->setAppType(mode);
}

// Every category of the script tree filled: enumeration, define signal and notification, plain,
// setter-only, hidden and map properties, a delegate service, custom and notification slots, a
// scripted signal slot of m1 and a scripted delegate of a.
void fillEveryScriptCategory(kiv::pxlt::ScriptDefineModel& model) {
    // The model's stores are called directly, past the procedures, so no section is opened here. A
    // failed assertion returns from this function alone, and the callers check HasFatalFailure
    // before they go on.
    kiv::pxlt::EnumDefineItem level;
    level.name = "Level";
    level.values = {{"low", "0"}, {"high", "1"}};
    ASSERT_TRUE(model.storeEnum("Level", level));
    kiv::pxlt::SignalDefineItem alarm;
    alarm.name = "alarm";
    alarm.isPublic = false;
    ASSERT_TRUE(model.storeDefineSignal("alarm", alarm));
    kiv::pxlt::NotifyDefineItem note;
    note.name = "note";
    ASSERT_TRUE(model.storeDefineNotify("note", note));
    // The first tuple is written with its type so that the element type of the list can be
    // deduced, and the others need just braces. zmap is stored ahead of amap so that a sorted
    // result cannot come from the order of storing. Both zmap and hidden have access 0, but only
    // the one that is not mapped is left out of the tree.
    for (auto [name, access, mapped] : {std::tuple<const char*, int, bool>{"zmap", 0, true},
                                        {"amap", 3, true},
                                        {"level", 2, false},
                                        {"hidden", 0, false}}) {
        kiv::pxlt::PropertyItem property;
        property.name = name;
        property.access = access;
        property.mapped = mapped;
        property.map = mapped ? "m1.x" : "";
        ASSERT_TRUE(model.storeInterfaceProperty(name, property)) << name;
    }
    kiv::pxlt::ServiceItem later;
    later.name = "later";
    later.isDelegate = true;
    later.isPublic = false;
    ASSERT_TRUE(model.storeInterfaceService("later", later));
    kiv::pxlt::SignalItem fired;
    fired.name = "fired";
    fired.type = "alarm";
    ASSERT_TRUE(model.storeInterfaceSignal("fired", fired));
    kiv::pxlt::NotifyItem news;
    news.name = "news";
    ASSERT_TRUE(model.storeInterfaceNotify("news", news));
    kiv::pxlt::SlotItem onAlarm;
    // Here "slot" is the slot's own name and "type" refers to the signal alarm defined above; the
    // notification slot below refers to note in the same way.
    onAlarm.slot = "onAlarm";
    onAlarm.type = "alarm";
    onAlarm.code = "x = 1";
    onAlarm.hasCode = true;
    ASSERT_TRUE(model.storeCSignalSlotOf(onAlarm));
    kiv::pxlt::SlotItem onNews;
    onNews.slot = "onNews";
    onNews.type = "note";
    onNews.code = "y = 1";
    onNews.hasCode = true;
    ASSERT_TRUE(model.storeNotifySlotOf(onNews));
    kiv::pxlt::SignalSlotItem ready;
    ready.sender = "m1";
    ready.signal = "ready";
    ready.code = "go()";
    ready.hasCode = true;
    ASSERT_TRUE(model.storeSignalSlotOf(ready));
    kiv::pxlt::ScriptCodeItem calc;
    calc.name = "a.calc";
    calc.code = "return 2";
    calc.hasCode = true;
    ASSERT_TRUE(model.storeDelegate("a.calc", calc));
    ASSERT_TRUE(model.setCustomCode("local z"));
}

TEST_F(PxlFileTest, ScriptTreeRecordPerHostModeMatchesItsGolden) {
    fillEveryScriptCategory(file->scriptDefineModel());
    if (HasFatalFailure()) return;
    // hostMode is set on the shared utility, while mode is an argument of fillScriptTree. The rows
    // pair 0 with 0 and 1 with 1.
    struct Case {
        int hostMode;
        int mode;
        const char* golden;
    };
    for (const Case& c : {Case{0, 0, "scripttree_host0.rec"}, Case{1, 1, "scripttree_host1.rec"}}) {
        setHostMode(c.hostMode);
        Record tree("tree");
        int mode = c.mode;
        EXPECT_EQ(kivtest::call(doc, "fillScriptTree", mode, tree), RESULT_OK);
        expectGoldenRecord(tree, c.golden);
        // The data hook is listed in host mode 1 and not in mode 0, so the two golden files differ
        // by more than the filter on code.
        EXPECT_EQ(tree.const_at("onDataInit").isValid(), c.hostMode == 1) << c.hostMode;
        const Record& properties = tree.const_at("interface").const_at("properties");
        unsigned int count = 0;
        EXPECT_TRUE(properties.getValueByName("count", count));
        // speed comes from the fixture and four more were stored: zmap, amap, level and hidden.
        // The count is 5, while the list below has four, without hidden.
        EXPECT_EQ(count, 5u) << "a hidden property counts but is not listed";
        std::vector<std::string> order;
        for (unsigned int i = 0; i < properties.count(); ++i) {
            order.push_back(properties.const_at(i).keyword());
        }
        // Plain properties come first and mapped ones after them, each group sorted by name; one
        // sort over all names would have put amap at the front.
        EXPECT_EQ(order, (std::vector<std::string>{"level", "speed", "amap", "zmap"}));
        const Record& amap = properties.const_at("amap");
        EXPECT_EQ(amap.count(), 0u) << "a map property has no accessors";
        std::wstring label;
        amap.getValueByName("label", label);
        EXPECT_EQ(label, L"<font color=\"Peru\"><b>amap</b></font>");
        const Record& speed = properties.const_at("speed");
        ASSERT_EQ(speed.count(), 2u);
        // The two flags start as the opposite of what is expected. speed may be read and written,
        // so both accessors are listed, but the fixture has code for the getter alone.
        bool getCode = false;
        bool setCode = true;
        speed.const_at("onGet").getValueByName("hasCode", getCode);
        speed.const_at("onSet").getValueByName("hasCode", setCode);
        EXPECT_TRUE(getCode);
        EXPECT_FALSE(setCode);
        // The enumeration is a leaf in the tree: its values low and high get no nodes.
        EXPECT_FALSE(tree.const_at("define").const_at("enums").const_at("Level").count());
    }
    setHostMode(255);

    // Mode 1 keeps only the scripted objects, each with its scripted members only.
    Record scripted("tree");
    int mode = 1;
    kivtest::call(doc, "fillScriptTree", mode, scripted);
    std::vector<std::string> shownObjects;
    // The objects sit two levels below content, with one level of grouping between, which is why
    // two indexes are needed to reach them.
    const Record& content = scripted.const_at("content");
    for (unsigned int i = 0; i < content.count(); ++i) {
        for (unsigned int j = 0; j < content.const_at(i).count(); ++j) {
            const Record& object = content.const_at(i).const_at(j);
            std::string line = object.keyword() + ":";
            for (unsigned int k = 0; k < object.count(); ++k) {
                std::wstring icon;
                object.const_at(k).getValueByName("icon", icon);
                line += " " + object.const_at(k).keyword() + "=" +
                        kiv::toString(icon.substr(icon.rfind(L'/') + 1));
            }
            shownObjects.push_back(line);
        }
    }
    // a_b has no code and drops out. a keeps its delegate under the bare service name calc, and m1
    // keeps the one scripted slot under its joined name m1_ready out of all the signals it offers.
    EXPECT_EQ(shownObjects,
              (std::vector<std::string>{"a: calc=delegate_lnk.png", "m1: m1_ready=siglnk.png"}));
}

// Every icon the script model names, with and without code, is a picture of the run tree.
TEST_F(PxlFileTest, EveryIconOfTheScriptTreeIsAPictureOfTheRunTree) {
    fillEveryScriptCategory(file->scriptDefineModel());
    if (HasFatalFailure()) return;
    // This icon is put in by hand, because it belongs to the property detail line and the walk
    // over the trees would not meet it.
    std::set<std::wstring> icons = {L":lib/pxlt/icon/checked.png"};
    std::function<void(const Record&)> collect = [&](const Record& node) {
        std::wstring icon;
        if (node.getValueByName("icon", icon)) icons.insert(icon);
        for (unsigned int i = 0; i < node.count(); ++i) collect(node.const_at(i));
    };
    // The filled document gives the icons of entries with code and the new, empty one those of the
    // fixed nodes without code. Two documents, two host modes and two tree modes make eight trees
    // to collect from.
    IComponent* fresh = make("kiv.pxlt.PXLFile");
    for (IComponent* document : {doc, fresh}) {
        for (int hostMode : {0, 1}) {
            setHostMode(hostMode);
            for (int mode : {0, 1}) {
                Record tree("tree");
                kivtest::call(document, "fillScriptTree", mode, tree);
                collect(tree);
            }
        }
    }
    setHostMode(255);
    // A lower bound on the set, so that a tree that came back empty cannot let the loop below pass
    // with next to nothing checked.
    EXPECT_GE(icons.size(), 15u);
    const std::wstring alias = L":lib/";
    const QString share = QString::fromUtf8(KIV_BUNDLE_ROOT) + "../share/kivlib/";
    for (const std::wstring& icon : icons) {
        SCOPED_TRACE(kiv::toString(icon));
        // The alias is cut off by its length of five characters, so it must be known to stand at
        // the front first. ":lib/pxlt/icon/checked.png" then becomes "pxlt/icon/checked.png" below
        // the share folder.
        ASSERT_EQ(icon.rfind(alias, 0), 0u);
        const QImage picture(share + QString::fromStdWString(icon.substr(alias.size())));
        // QImage is null both for a file that is missing and for one it cannot decode, so this
        // single check covers the two.
        EXPECT_FALSE(picture.isNull());
    }
}

TEST_F(PxlFileTest, ScriptTreeWithoutEntriesHasOnlyItsFixedNodes) {
    // Host mode 0 keeps onDataInit out of the list, so the expected nodes depend on this being set
    // before the tree is filled.
    setHostMode(0);
    IComponent* fresh = make("kiv.pxlt.PXLFile");
    ASSERT_NE(fresh, nullptr);
    Record tree("tree");
    int mode = 0;
    EXPECT_EQ(kivtest::call(fresh, "fillScriptTree", mode, tree), RESULT_OK);
    std::vector<std::string> keywords;
    for (unsigned int i = 0; i < tree.count(); ++i) keywords.push_back(tree.const_at(i).keyword());
    // A document without owner or definitions has no content node at all, while define and
    // interface are there even when they have nothing below them.
    EXPECT_EQ(keywords, (std::vector<std::string>{"onInit", "onRun", "onTranslate", "customCode",
                                                  "define", "interface"}));
    EXPECT_EQ(tree.const_at("define").count(), 0u);
    EXPECT_EQ(tree.const_at("interface").count(), 0u);
    setHostMode(255);
}

// A drawing with sets, objects without ids, an object whose id holds markup, and an insert.
const char* const kObjectTreeDrawing =
    R"(r{ define{ singleton=false; } content{
  set{ content{ rectangle{ id="r1"; width=5; height=5; } rectangle{ width=5; height=5; } } }
  set{ content{ rectangle{ width=5; height=5; } } }
  set{ id="g"; }
  rectangle{ id="<i>"; width=5; height=5; }
  rectangle{ width=5; height=5; }
  insert{ id="m1"; block=":pxltdoc/part.pxl"; } } })";

// Each node as depth, keyword, "id", "name" and "label".
void dumpObjectTree(const Record& node, int depth, std::vector<std::string>& out) {
    // Walks the tree depth first with each parent ahead of its children, indented by two blanks a
    // level. A value the node lacks leaves its field empty, so a set without id or label reads
    // "set||set|". Lines are added to out, which the caller supplies empty.
    for (unsigned int i = 0; i < node.count(); ++i) {
        const Record& child = node.const_at(i);
        std::string id;
        std::string name;
        std::string label;
        child.getValueByName("id", id);
        child.getValueByName("name", name);
        child.getValueByName("label", label);
        out.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + child.keyword() +
                      "|" + id + "|" + name + "|" + label);
        dumpObjectTree(child, depth + 1, out);
    }
}

TEST_F(PxlFileTest, ObjectTreeFollowsItsOptionsAndEscapesLabels) {
    write("tree.pxl", kObjectTreeDrawing);
    std::wstring drawingPath = folder_.path().toStdWString() + L"/tree.pxl";
    ASSERT_EQ(kivtest::call(editor, "openDrawing", drawingPath), RESULT_OK);
    // The editor now shows another drawing, so the document is given its owner again, and the
    // model is fetched after that; one fetched earlier would belong to the component drawing of
    // SetUp.
    ASSERT_EQ(kivtest::call(doc, "setOwner", editor), RESULT_OK);
    kx::Model* model = file->scriptDefineModel().drawing();
    ASSERT_NE(model, nullptr);
    // The label is made of up to three coloured parts: the escaped id in black, the type in gray
    // and the resource's class in green. The green part has no blank after it, so it does not use
    // end.
    const std::string black = "<font color=\"black\">";
    const std::string gray = "<font color=\"gray\">";
    const std::string green = "<font color=\"#64A600\">";
    const std::string end = "</font>&nbsp;";
    std::string insertClass;
    for (kx::DbObject* object : model->block().objects()) {
        if (object != nullptr && object->id() == "m1") {
            auto* insert = dynamic_cast<kx::DbInsert*>(object);
            ASSERT_NE(insert, nullptr);
            // The class name of the block depends on how the part was loaded, so it is read from
            // the drawing rather than written into the expected lines.
            insertClass = insert->block().classDefine()->name();
        }
    }
    struct Case {
        const char* title;
        std::vector<std::pair<const char*, bool>> options;
        std::vector<std::string> tree;
    };
    // The cases share one document and their order matters, since the display options last from
    // call to call while hideNullIdSet counts as off when missing. By default a set without id is
    // listed if something named is in it: the first holds r1 and stays with an empty label, the
    // second holds an unnamed rectangle and goes. With hideNullIdSet both go, and r1 with them.
    const std::vector<Case> cases = {
        {"defaults",
         {},
         {"set||set|", "  r1|r1|rectangle|" + black + "r1" + end, "set|g|set|" + black + "g" + end,
          "<i>|<i>|rectangle|" + black + "&lt;i&gt;" + end,
          "m1|m1|" + insertClass + "|" + black + "m1" + end}},
        {"null ids, type and resource",
         {{"displayNullId", true}, {"displayType", true}, {"displayResource", true}},
         {"set||set|" + gray + "set" + end,
          "  r1|r1|rectangle|" + black + "r1" + end + gray + "rectangle" + end,
          "  ||rectangle|" + gray + "rectangle" + end, "set||set|" + gray + "set" + end,
          "  ||rectangle|" + gray + "rectangle" + end,
          "set|g|set|" + black + "g" + end + gray + "set" + end,
          "<i>|<i>|rectangle|" + black + "&lt;i&gt;" + end + gray + "rectangle" + end,
          "||rectangle|" + gray + "rectangle" + end,
          "m1|m1|" + insertClass + "|" + black + "m1" + end + gray + "insert" + end + green +
              insertClass + "</font>"}},
        {"hideNullIdSet, the others kept from the last call",
         {{"hideNullIdSet", true}},
         {"set|g|set|" + black + "g" + end + gray + "set" + end,
          "<i>|<i>|rectangle|" + black + "&lt;i&gt;" + end + gray + "rectangle" + end,
          "||rectangle|" + gray + "rectangle" + end,
          "m1|m1|" + insertClass + "|" + black + "m1" + end + gray + "insert" + end + green +
              insertClass + "</font>"}},
        {"hideNullIdSet off again when missing",
         {{"displayNullId", false}, {"displayType", false}, {"displayResource", false}},
         {"set||set|", "  r1|r1|rectangle|" + black + "r1" + end, "set|g|set|" + black + "g" + end,
          "<i>|<i>|rectangle|" + black + "&lt;i&gt;" + end,
          "m1|m1|" + insertClass + "|" + black + "m1" + end}},
    };
    // The keyword and the child must both disappear with the first build, and each later build
    // starts from the tree of the one before, so leftovers would show in the comparison.
    Record tree("old");
    tree.push("stale");
    for (const Case& c : cases) {
        Record options("options");
        for (const auto& [name, on] : c.options) options.setValueByName(name, on);
        EXPECT_EQ(kivtest::call(doc, "buildObjectTree", options, tree), RESULT_OK) << c.title;
        EXPECT_EQ(tree.keyword(), "对象树");
        std::vector<std::string> shown;
        dumpObjectTree(tree, 0, shown);
        EXPECT_EQ(shown, c.tree) << c.title;
    }
    // Handles are the drawing's object numbers, not addresses.
    unsigned long long handle = 0;
    // The tree is the one from the last case, which still lists m1. Its handle has to lead back to
    // the object through the drawing's own table.
    ASSERT_TRUE(tree.const_at("m1").getValueByName("handle", handle));
    kx::DbObject* found = model->objectHandles().find(handle);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->id(), "m1");
    EXPECT_NE(handle, static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(found)));

    // Without a drawing view: false from the model, the children kept, the keyword set.
    IComponent* nobody = nullptr;
    kivtest::call(doc, "setOwner", nobody);
    Record kept("kept");
    kept.push("child");
    Record none("options");
    // The model reports the lack of a view with false, but the procedure of the same name gives
    // RESULT_OK. A caller going by name can tell the two outcomes apart only by the children,
    // which stay as they were.
    EXPECT_FALSE(file->scriptDefineModel().buildObjectTree(none, kept));
    EXPECT_EQ(kivtest::call(doc, "buildObjectTree", none, kept), RESULT_OK);
    EXPECT_EQ(kept.keyword(), "对象树");
    EXPECT_EQ(kept.count(), 1u);
}

}  // namespace
