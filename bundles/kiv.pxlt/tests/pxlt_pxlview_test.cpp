// The run-time drawing view made by id: its property table, drawings by suffix in any case
// against pictures, the failures that answer 0, the tooltip, queued searches and rendering;
// and the colour texts of the picture background.

#include <gtest/gtest.h>

#include "kiv.pxlt/platform/qtwidgetheaders.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <string>

#include "kiv.gui/widget/conversions.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv.pxlt/view/kivpxlview.h"
#include "kiv.pxlt/view/pxlviewimpl.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/config.h"
#include "kivtest/kpccall.h"
#include "kivtest/runlaterhost.h"
#include "kx/data/data.h"
#include "kx/file/pxlfile.h"
#include "kx/model/model.h"
#include "kx/view/uiview.h"
#include "pxlttesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::pxlt::PxlViewImpl;

// Each test works on one view and a temporary folder reached as ":pxltview/...". The folder holds
// a drawing, three readable pictures and one file that only looks like a picture by its name.
class PxlViewTest : public pxlttest::PxltComponentTest {
protected:
    void SetUp() override {
        // Qt needs its application object before any widget exists, and making the view creates
        // its widget.
        pxlttest::qtApplication();
        PxltComponentTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
        folder = folder_.path().toStdWString();
        kiv::appendResourceAlias(L"pxltview", folder);
        // The 30 by 20 pixels matter: a later test expects the page of an opened picture to have
        // just this size.
        QImage picture(30, 20, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(folder_.filePath("pic.png"), "PNG"));
        ASSERT_TRUE(picture.save(folder_.filePath("pic.jpeg"), "JPEG"));
        // Without a suffix Qt cannot tell the format from the name, so it is passed explicitly.
        // The file shows that a name with no suffix is opened as a picture.
        ASSERT_TRUE(picture.save(folder_.filePath("picture"), "PNG"));
        // The suffix promises a picture but the content cannot be decoded, which gives the tests a
        // file that exists and still fails to open.
        QFile notes(folder_.filePath("notes.png"));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("not a picture");
        notes.close();
        kx::Data tree;
        ASSERT_TRUE(tree.readFromString("r{ define{ } content{ } }"));
        ASSERT_TRUE(kx::writePxlFile(folder + L"/DRAW.PXL", tree, kx::PXL_TEXT));
        view = make("kiv.pxlt.PxlView");
        ASSERT_NE(view, nullptr);
        // This is the same object as "view", seen through its class; only "view" is released.
        typed = dynamic_cast<PxlViewImpl*>(view);
        ASSERT_NE(typed, nullptr);
    }
    void TearDown() override {
        // The tear-down runs even when the set-up stopped at an assertion, so the view may still
        // be null here.
        if (view != nullptr) release(view);
        // Objects handed to deleteLater wait for an event loop, which the tests do not run at this
        // point. Sending these events by hand destroys them before the base fixture is torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PxltComponentTest::TearDown();
    }
    // Takes the view through the calls that show a document, in order: set the URL and title,
    // create the editor, open. The result is that of "onOpen", or RESULT_NONE if the URL was
    // already refused.
    kiv::RESULT open(const std::wstring& url) {
        Record data;
        data.setValueByName("title", std::wstring(L"图"));
        std::wstring copy = url;
        if (kivtest::call(view, "setDocumentUrl", copy, data) != RESULT_OK) return RESULT_NONE;
        EXPECT_EQ(kivtest::call(view, "createEditor"), RESULT_OK);
        return kivtest::call(view, "onOpen");
    }

    QTemporaryDir folder_;
    std::wstring folder;
    IComponent* view = nullptr;
    PxlViewImpl* typed = nullptr;
};

TEST_F(PxlViewTest, MadeWithItsWidgetInRunModeAndItsFocusUnit) {
    EXPECT_TRUE(view->isReady());
    ASSERT_NE(typed->pxlWidget(), nullptr);
    EXPECT_EQ(typed->pxlWidget()->view()->kxview().operateMode(), kx::View::OM_RUN);
    EXPECT_NE(view->getPlug("focusUnit"), nullptr);
    // The view answers itself for this plug, while "uiDefine" is null in a view that has not
    // opened a document.
    EXPECT_EQ(view->getPlug("designUiComponent"), view);
    EXPECT_EQ(view->getPlug("uiDefine"), nullptr);
    // The flag starts as true and false is expected; the next call then starts from that false and
    // expects true. Each read must therefore write its answer.
    bool flag = true;
    EXPECT_EQ(kivtest::call(view, "getChanged", flag), RESULT_OK);
    EXPECT_FALSE(flag);
    EXPECT_EQ(kivtest::call(view, "getCloseable", flag), RESULT_OK);
    EXPECT_TRUE(flag);
}

TEST_F(PxlViewTest, PropertiesMatchInAnyCaseWithTheirOwnSpelling) {
    Record hidden;
    hidden.setValueByName("_visiable", false, true);
    Record label;
    label.setValueByName("_label", std::wstring(L"视图"), true);
    Record icon;
    icon.setValueByName("_iconId", std::string(":lib/pxlt/icon/other.png"), true);
    struct Case {
        const char* name;
        const Record* values;
        int result;
    };
    // "VISIABLE" and "label" are taken in any letter case, but only in the table's own spelling:
    // "Visible" gets the same answer as the unknown "Nothing". The icon id gets that answer too,
    // in both spellings, because it cannot be set as a property.
    const Case cases[] = {
        {"VISIABLE", &hidden, 3}, {"label", &label, 3},  {"Visible", &hidden, 17},
        {"Nothing", &label, 17},  {"IconId", &icon, 17}, {"iconid", &icon, 17},
    };
    for (const Case& c : cases) {
        kiv::Order order;
        EXPECT_EQ(static_cast<int>(view->setProperty(c.name, *c.values, order)), c.result)
            << c.name;
    }
    Record out;
    kiv::Order order;
    ASSERT_EQ(view->getProperty("Visiable", out, order), RESULT_OK);
    // Starting at true shows that the false stored through "VISIABLE" is what comes back through
    // "Visiable".
    bool visible = true;
    EXPECT_TRUE(out.getValueByName("_visiable", visible));
    EXPECT_FALSE(visible);
    std::wstring text;
    // The label set above is not the title, which stays empty as long as no document has been
    // given one.
    EXPECT_EQ(kivtest::call(view, "getTitle", text), RESULT_OK);
    EXPECT_TRUE(text.empty());
    // The icon id is only read: the refused sets left it as it was.
    Record iconOut;
    ASSERT_EQ(view->getProperty("IconId", iconOut, order), RESULT_OK);
    // The start value tells an icon id that was read as empty from one that was not read at all.
    std::string iconId = "unread";
    EXPECT_TRUE(iconOut.getValueByName("_iconId", iconId));
    EXPECT_EQ(iconId, "");
}

// The icon id is kept although the setter answers 0; a minimum side of 0 is not applied; the
// property "Tooltip" is the widget's tool tip, not the document's.
TEST_F(PxlViewTest, IconIdMinimumSizeAndTheTooltipPropertyFollowTheWidget) {
    auto* widget = kiv::gui::IWidget::cast(view);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->setIconId(":lib/pxlt/icon/preview.png"), RESULT_NONE);
    std::string icon;
    EXPECT_EQ(widget->iconId(icon), RESULT_OK);
    EXPECT_EQ(icon, ":lib/pxlt/icon/preview.png");

    QWidget* ui = typed->pxlWidget();
    ui->setMinimumSize(50, 60);
    // Each side is applied on its own and only if positive: from 50 by 60, (0, 200) gives 50 by
    // 200, and then (70, -1) gives 70 by 200.
    EXPECT_EQ(widget->setMinSize(0, 200), RESULT_OK);
    EXPECT_EQ(ui->minimumSize(), QSize(50, 200));
    EXPECT_EQ(widget->setMinSize(70, -1), RESULT_OK);
    EXPECT_EQ(ui->minimumSize(), QSize(70, 200));
    int width = 0;
    int height = 0;
    EXPECT_EQ(widget->minSize(width, height), RESULT_OK);
    EXPECT_EQ(QSize(width, height), QSize(70, 200));

    // A document is opened so that both tips exist with different texts: the document's has a line
    // break, the widget's is the short text set below.
    ASSERT_EQ(open(L":pxltview/DRAW.PXL"), RESULT_OK);
    std::wstring documentTip;
    ASSERT_EQ(kivtest::call(view, "getTooltip", documentTip), RESULT_OK);
    EXPECT_NE(documentTip.find(L'\n'), std::wstring::npos);
    EXPECT_EQ(widget->setToolTip(L"提示"), RESULT_OK);
    EXPECT_EQ(ui->toolTip(), QStringLiteral("提示"));
    // Every spelling of the name answers with the same key, "_tooltip", in the record.
    for (const char* name : {"Tooltip", "TOOLTIP", "ToolTip"}) {
        Record out;
        kiv::Order order;
        ASSERT_EQ(view->getProperty(name, out, order), RESULT_OK) << name;
        std::wstring tip;
        EXPECT_TRUE(out.getValueByName("_tooltip", tip)) << name;
        EXPECT_EQ(tip, L"提示") << name;
    }
}

TEST_F(PxlViewTest, TheSuffixPxlInAnyCaseOpensADrawingAndAnyOtherAPicture) {
    struct Case {
        std::wstring url;
        bool picture;
    };
    // All cases run on one view, and the drawing comes first and last, so the change from drawing
    // to picture and back is covered as well.
    const Case cases[] = {
        {L":pxltview/DRAW.PXL", false}, {L":pxltview/pic.png", true},
        {L":pxltview/pic.jpeg", true},  {L":pxltview/picture", true},
        {L":pxltview/DRAW.PXL", false},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(open(c.url), RESULT_OK) << kiv::toString(c.url);
        EXPECT_EQ(typed->pxlWidget()->showsPicture(), c.picture) << kiv::toString(c.url);
        std::wstring type;
        // The document type stays "pxl" for pictures too, so it cannot be used to tell the two
        // apart.
        kivtest::call(view, "getDocumentType", type);
        EXPECT_EQ(type, L"pxl");
    }
    ASSERT_EQ(open(L":pxltview/pic.png"), RESULT_OK);
    const kx::View& drawing = typed->pxlWidget()->view()->kxview();
    // A picture is shown inside a drawing whose page takes the picture's size in pixels and, with
    // no colour kept in the configuration, a light grey background.
    EXPECT_EQ(drawing.page().size, QSizeF(30, 20));
    EXPECT_EQ(static_cast<const QColor&>(drawing.page().color), QColor(236, 236, 236));
    std::wstring title;
    kivtest::call(view, "getTitle", title);
    EXPECT_EQ(title, L"图");
}

TEST_F(PxlViewTest, AFileThatCannotBeShownAnswersNothingOpened) {
    // The three ways to fail are an alias that does not resolve, a file that is no picture, and a
    // drawing that does not exist. None of them leaves the view claiming to show a picture.
    for (const wchar_t* url :
         {L":nowhere/pic.png", L":pxltview/notes.png", L":pxltview/gone.pxl"}) {
        EXPECT_EQ(open(url), RESULT_NONE) << kiv::toString(url);
        EXPECT_FALSE(typed->pxlWidget()->showsPicture());
    }
}

TEST_F(PxlViewTest, TooltipAddsTheResolvedPathOfAnAliasedUrl) {
    // The second line appears only if resolving gives a different path. A plain path is shown
    // once, and an unknown alias is shown as it is, without a line break.
    const struct {
        std::wstring url;
        std::wstring tooltip;
    } cases[] = {
        {L":pxltview/pic.png", L":pxltview/pic.png\n" + folder + L"/pic.png"},
        {folder + L"/pic.png", folder + L"/pic.png"},
        {L":nowhere/pic.png", L":nowhere/pic.png"},
    };
    for (const auto& c : cases) {
        Record data;
        std::wstring url = c.url;
        // The tooltip needs only the URL; neither an editor nor an open document is required.
        kivtest::call(view, "setDocumentUrl", url, data);
        std::wstring tooltip;
        EXPECT_EQ(kivtest::call(view, "getTooltip", tooltip), RESULT_OK);
        EXPECT_EQ(tooltip, c.tooltip);
    }
}

TEST_F(PxlViewTest, ASearchIsTakenOnTheNextRunLaterTurn) {
    // The host has to exist before the search is queued and stay until the queue is run below.
    kivtest::RunLaterHost host;
    std::wstring text = L"阀";
    int next = 1;
    EXPECT_EQ(kivtest::call(view, "onSearch", text, next), RESULT_OK);
    // "onSearch" has only queued the text so far; it reaches the view when the queue runs.
    EXPECT_TRUE(typed->searchText().empty());
    kiv_runlater_run();
    EXPECT_EQ(typed->searchText(), L"阀");
}

TEST_F(PxlViewTest, RenderingSizesTheWidgetAndAlwaysHandsOutAnImage) {
    IComponent* image = nullptr;
    Record sample;
    EXPECT_EQ(typed->renderToImage(120, 80, sample, image), RESULT_OK);
    ASSERT_NE(image, nullptr);
    // The image is handed over to the caller, who has to release it.
    image->release();
    EXPECT_EQ(typed->pxlWidget()->size(), QSize(120, 80));
}

TEST_F(PxlViewTest, APictureTakesTheKeptBackgroundAndADrawingIgnoresTheRightClick) {
    struct Case {
        const char* kept;
        QColor color;
    };
    // A part above 255 keeps its low eight bits, so 256 becomes 0, and a missing fourth part means
    // opaque.
    for (const Case& c :
         {Case{"1,2,3,4", QColor(1, 2, 3, 4)}, Case{"256,10,20", QColor(0, 10, 20)}}) {
        Record settings;
        settings.setValueByName("imagebk", std::string(c.kept));
        ASSERT_TRUE(kiv::writeConfig("Editor", settings));
        // The kept colour is read when a view is made. The fixture's view existed before the
        // setting was written, so each case needs a new one.
        IComponent* other = make("kiv.pxlt.PxlView");
        auto* typedOther = dynamic_cast<PxlViewImpl*>(other);
        ASSERT_NE(typedOther, nullptr);
        EXPECT_EQ(typedOther->pxlWidget()->backgroundColor(), c.color) << c.kept;
        release(other);
    }
    // A right click on a drawing opens no dialog and keeps the colour.
    ASSERT_EQ(open(L":pxltview/DRAW.PXL"), RESULT_OK);
    const QColor before = typed->pxlWidget()->backgroundColor();
    typed->pxlWidget()->onCustomMenu(QPoint(5, 5));
    EXPECT_EQ(typed->pxlWidget()->backgroundColor(), before);
    Record none;
    // Writing an empty record removes the kept colour, so views made by later tests start with the
    // default again.
    kiv::writeConfig("Editor", none);
}

// Picks a colour in the next colour dialogs on the offscreen platform and counts them.
class ColorDialogAnswer {
public:
    // The colour dialog blocks its caller, so the answer must be armed beforehand: a timer of
    // interval 0 fires inside the dialog's own event loop and closes it from there.
    explicit ColorDialogAnswer(const QColor& color) {
        timer_.setInterval(0);
        // The colour is captured by value because the constructor's argument may be gone when the
        // timer fires. The connection ends with the timer, a member, so "this" stays valid for as
        // long as it can be called.
        QObject::connect(&timer_, &QTimer::timeout, [this, color] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            // The timer also fires while no colour dialog is open; those turns are not counted.
            if (dialog == nullptr) return;
            ++shown_;
            // The colour has to be set before accepting, since the dialog hands out the one that
            // is current at that moment.
            dialog->setCurrentColor(color);
            dialog->accept();
        });
        timer_.start();
    }
    int shown() const { return shown_; }

private:
    QTimer timer_;
    int shown_ = 0;
};

TEST_F(PxlViewTest, ARightClickOnAPictureChoosesItsBackgroundButNotOnTheDrawingAfterIt) {
    ASSERT_EQ(open(L":pxltview/pic.png"), RESULT_OK);
    ASSERT_TRUE(typed->pxlWidget()->showsPicture());
    {
        // The inner block ends this helper and its timer, so it cannot answer a dialog in the
        // second half of the test.
        ColorDialogAnswer answer(QColor(10, 20, 30, 40));
        typed->pxlWidget()->onCustomMenu(QPoint(5, 5));
        EXPECT_EQ(answer.shown(), 1);
    }
    EXPECT_EQ(typed->pxlWidget()->backgroundColor(), QColor(10, 20, 30, 40));
    Record settings;
    ASSERT_TRUE(kiv::readConfig("Editor", settings));
    std::string kept;
    EXPECT_TRUE(settings.getValueByName("imagebk", kept));
    // The choice is also written to the configuration, with the fourth part because the colour is
    // not opaque.
    EXPECT_EQ(kept, "10,20,30,40");
    // The same view then shows a drawing: its picture block is gone, so no dialog comes up.
    ASSERT_EQ(open(L":pxltview/DRAW.PXL"), RESULT_OK);
    EXPECT_FALSE(typed->pxlWidget()->showsPicture());
    {
        // This colour differs from the one chosen before, so a dialog that did open would show in
        // the background as well as in the count.
        ColorDialogAnswer answer(QColor(1, 1, 1));
        typed->pxlWidget()->onCustomMenu(QPoint(5, 5));
        EXPECT_EQ(answer.shown(), 0);
    }
    // Opening the drawing does not reset the colour picked for the picture.
    EXPECT_EQ(typed->pxlWidget()->backgroundColor(), QColor(10, 20, 30, 40));
    Record none;
    kiv::writeConfig("Editor", none);
}

TEST(ColorText, ReadsAndWritesThePictureBackground) {
    struct Case {
        const char* text;
        QColor color;
        const char* written;
    };
    // Three parts give an opaque colour and four include the alpha, which is written back only if
    // it is not 255. Parts wrap at 256, so 300 becomes 44. Fewer than three parts give a fully
    // transparent black, written as "0,0,0,0", while parts that are not numbers count as 0 in an
    // opaque colour.
    const Case cases[] = {
        {"236,236,236", QColor(236, 236, 236, 255), "236,236,236"},
        {"1,2,3,4", QColor(1, 2, 3, 4), "1,2,3,4"},
        {"256,10,300", QColor(0, 10, 44, 255), "0,10,44"},
        {"10,20", QColor(0, 0, 0, 0), "0,0,0,0"},
        {"a,b,c", QColor(0, 0, 0, 255), "0,0,0"},
    };
    for (const Case& c : cases) {
        const QColor read = kiv::gui::stringToColor(c.text);
        EXPECT_EQ(read, c.color) << c.text;
        EXPECT_EQ(kiv::gui::colorToText(read), c.written) << c.text;
    }
}

}  // namespace
