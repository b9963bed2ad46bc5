// The scene view offscreen: its state when new, loading drawings (refused paths, failed loads),
// and the drawing's message entity turned into the component signal, on the GUI thread and from
// another thread.

#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <string>
#include <thread>

#include "kiv.dkmview1/drawing/pxlsceneimpl.h"
#include "kiv.dkmview1/drawing/pxlviewwidget.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/tasks/runlater.h"
#include "kivtest/runlaterhost.h"
#include "kx/base/resource.h"
#include "kx/data/data.h"
#include "kx/model/blockref.h"
#include "kx/value/variable.h"
#include "libpxlent/entities/message.h"
#include "messagelistener.h"
#include "viewtesting.h"

namespace {

using kiv::data::Record;
using kiv::dkmview1::PXLSceneImpl;
using kiv::dkmview1::PxlViewWidget;

// The two drawings differ only in the entity's id, so a lookup of "dbMessage1" succeeds in the
// first and fails in the second.
const char* const kWithMessage = R"d(r{ content{ dbMessage{ id="dbMessage1" } } })d";
const char* const kWithoutMessage = R"d(r{ content{ dbMessage{ id="other" } } })d";

class SceneTest : public viewtest::ViewBundleTest {
protected:
    void SetUp() override {
        ViewBundleTest::SetUp();
        ASSERT_TRUE(roots.isValid());
        ASSERT_TRUE(outside.isValid());
        // The alias makes ":h44scene/x.pxl" name a file in roots. The folder outside gets no
        // alias, so files written there exist on disk but lie under no root added here.
        kx::appendResourceAlias(L"h44scene", roots.path().toStdWString());
        scene = dynamic_cast<PXLSceneImpl*>(make("kiv.dkmview1.PXLScene"));
        ASSERT_NE(scene, nullptr);
    }

    static std::wstring write(const QTemporaryDir& dir, const char* name, const char* text) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return dir.filePath(name).toStdWString();
    }
    // owner() hands the widget out as an integer handle. The cast back is unchecked, so it holds
    // only while the scene's owner really is a PxlViewWidget, and it needs a scene that has not
    // been released.
    PxlViewWidget* widget() const {
        return reinterpret_cast<PxlViewWidget*>(static_cast<uintptr_t>(scene->owner()));
    }
    // Looks the entity up afresh in the current drawing on each call. The result is null when the
    // drawing has no "dbMessage1" or when that id belongs to another type, which lets the tests
    // use it as a sign of whether a drawing is loaded.
    kx::DbMessage* messageEntity() const {
        return dynamic_cast<kx::DbMessage*>(widget()->kxmodel().block().find("dbMessage1"));
    }

    QTemporaryDir roots;
    QTemporaryDir outside;
    // Not owned here: make() has put it on the base class's list, which releases it in TearDown. A
    // test that releases it itself must also call forgetLast().
    PXLSceneImpl* scene = nullptr;
};

TEST_F(SceneTest, ANewSceneHasItsWidgetAntialiasAndNoDrawingOrLayout) {
    ASSERT_NE(widget(), nullptr);
    Record values;
    kiv::Order order;
    EXPECT_EQ(scene->getProperty("layouttype", values, order), kiv::RESULT_OK);
    EXPECT_EQ(scene->getProperty("Antialias", values, order), kiv::RESULT_OK);
    EXPECT_EQ(scene->getProperty("PxlUrl", values, order), kiv::RESULT_OK);
    // Each start value differs from the one expected (-1 against 0, false against true, "x"
    // against empty), so a value missing from the record cannot pass for a right one.
    int type = -1;
    bool antialias = false;
    std::wstring url = L"x";
    EXPECT_TRUE(values.getValueByName("_type", type));
    EXPECT_TRUE(values.getValueByName("_antialias", antialias));
    EXPECT_TRUE(values.getValueByName("_url", url));
    EXPECT_EQ(type, 0);
    EXPECT_TRUE(antialias);
    EXPECT_EQ(url, L"");
    EXPECT_EQ(scene->getProperty("NoSuchProperty", values, order), kiv::RESULT_NO_PROPERTY);
}

TEST_F(SceneTest, DrawingsOutsideTheRootsAreRefusedAndFailedLoadsAnswerZero) {
    const std::wstring good = L":h44scene/message.pxl";
    write(roots, "message.pxl", kWithMessage);
    // A good drawing goes in first, so the refusals below have a URL and an entity that they could
    // lose.
    ASSERT_EQ(scene->setPxlUrl(good), kiv::RESULT_OK);
    ASSERT_NE(messageEntity(), nullptr);

    // A file outside every root: refused, the drawing and URL stay.
    const std::wstring stray = write(outside, "stray.pxl", kWithMessage);
    EXPECT_EQ(scene->setPxlUrl(stray), kiv::RESULT_NONE);
    std::wstring url;
    ASSERT_EQ(scene->pxlUrl(url), kiv::RESULT_OK);
    EXPECT_EQ(url, good);
    EXPECT_NE(messageEntity(), nullptr);
    // Climbing out of an alias is no way around it: nothing is read from there.
    EXPECT_EQ(scene->setPxlUrl(L":h44scene/../" + outside.path().section('/', -1).toStdWString() +
                               L"/stray.pxl"),
              kiv::RESULT_NONE);
    // Unlike the stray path above, this attempt does drop the drawing shown before. The good one
    // is therefore loaded again, so that the missing file below also starts from a loaded drawing.
    EXPECT_EQ(messageEntity(), nullptr);
    ASSERT_EQ(scene->setPxlUrl(good), kiv::RESULT_OK);

    // A missing file: the URL is kept, the load fails.
    EXPECT_EQ(scene->setPxlUrl(L":h44scene/absent.pxl"), kiv::RESULT_NONE);
    ASSERT_EQ(scene->pxlUrl(url), kiv::RESULT_OK);
    EXPECT_EQ(url, L":h44scene/absent.pxl");
    EXPECT_EQ(messageEntity(), nullptr);
    EXPECT_EQ(scene->setPxlUrl(L""), kiv::RESULT_NONE);
}

TEST_F(SceneTest, MessagesBecomeTheSignalWithTheirValuesAsARecord) {
    write(roots, "message.pxl", kWithMessage);
    ASSERT_EQ(scene->setPxlUrl(L":h44scene/message.pxl"), kiv::RESULT_OK);
    viewtest::MessageListener listener(scene);
    ASSERT_TRUE(listener.isConnected());
    kx::DbMessage* entity = messageEntity();
    ASSERT_NE(entity, nullptr);

    kx::Data data("payload");
    data.setValue("a", 1LL).setValue("b", 2.5).setValue("c", std::string("text"));
    kx::Data nested("inner");
    // A nested Data set as a value and a Data pushed as a child take different ways: the first
    // arrives as a sub-record, the second is left out of the record.
    nested.setValue("n", 7LL);
    data.setValue("d", nested);
    data.push("child").setValue("skipped", 1LL);
    kx::Variable five(5LL);
    kx::Variable payload(data);
    kx::Variable six(6LL);
    // Sent from the test's own thread, both messages must have been delivered when command()
    // returns, because no event loop runs before they are counted.
    entity->command("sendMessage", five, payload);
    entity->command("sendMessage", six);

    ASSERT_EQ(listener.messages.size(), 2u);
    const Record& first = listener.messages[0].record;
    EXPECT_EQ(listener.messages[0].code, 5);
    EXPECT_EQ(first.keyword(), "payload");
    long long a = 0;
    double b = 0;
    std::string c;
    EXPECT_TRUE(first.getValueByName("a", a));
    EXPECT_EQ(a, 1);
    EXPECT_TRUE(first.getValueByName("b", b));
    EXPECT_EQ(b, 2.5);
    EXPECT_TRUE(first.getValueByName("c", c));
    EXPECT_EQ(c, "text");
    // The nested value was set under the name "d", but the record files it under its own keyword,
    // "inner".
    ASSERT_EQ(first.countForKeyword("inner"), 1u);
    long long n = 0;
    EXPECT_TRUE(first.at("inner").getValueByName("n", n));
    EXPECT_EQ(n, 7);
    EXPECT_EQ(first.countForKeyword("child"), 0u);
    EXPECT_EQ(listener.messages[1].code, 6);
    // The second message had no payload. It still arrives with a record, and that record is empty.
    EXPECT_EQ(listener.messages[1].record.count(), 0u);

    // A drawing without the entity sends nothing more; the old one no longer reaches us.
    write(roots, "plain.pxl", kWithoutMessage);
    ASSERT_EQ(scene->setPxlUrl(L":h44scene/plain.pxl"), kiv::RESULT_OK);
    EXPECT_EQ(messageEntity(), nullptr);
    EXPECT_EQ(listener.messages.size(), 2u);
}

TEST_F(SceneTest, AMessageFromAnotherThreadArrivesOnTheGuiThreadAsACopy) {
    // Serves the calls put off to this thread. Nothing is delivered until serveUntil() runs, which
    // is what makes the check for an empty list possible.
    kivtest::RunLaterHost host;
    write(roots, "message.pxl", kWithMessage);
    ASSERT_EQ(scene->setPxlUrl(L":h44scene/message.pxl"), kiv::RESULT_OK);
    viewtest::MessageListener listener(scene);
    kx::DbMessage* entity = messageEntity();
    ASSERT_NE(entity, nullptr);
    // The data and both variables live on the sending thread's stack and are gone after the join.
    // The values read later can only come from a copy made during the send.
    std::thread sender([&] {
        kx::Data data("far");
        data.setValue("v", 3LL);
        kx::Variable nine(9LL);
        kx::Variable payload(data);
        entity->command("sendMessage", nine, payload);
    });
    // Joining first means the send has finished before the list is looked at, so an empty list
    // shows a put-off delivery and not a slow thread.
    sender.join();
    EXPECT_TRUE(listener.messages.empty());  // not on the sending thread
    ASSERT_TRUE(host.serveUntil([&] { return !listener.messages.empty(); }));
    EXPECT_EQ(listener.messages[0].code, 9);
    long long v = 0;
    EXPECT_TRUE(listener.messages[0].record.getValueByName("v", v));
    EXPECT_EQ(v, 3);
}

TEST_F(SceneTest, TheEntityLetsGoOfAReleasedScene) {
    write(roots, "message.pxl", kWithMessage);
    ASSERT_EQ(scene->setPxlUrl(L":h44scene/message.pxl"), kiv::RESULT_OK);
    kx::DbMessage* entity = messageEntity();
    ASSERT_NE(entity, nullptr);
    EXPECT_NE(entity->receiver(), nullptr);
    // The widget outlives the component until the event loop deletes it.
    PxlViewWidget* ui = widget();
    QPointer<QWidget> guard(ui);
    scene->release();
    scene = nullptr;
    // Takes the scene off the base class's list, which would otherwise release it a second time in
    // TearDown. It works because the scene is the last component made.
    forgetLast();
    ASSERT_FALSE(guard.isNull());
    // The widget still holds the drawing, so the entity can be used here. Releasing the scene must
    // have cleared its receiver, or the command below would call into a released component.
    EXPECT_EQ(entity->receiver(), nullptr);
    kx::Variable one(1LL);
    entity->command("sendMessage", one);  // reaches nobody
}

TEST_F(SceneTest, ChildrenEnterTheBoxByPositionAndLayoutTypesSwitchTheBox) {
    PxlViewWidget* ui = widget();
    QWidget* a = new QWidget(ui);
    QWidget* b = new QWidget(ui);
    QWidget* c = new QWidget(ui);
    // The keys noted further down match x + y: c gives 5 + 5 = 10, a gives 10 + 10 = 20 and b
    // gives 0 + 20 = 20. As a was created before b, it keeps 20 and b moves on to 21.
    a->move(10, 10);
    b->move(0, 20);
    c->move(5, 5);

    Record values;
    kiv::Order order;
    // Without a box there is no spacing and there are no margins to report: the calls answer
    // RESULT_NONE and leave the record empty.
    EXPECT_EQ(scene->getProperty("Spacing", values, order), kiv::RESULT_NONE);
    EXPECT_EQ(scene->getProperty("ContentsMargins", values, order), kiv::RESULT_NONE);
    EXPECT_EQ(values.propertyCount(), 0u);

    EXPECT_EQ(scene->setLayout(scene), kiv::RESULT_NONE);  // no layout component
    EXPECT_EQ(ui->layout(), nullptr);
    ASSERT_EQ(scene->setLayoutType(1), kiv::RESULT_OK);
    auto* box = qobject_cast<QBoxLayout*>(ui->layout());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->direction(), QBoxLayout::LeftToRight);
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemAt(0)->widget(), c);  // key 10
    EXPECT_EQ(box->itemAt(1)->widget(), a);  // key 20
    EXPECT_EQ(box->itemAt(2)->widget(), b);  // key 20 taken: 21
    kiv::IComponent* first = nullptr;
    ASSERT_EQ(scene->layout(first), kiv::RESULT_OK);
    ASSERT_NE(first, nullptr);
    // Setting the type already in use keeps the layout component, so a pointer obtained earlier
    // still matches.
    ASSERT_EQ(scene->setLayoutType(1), kiv::RESULT_OK);
    kiv::IComponent* again = nullptr;
    scene->layout(again);
    EXPECT_EQ(again, first);

    Record spacing;
    spacing.setValueByName("_spacing", 7u, true);
    EXPECT_EQ(scene->setProperty("Spacing", spacing, kiv::Order()), kiv::RESULT_OK);
    EXPECT_EQ(ui->layout()->spacing(), 7);

    ASSERT_EQ(scene->setLayoutType(2), kiv::RESULT_OK);
    int type = -1;
    ASSERT_EQ(scene->layoutType(type), kiv::RESULT_OK);
    EXPECT_EQ(type, 2);
    // Read again from the widget, since the earlier pointer may belong to the box that type 1 had.
    // All three children must have moved along.
    box = qobject_cast<QBoxLayout*>(ui->layout());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->direction(), QBoxLayout::TopToBottom);
    EXPECT_EQ(box->count(), 3);

    ASSERT_EQ(scene->setLayoutType(0), kiv::RESULT_OK);
    ASSERT_EQ(scene->layoutType(type), kiv::RESULT_OK);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(ui->layout(), nullptr);

    // Puts a box back first, so that the unknown type 7 has something to remove. It is answered
    // with RESULT_OK but ends as type 0, with no layout.
    ASSERT_EQ(scene->setLayoutType(1), kiv::RESULT_OK);
    EXPECT_EQ(scene->setLayoutType(7), kiv::RESULT_OK);
    ASSERT_EQ(scene->layoutType(type), kiv::RESULT_OK);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(ui->layout(), nullptr);
    // The children stay children of the widget.
    EXPECT_EQ(a->parentWidget(), ui);
    // Runs the deletions that were put off during the switches, so the last check sees the
    // children after that cleanup.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(c->parentWidget(), ui);
}

}  // namespace
