/*
 * Drives the in-cell editing, the render lookup and the image store of GCache through a small host
 * with a local record source. An edit starts with beginEdit, which has a registered factory build
 * the editor, and ends with endEdit, which writes the value if asked to and closes the editor. A
 * scripted editor supplies the answers and logs its calls, and a spy component can refuse or delay
 * the write. The tests compare the stored value, the current editor and the log after each step.
 * The image tests add a temporary folder reachable through a resource alias.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cachehost.h"
#include "grid3testing.h"
#include "kiv.grid3/cells/irender.h"
#include "kiv.grid3/data/recorddatasource.h"
#include "kiv.grid3/value/cellstyle.h"
#include "kiv.mvc3/ids.h"
#include "kiv/base/textutils.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/tempdir.h"

namespace {

using grid3test::call;
using kiv::data::Record;

// An in-cell editor with scripted answers; its closes go to the journal.
class ScriptedEditor : public G3::IEditor {
public:
    // Kept outside the editor so that a test can change the answers while it is open and can read
    // the journal after the editor has deleted itself.
    struct Script {
        bool modified = true;
        bool busy = false;
        bool nilValue = false;
        int edited = 42;
        std::vector<std::string> journal;
    };

    ScriptedEditor(Script& script, G3::IController* controller, const std::wstring& field,
                   const std::string& record, const kiv::BField& cell)
        : G3::IEditor(2, controller, field, record, cell), script_(script), value_(cell) {
        // Cloned before the new value is set, so that 42 goes into the editor's own value. The
        // tests read the record to learn whether endEdit wrote, which would prove nothing if the
        // editor had changed it already.
        value_.clone();
        value_.set(kiv::data::Variant(script.edited));
    }

    void activate() override { script_.journal.push_back("activate " + recordId); }
    void place(const QRect&, const QRect&, const QFont& font, GCellStyle*) override {
        script_.journal.push_back("place " + std::to_string(font.pointSize()));
    }
    void hide() override { script_.journal.push_back("hide"); }
    // The nil field stands for an input that does not convert to the cell's type.
    const kiv::BField* value() override { return script_.nilValue ? &kiv::BField::nil() : &value_; }
    bool setValue(const kiv::BField&) override { return true; }
    bool isModified() override { return script_.modified; }
    bool isBusy() override { return script_.busy; }
    void close() override {
        // Logged before the delete, because recordId is a member and gone afterwards. The private
        // destructor makes close the way to end this editor, and a pointer to it is invalid after
        // this call.
        script_.journal.push_back("close " + recordId);
        delete this;
    }

private:
    ~ScriptedEditor() override = default;

    Script& script_;
    kiv::BField value_;
};

// Sets up a host whose source has two records, addressed by position: key "0" is p with a = 1 and
// key "1" is q with a = 2. Both stored values differ from the editor's 42, so a write to the wrong
// record is noticed.
class GCacheTest : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        Grid3Test::SetUp();
        hostPtr = std::make_unique<grid3test::CacheHost>();
        owner = make("kiv.grid3test.DBComponentSpy");
        host().setOwnerComponent(owner);
        Record record("root");
        record.push("p").setValueByName("a", 1);
        record.push("q").setValueByName("a", 2);
        source().setData(record, false);
        host().editorFactories().registerCreator(
            L"scripted", [this](int, G3::IController* controller, const std::wstring& field,
                                const std::string& id, const kiv::BField& cell, QWidget*) {
                return new ScriptedEditor(script, controller, field, id, cell);
            });
    }
    void TearDown() override {
        // The host goes first, while the components made by the base fixture still exist. No event
        // loop runs between tests, so deferred deletions are delivered by hand before the base
        // class cleans up.
        hostPtr.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Grid3Test::TearDown();
    }

    grid3test::CacheHost& host() { return *hostPtr; }
    G3::RecordDataSource& source() {
        // The cast to a reference throws if the host has another kind of source, so a wrong setup
        // fails at once.
        return dynamic_cast<G3::RecordDataSource&>(host().localSource());
    }
    GCache& cache() { return *host().cache(); }
    kiv::BField cell(const std::string& key) { return host().cell(key, L"a"); }
    long long stored(const std::string& key) { return cell(key).toInt64(); }
    G3::IEditor* begin(const std::string& key, const wchar_t* editor = L"scripted") {
        return cache().beginEdit(2, editor, L"a", key, cell(key), nullptr);
    }
    // A spy answering the owner's exit-edit requests.
    kiv::IComponent* listen() {
        // Without this connection nobody answers the owner's request, and a commit goes through
        // unasked. Tests that need a refusal call this first.
        kiv::IComponent* spy = make("kiv.grid3test.DBComponentSpy");
        EXPECT_TRUE(kiv::connectSignal(
            owner, kiv::EventId(kiv::mvc3::signal::kViewRequestExitEdit, "#B #C #x"), spy,
            "onRequestExitEdit", false));
        return spy;
    }

    // Declared before the host, so it is destroyed after it; editors still open in the host's
    // cache keep a reference to it.
    ScriptedEditor::Script script;
    std::unique_ptr<grid3test::CacheHost> hostPtr;
    kiv::IComponent* owner = nullptr;
};

// Ending without commit discards even a modified value: the journal shows the close, and the
// record still has 1.
TEST_F(GCacheTest, EndingWithoutCommitClosesAndWritesNothing) {
    ASSERT_NE(begin("0"), nullptr);
    EXPECT_TRUE(cache().endEdit(false));
    EXPECT_EQ(cache().currentEditor(), nullptr);
    EXPECT_EQ(stored("0"), 1);
    EXPECT_EQ(script.journal, (std::vector<std::string>{"activate 0", "close 0"}));
}

// Asked to commit, endEdit first looks at isModified and skips the write for an unchanged editor.
// With no editor open it also answers true, so callers need not check beforehand.
TEST_F(GCacheTest, AnUnchangedEditorClosesWithoutAWrite) {
    script.modified = false;
    ASSERT_NE(begin("1"), nullptr);
    EXPECT_TRUE(cache().endEdit(true));
    EXPECT_EQ(stored("1"), 2);
    EXPECT_EQ(cache().endEdit(true), true);  // none open
}

TEST_F(GCacheTest, TheValueGoesToTheEditorsOwnRecordAndField) {
    ASSERT_NE(begin("1"), nullptr);
    EXPECT_TRUE(cache().endEdit(true));
    EXPECT_EQ(stored("1"), 42);
    EXPECT_EQ(stored("0"), 1);
    EXPECT_TRUE(source().isModified());
}

// The answers 0 here and 18 in a later test refuse the write, while 3 lets it pass. After a
// refusal the same editor object stays open with its value, and a second endEdit can succeed.
TEST_F(GCacheTest, ARefusedWriteKeepsTheEditorForARetry) {
    kiv::IComponent* spy = listen();
    call(spy, "answerExitEdit", 0);
    G3::IEditor* editor = begin("0");
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(cache().endEdit(true));
    EXPECT_EQ(cache().currentEditor(), editor);
    EXPECT_EQ(stored("0"), 1);
    call(spy, "answerExitEdit", 3);
    EXPECT_TRUE(cache().endEdit(true));
    EXPECT_EQ(stored("0"), 42);
}

// Writing the nil field would empty the cell, so the commit is refused and the old value stays.
// Ending without commit still works and is the way out for the user.
TEST_F(GCacheTest, AValueThatDoesNotConvertIsRefusedNotCleared) {
    script.nilValue = true;
    G3::IEditor* editor = begin("0");
    EXPECT_FALSE(cache().endEdit(true));
    EXPECT_EQ(cache().currentEditor(), editor);
    EXPECT_EQ(stored("0"), 1);
    EXPECT_TRUE(cache().endEdit(false));
}

// The spy processes events while it is being asked, so the timer fires in the middle of the outer
// endEdit. The inner call must leave the editor alone, or it would be closed and written twice.
TEST_F(GCacheTest, ANestedEndChangesNothingAndAnswersFalse) {
    kiv::IComponent* spy = listen();
    call(spy, "pumpDuringExitEdit", true);
    // The -1 distinguishes a timer that did not fire from an inner call that answered false.
    int nested = -1;
    QTimer::singleShot(0, [&] { nested = cache().endEdit(true) ? 1 : 0; });
    ASSERT_NE(begin("0"), nullptr);
    EXPECT_TRUE(cache().endEdit(true));
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(stored("0"), 42);
    EXPECT_EQ(grid3test::callsOf(spy, "requestExitEdit").size(), 1u);
}

// Busy blocks even an end without commit, since closing deletes the editor while its own code may
// still be running. For the same reason beginEdit gives null instead of replacing it.
TEST_F(GCacheTest, ABusyEditorIsNeitherEndedNorReplaced) {
    G3::IEditor* editor = begin("0");
    script.busy = true;
    EXPECT_FALSE(cache().endEdit(false));
    EXPECT_EQ(begin("1"), nullptr);
    EXPECT_EQ(cache().currentEditor(), editor);
    script.busy = false;
    EXPECT_TRUE(cache().endEdit(false));
}

// One editor is open at a time, so beginEdit ends the current one with commit. If that is refused,
// no new editor is made and the first remains current.
TEST_F(GCacheTest, ANewEditCommitsTheOpenOneFirstAndStopsWhenThatFails) {
    kiv::IComponent* spy = listen();
    call(spy, "answerExitEdit", 18);
    G3::IEditor* first = begin("0");
    EXPECT_EQ(begin("1"), nullptr);
    EXPECT_EQ(cache().currentEditor(), first);
    call(spy, "answerExitEdit", 3);
    G3::IEditor* second = begin("1");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(stored("0"), 42);  // written before the new edit began
    EXPECT_TRUE(cache().endEdit(false));
}

TEST_F(GCacheTest, UnknownKeysAndEditorsOpenNothing) {
    // Limits the host to one key, which makes "1" unknown although the source has such a record.
    host().keys = {"0"};
    ASSERT_NE(begin("0"), nullptr);
    // Lets the open editor end without a write, so the null that follows is due to the unknown key
    // and not to a failed commit.
    script.modified = false;
    EXPECT_EQ(begin("1"), nullptr);
    EXPECT_EQ(cache().currentEditor(), nullptr);  // the open one ended first
    EXPECT_EQ(begin("0", L"nosuch"), nullptr);
}

// Between startPaint and finishPaint the painted cell reports the editor's place. If no cell does
// so, its cell is out of view and finishPaint hides the editor. The point size 11 in the journal
// shows that the font comes from the cell's style.
TEST_F(GCacheTest, PaintingPlacesTheEditorOrHidesIt) {
    ASSERT_NE(begin("0"), nullptr);
    GCellStyle style;
    style.font.setPointSize(11);
    cache().startPaint();
    cache().placeEditor(QRect(0, 0, 10, 10), QRect(0, 0, 10, 10), &style);
    cache().finishPaint();
    cache().startPaint();
    cache().finishPaint();
    EXPECT_EQ(script.journal, (std::vector<std::string>{"activate 0", "place 11", "hide"}));
    EXPECT_TRUE(cache().endEdit(false));
}

// The exception from the view must not leave endEdit: it becomes one log entry and the answer
// false, and the editor stays. The later success shows that the state is usable again.
TEST_F(GCacheTest, AThrowingWriteAnswersFalseAndKeepsTheEditor) {
    kiv::IComponent* dbView = make("kiv.grid3test.DBView");
    grid3test::fillItems(dbView);
    host().setDBView(dbView);
    call(dbView, "throwDuringExitEdit", true);
    G3::IEditor* editor =
        cache().beginEdit(2, L"scripted", L"no", "r1", host().cell("r1", L"no"), nullptr);
    ASSERT_NE(editor, nullptr);
    // Counted before the call so that entries from earlier tests do not matter.
    const int before = grid3test::logCount(L"Grid3");
    EXPECT_FALSE(cache().endEdit(true));
    EXPECT_EQ(cache().currentEditor(), editor);
    const auto texts = grid3test::logTextsSince(L"Grid3", before);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(L"DBWidgetEditEnd 1 异常"), std::wstring::npos);
    call(dbView, "throwDuringExitEdit", false);
    EXPECT_TRUE(cache().endEdit(true));  // busy was cleared
    EXPECT_EQ(grid3test::storedValue<int>(dbView, "r1", L"no"), 42);
}

// Clearing ends the life of the renders handed out before, so a part compares its remembered
// generation with the current one before it uses a stored pointer. The test does not compare the
// two pointers, as a new object may get the same address.
TEST_F(GCacheTest, ClearingRaisesTheGenerationAndPartsAskAgain) {
    const Record& params = Record::nil();
    // The serial makes the key unique to one part, so that two parts with the same kind of render
    // do not share an object.
    const std::wstring key = GCache::partKey(L"imagegroup", cache().newPartSerial());
    G3::IRender* group = cache().getRender(L"imagegroup", key, params);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(key.rfind(L"imagegroup-", 0), 0u);
    const auto generation = cache().renderGeneration();
    cache().clear();
    EXPECT_NE(cache().renderGeneration(), generation);
    // A part that kept the render from the older generation asks again and paints with that.
    G3::IRender* again = cache().getRender(L"imagegroup", key, params);
    ASSERT_NE(again, nullptr);
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    GCellStyle style;
    kiv::BField value = cell("0");
    EXPECT_TRUE(again->drawField(&host(), &painter, QSizeF(10, 10), &style, value, nullptr));
    EXPECT_NE(cache().newPartSerial(), cache().newPartSerial());
}

// Adds real image files in a temporary folder that the cache can reach under the alias g3img.
class GCacheImageTest : public GCacheTest {
protected:
    void SetUp() override {
        GCacheTest::SetUp();
        kiv::appendResourceAlias(L"g3img", kiv::toWString(folder.path()));
    }
    std::wstring writeImage(const std::string& name, int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(QString::fromStdString(folder.file(name)), "PNG"));
        return L":g3img/" + kiv::toWString(name);
    }
    kivtest::TempDir folder;
};

// The plain file path is refused although the file exists, and so are a path that climbs out of
// the folder and an empty name. A refusal leaves the caller's image as it was.
TEST_F(GCacheImageTest, ImagesResolveOnlyThroughResourceFolders) {
    const std::wstring name = writeImage("red.png", 4, 2);
    QImage out;
    ASSERT_TRUE(cache().getImage(name, out));
    EXPECT_EQ(out.size(), QSize(4, 2));
    QImage untouched(1, 1, QImage::Format_RGB32);
    for (const std::wstring& refused :
         {folder.wfile("red.png"), std::wstring(L":g3img/../red.png"), std::wstring(L"")}) {
        EXPECT_FALSE(cache().getImage(refused, untouched));
        EXPECT_EQ(untouched.size(), QSize(1, 1));
    }
    std::FILE* notImage = std::fopen(folder.file("text.png").c_str(), "w");
    std::fputs("not an image", notImage);
    std::fclose(notImage);
    EXPECT_FALSE(cache().getImage(L":g3img/text.png", out));
    // Just the one decoded image is stored; refused names and the unreadable file take up no
    // place.
    EXPECT_EQ(cache().imageCount(), 1u);
}

// The limit itself is still allowed, one pixel more is not. A height of 1 keeps the files small
// while the width tests the bound.
TEST_F(GCacheImageTest, OversizedImagesAreRefusedBeforeDecoding) {
    QImage out;
    EXPECT_FALSE(cache().getImage(writeImage("wide.png", GCache::kMaxImageSide + 1, 1), out));
    EXPECT_TRUE(out.isNull());
    EXPECT_TRUE(cache().getImage(writeImage("edge.png", GCache::kMaxImageSide, 1), out));
}

// Asks for 600 different names in turn, 10000 times, and checks the bound after each request,
// since an overrun that is trimmed later would not show at the end. The last round, 9999, asks for
// name 399, because 9999 - 16 * 600 = 399.
TEST_F(GCacheImageTest, TenThousandNamesStayWithinTheBound) {
    std::vector<std::wstring> names;
    for (int i = 0; i < 600; ++i)
        names.push_back(writeImage("i" + std::to_string(i) + ".png", 1, 1));
    QImage out;
    for (int round = 0; round < 10000; ++round) {
        ASSERT_TRUE(cache().getImage(names[static_cast<std::size_t>(round % 600)], out));
        ASSERT_LE(cache().imageCount(), static_cast<std::size_t>(GCache::kMaxImages));
    }
    // The one used last is still there even when its file is gone.
    std::remove(folder.file("i399.png").c_str());
    // With the file removed, the image can come from the store alone, which proves that the entry
    // used last was not the one thrown out.
    EXPECT_TRUE(cache().getImage(names[399], out));
}

}  // namespace
