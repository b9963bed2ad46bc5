// The accordion tool box: insertion, the open page, the close box and pages that go away.

#include <gtest/gtest.h>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "kiv.pxlt/library/vtoolbox.h"
#include "kiv.pxlt/library/vtoolboxbutton.h"
#include "pxlttesting.h"

namespace {

using kiv::pxlt::VToolBox;
using kiv::pxlt::VToolBoxButton;

// Every test gets its own new box, so pages, open index and signal counts never carry over from
// one test to the next.
class VToolBoxTest : public ::testing::Test {
protected:
    // The application call comes first because Qt widgets cannot be created without an application
    // object. The fixed size gives the buttons room for the mouse positions used below.
    void SetUp() override {
        pxlttest::qtApplication();
        box = std::make_unique<VToolBox>();
        box->resize(200, 400);
    }

    // Appends a page titled by its number.
    QWidget* addPage(bool closable = false) {
        // The title is the count before insertion, so the first page is "0" and the second "1".
        // Index -1 appends.
        auto* page = new QLabel(QString::number(box->count()));
        box->insertItem(-1, page, QIcon(), page->text(), closable);
        return page;
    }

    // Takes the first argument of each recorded emission as an int. Comparing the result with a
    // vector checks the number, order and values of the emissions at once.
    static std::vector<int> payloads(const QSignalSpy& spy) {
        std::vector<int> out;
        for (const auto& arguments : spy) out.push_back(arguments.at(0).toInt());
        return out;
    }

    std::unique_ptr<VToolBox> box;
};

TEST_F(VToolBoxTest, InsertIntoEmptyBoxAtAnyIndexAppendsAndOpensIt) {
    // With no pages yet, -1, 0 and even 5 must all end up as index 0.
    for (int index : {-1, 0, 5}) {
        VToolBox fresh;
        QSignalSpy changed(&fresh, &VToolBox::currentChanged);
        EXPECT_EQ(fresh.insertItem(index, new QLabel, QIcon(), "a", false), 0) << index;
        EXPECT_EQ(fresh.currentIndex(), 0);
        EXPECT_EQ(payloads(changed), std::vector<int>{0});
    }
    // A null widget is refused with -1 and leaves the box empty.
    EXPECT_EQ(box->insertItem(0, nullptr, QIcon(), "x", false), -1);
    EXPECT_EQ(box->count(), 0);
    EXPECT_EQ(box->currentIndex(), -1);
}

TEST_F(VToolBoxTest, InsertBeforeTheOpenPageReportsItsNewIndexAfterItNothing) {
    addPage();
    QWidget* second = addPage();
    box->setCurrentIndex(1);
    QSignalSpy changed(box.get(), &VToolBox::currentChanged);
    EXPECT_EQ(box->insertItem(1, new QLabel, QIcon(), "before", false), 1);
    // The same page stays open, but inserting at 1 pushes it from 1 to 2, so the signal reports a
    // new index rather than a new page.
    EXPECT_EQ(payloads(changed), std::vector<int>{2});
    EXPECT_EQ(box->indexOf(second), 2);
    EXPECT_EQ(box->currentIndex(), 2);
    changed.clear();
    EXPECT_EQ(box->insertItem(3, new QLabel, QIcon(), "after", false), 3);
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_EQ(box->currentIndex(), 2);
    // Each button stores its own position, which must be renumbered after every insertion.
    for (int i = 0; i < box->count(); ++i) EXPECT_EQ(box->buttonAt(i)->indexInPage, i);
}

TEST_F(VToolBoxTest, ClickingAButtonOpensItsPageAndTheOpenOneChangesNothing) {
    addPage();
    addPage();
    box->show();
    QSignalSpy changed(box.get(), &VToolBox::currentChanged);
    QTest::mouseClick(box->buttonAt(0), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(changed.isEmpty());
    // The right button opens a page too. The spy was still empty, so the single 1 comes from this
    // click.
    QTest::mouseClick(box->buttonAt(1), Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(payloads(changed), std::vector<int>{1});
}

TEST_F(VToolBoxTest, TheCloseBoxClosesOnlyAClosablePage) {
    QWidget* plain = addPage(false);
    QWidget* closable = addPage(true);
    box->show();
    QSignalSpy closed(box.get(), &VToolBox::widgetClosed);
    QSignalSpy changed(box.get(), &VToolBox::currentChanged);
    VToolBoxButton* plainButton = box->buttonAt(0);
    // The close box is measured from the right edge, so the point depends on the button's current
    // width.
    const QPoint corner(plainButton->width() - 12, 10);
    ASSERT_TRUE(plainButton->isInCloseBox(corner));
    // A button without a close box takes its corner as a click.
    box->setCurrentIndex(1);
    // Drops the emission caused by opening page 1, leaving only what the click produces.
    changed.clear();
    QTest::mouseClick(plainButton, Qt::LeftButton, {}, corner);
    EXPECT_TRUE(closed.isEmpty());
    EXPECT_EQ(payloads(changed), std::vector<int>{0});

    VToolBoxButton* closeButton = box->buttonAt(1);
    QTest::mouseClick(closeButton, Qt::LeftButton, {}, QPoint(closeButton->width() - 12, 10));
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed.at(0).at(0).value<QWidget*>(), closable);
    EXPECT_EQ(box->count(), 1);
    // A closed page is hidden but not deleted, and the box remains its parent, so it is still
    // freed with the box unless someone deletes it earlier.
    EXPECT_EQ(closable->parent(), box.get());
    EXPECT_TRUE(closable->isHidden());
    EXPECT_EQ(box->indexOf(plain), 0);
}

// Collects the Qt warnings given while it lives.
class WarningCollector {
public:
    WarningCollector() { previous_ = qInstallMessageHandler(&WarningCollector::collect); }
    ~WarningCollector() { qInstallMessageHandler(previous_); }
    // The list is static because the handler is a plain function without an object. It outlives
    // each collector, so it can be read afterwards, but must be cleared before a new use.
    static QStringList& messages() {
        static QStringList list;
        return list;
    }

private:
    static void collect(QtMsgType type, const QMessageLogContext&, const QString& text) {
        // Debug and info messages are dropped, the rest is stored. Nothing is passed on to the
        // previous handler.
        if (type != QtDebugMsg && type != QtInfoMsg) messages().append(text);
    }
    QtMessageHandler previous_ = nullptr;
};

TEST_F(VToolBoxTest, AReleasedButtonTakesBackTheWindowColourWithoutAStyleWarning) {
    addPage();
    box->show();
    VToolBoxButton* button = box->buttonAt(0);
    const QColor window = button->palette().color(QPalette::Window);
    WarningCollector::messages().clear();
    {
        WarningCollector collector;
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
        // Forces any pending style work to happen now, while the collector is still installed.
        button->ensurePolished();
    }
    EXPECT_TRUE(WarningCollector::messages().isEmpty())
        << WarningCollector::messages().join(QLatin1Char('\n')).toStdString();
    const QImage picture = button->grab().toImage();
    EXPECT_EQ(picture.pixelColor(button->width() / 2, button->height() - 3).rgb(), window.rgb());
}

TEST_F(VToolBoxTest, CloseBoxRectangleIsTheTopRightSixteenSquare) {
    VToolBoxButton button(nullptr);
    button.resize(120, 24);
    struct Case {
        QPoint point;
        bool inside;
    };
    // At width 120 the box runs from x 100 to 116 and y 4 to 20, edges included. The false cases
    // each lie one pixel beyond one edge.
    const Case cases[] = {{{100, 4}, true},   {{116, 20}, true}, {{99, 10}, false},
                          {{117, 10}, false}, {{110, 3}, false}, {{110, 21}, false}};
    for (const Case& c : cases) EXPECT_EQ(button.isInCloseBox(c.point), c.inside) << c.point.x();
}

TEST_F(VToolBoxTest, ClosingTheOpenMiddleOrLastPageOpensItsSuccessor) {
    addPage(true);
    QWidget* middle = addPage(true);
    QWidget* last = addPage(true);
    box->setCurrentIndex(1);
    QSignalSpy changed(box.get(), &VToolBox::currentChanged);
    box->buttonCloseClicked(1);
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(box->indexOf(last), 1);
    // The last page slides from 2 to 1 and opens. The index number is unchanged, yet the signal
    // must fire because the page differs.
    EXPECT_EQ(payloads(changed), std::vector<int>{1});
    changed.clear();
    box->buttonCloseClicked(1);
    // No successor is left at the end, so the page before it opens.
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(payloads(changed), std::vector<int>{0});
    changed.clear();
    box->removeItem(0);
    EXPECT_EQ(box->currentIndex(), -1);
    EXPECT_EQ(payloads(changed), std::vector<int>{-1});
    // Both pages survived being closed, so the test may delete them while the box still exists.
    delete middle;
    delete last;
}

TEST_F(VToolBoxTest, APageWidgetDeletedElsewhereLeavesTheBox) {
    addPage();
    QWidget* second = addPage();
    addPage();
    box->setCurrentIndex(1);
    delete second;
    EXPECT_EQ(box->count(), 2);
    EXPECT_EQ(box->currentIndex(), 1);
    for (int i = 0; i < box->count(); ++i) EXPECT_EQ(box->buttonAt(i)->indexInPage, i);
    // The scroll area goes on the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A scroll area awaiting deferred deletion still counts as a child, so this holds only once
    // those events are delivered.
    EXPECT_EQ(box->findChildren<QScrollArea*>().size(), 2);
}

TEST_F(VToolBoxTest, BadIndexesChangeNothing) {
    addPage(true);
    QSignalSpy closed(box.get(), &VToolBox::widgetClosed);
    QSignalSpy changed(box.get(), &VToolBox::currentChanged);
    box->buttonCloseClicked(7);
    // Closing a bad index still emits once, with a null widget, so receivers must expect null.
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed.at(0).at(0).value<QWidget*>(), nullptr);
    box->removeItem(-1);
    box->removeItem(1);
    box->setCurrentIndex(3);
    EXPECT_EQ(box->count(), 1);
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_EQ(box->indexOf(nullptr), -1);
    QLabel foreign;
    box->setCurrentWidget(&foreign);
    EXPECT_EQ(box->currentIndex(), 0);
}

TEST_F(VToolBoxTest, DestroyingTheBoxWithPagesIsClean) {
    addPage();
    QPointer<QWidget> page = addPage();
    // Destroys the box before the fixture would, so the guarded pointer can show that the page
    // went with it.
    box.reset();
    EXPECT_TRUE(page.isNull());
}

}  // namespace
