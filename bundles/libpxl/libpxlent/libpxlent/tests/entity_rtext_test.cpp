// The rich-text entity and the resource rule of its documents.

#include <QDir>
#include <QImage>
#include <QPainterPath>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolBar>
#include <QUrl>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kx/base/resource.h"
#include "libpxlent/dialogs/aliastextdocument.h"
#include "libpxlent/entities/rtext.h"
#include "object_testsupport.h"
#include "shape_testsupport.h"
#include "texteditor_testsupport.h"

using kx::DbRText;
using kx::Variable;

namespace {

// Tests the rich-text entity through its properties, painting, grips and context menu, and then
// the document class that decides which images rich text may load. RTextHooks opens onEdit to the
// tests, which set properties and compare the box, the HTML or the painted pixels that follow.
// Editing tests arrange the editor's answer first and then trigger the edit, since the result is
// checked as soon as the call returns. The image test works on AliasTextDocument directly, with
// one directory registered as an alias and one left outside.
class RTextHooks : public shapetest::Hooks<DbRText> {
public:
    RTextHooks() : Hooks("rtext") {}
    using DbRText::onEdit;
};

class RTextTest : public ::testing::Test {
protected:
    // Fonts and text layout in Qt need a QGuiApplication, so it has to exist before a test body
    // lays out its first document.
    void SetUp() override { entitytest::ensureGuiApplication(); }
};

TEST_F(RTextTest, WithoutContentTheBoxIsNullAndClipsEverythingAway) {
    entitytest::Scene scene;
    RTextHooks text;
    EXPECT_TRUE(text.box().isNull());
    // Even a tolerance of 5 does not make a null box hittable.
    EXPECT_FALSE(text.onHintTest(scene.view, QPointF(0, 0), 5, true));

    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    text.onClipChildren(scene.view, painter);
    // The fill covers the whole image, so a single red pixel would prove that the clip set by
    // onClipChildren was not empty.
    painter.fillRect(QRect(0, 0, 20, 20), Qt::red);
    // Painting must be finished before the image is examined.
    painter.end();
    EXPECT_EQ(shapetest::nonWhitePixels(image), 0);
}

TEST_F(RTextTest, ContentSizesTheBoxAndReadsBackAsHtml) {
    entitytest::Scene scene;
    RTextHooks text;
    EXPECT_EQ(text.set("text", Variable("A plain sentence")), kx::RES_SUCCESS);
    const QSizeF natural = text.document().size();
    // The box starts at the entity's origin and takes the document's natural size; no width is
    // imposed from outside, and the last check below shows that width is not a property that can
    // be written.
    EXPECT_EQ(text.box(), QRectF(0, 0, natural.width(), natural.height()));
    EXPECT_GT(natural.width(), 20);
    EXPECT_TRUE(text.onHintTest(scene.view, QPointF(1, 1), 0, false));

    const std::string html = objecttest::textOf(text);
    // Plain input is not handed back as it came: reading gives a whole HTML page around the
    // sentence, without a charset declaration.
    EXPECT_NE(html, "A plain sentence");
    EXPECT_NE(html.find("<html>"), std::string::npos);
    EXPECT_NE(html.find("A plain sentence"), std::string::npos);
    EXPECT_EQ(html.find("charset"), std::string::npos);

    EXPECT_EQ(text.set("text", Variable(3.5)), kx::RES_SUCCESS);  // numbers convert to text
    EXPECT_EQ(text.set("text", Variable(QPointF())), kx::RES_ERROR);
    EXPECT_EQ(text.onSet("width", Variable(3.0), kx::PWR_NORMAL), kx::RES_UNDEFINE_PROPERTY);
}

TEST_F(RTextTest, MarginWhileEmptyWaitsForTheNextContent) {
    RTextHooks text;
    EXPECT_EQ(text.set("margin", Variable(20.0)), kx::RES_SUCCESS);
    EXPECT_TRUE(text.box().isNull());
    // The margin is remembered although the box is still null, so the order in which margin and
    // text are set does not matter.
    EXPECT_DOUBLE_EQ(shapetest::realOf(text, "margin"), 20);

    text.set("text", Variable("<b>bold</b>"));
    const QRectF withMargin = text.box();
    // The margin counts at top and bottom, so 20 alone contributes 40 to the height and the line
    // of text the rest.
    EXPECT_GT(withMargin.height(), 40);
    EXPECT_EQ(text.set("margin", Variable(2.0)), kx::RES_SUCCESS);
    // Going from 20 to 2 removes 2 * 18 = 36 from the height; the check asks for more than 30 to
    // leave room for rounding.
    EXPECT_LT(text.box().height(), withMargin.height() - 30);

    for (double bad : {-1.0, std::nan(""), double(INFINITY)}) {
        SCOPED_TRACE(bad);
        // Negative, NaN and infinite margins are refused, and the 2 set before stays in force.
        EXPECT_EQ(text.set("margin", Variable(bad)), kx::RES_ERROR);
        EXPECT_DOUBLE_EQ(shapetest::realOf(text, "margin"), 2);
    }
    EXPECT_EQ(text.set("margin", Variable("wide")), kx::RES_ERROR);
}

TEST_F(RTextTest, SaveAndReloadKeepsContentAndColours) {
    std::unique_ptr<kx::DbObject> object(kx::createObject("rtext", nullptr));
    object->set("text", Variable("<p style=\"color:#ff0000\">红色</p>"));
    object->set("brush", Variable(kx::KxBrush(QBrush(Qt::yellow))));
    kx::Data saved;
    std::unique_ptr<kx::DbObject> copy = shapetest::reload(*object, &saved);
    ASSERT_NE(copy, nullptr);
    // pen was never set on the object, yet it is expected in the saved data beside the two values
    // that were.
    for (const char* name : {"pen", "brush", "text"})
        EXPECT_TRUE(shapetest::savedHas(saved, name)) << name;
    auto* a = dynamic_cast<DbRText*>(object.get());
    auto* b = dynamic_cast<DbRText*>(copy.get());
    ASSERT_NE(b, nullptr);
    // An equal box shows that the reloaded text was laid out again to the same size, not merely
    // stored.
    EXPECT_EQ(a->box(), b->box());
    EXPECT_EQ(a->document().toPlainText(), b->document().toPlainText());
    Variable brush;
    copy->get("brush", brush);
    kx::KxBrush read;
    ASSERT_TRUE(brush.get(read));
    EXPECT_EQ(read.brush().color(), QColor(Qt::yellow));
}

TEST_F(RTextTest, PaintShowsFrameAndContent) {
    entitytest::Scene scene;
    RTextHooks text;
    text.set("pen", Variable(kx::KxPen(QPen(Qt::blue))));
    text.set("brush", Variable(kx::KxBrush(QBrush(QColor(255, 255, 0)))));
    text.set("text", Variable("<span style=\"color:#ff0000; font-size:20px\">RED</span>"));
    text.setBase(QPointF(2, 2));
    const QImage image = shapetest::paint(text, scene.view, 120, 60);
    int red = 0, yellow = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 120; ++x) {
            const QColor p = image.pixelColor(x, y);
            // The limits are loose because antialiased glyph edges mix red with the yellow behind
            // them; pixels of such mixed colour count for neither total.
            if (p.red() > 200 && p.green() < 80 && p.blue() < 80) ++red;
            if (p.red() > 240 && p.green() > 240 && p.blue() < 30) ++yellow;
        }
    }
    EXPECT_GT(red, 20);
    EXPECT_GT(yellow, 100);
    // Nothing outside the box.
    const QRectF box = text.box().translated(2, 2).adjusted(-1, -1, 1, 1);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 120; ++x) {
            // The box is moved by the base (2, 2) and widened by one pixel on each side to leave
            // room for the frame's pen.
            if (!box.contains(QPointF(x, y))) {
                ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
            }
        }
    }
}

TEST_F(RTextTest, GripsNeverChangeTheEntity) {
    entitytest::Scene scene;
    RTextHooks text;
    text.set("text", Variable("x"));
    for (const char* editor : {"GripEditor", "FillEditor"}) {
        SCOPED_TRACE(editor);
        // The editor is chosen before the grip object is built from the view, and the outcome must
        // be the same for both editors.
        entitytest::useEditor(scene.view, editor);
        kx::EntityGrip grip(scene.view, &text);
        EXPECT_EQ(text.onGetGripPoints(grip), 0);
        EXPECT_EQ(grip.count(), 0);
        QPointF p(100, 100);
        // Index 0 does not exist, as no grip was offered, so the drag is refused.
        EXPECT_FALSE(text.onSetGripPoints(grip, 0, p, kx::GripDragMove));
    }
}

TEST_F(RTextTest, EditThroughTheMenuWritesTheEditorsHtml) {
    shapetest::Drawing drawing;
    shapetest::MenuDriver driver;
    auto* text = drawing.add<DbRText>("rtext");
    ASSERT_NE(text, nullptr);
    text->set("text", Variable("first"));
    const QRectF before = text->box();
    driver.pick = QStringLiteral("编辑");

    // The answer is arranged before the menu is opened, because onContextMenu returns only once
    // the editor has been dealt with. A cancelled edit reports false and adds no undo step.
    texteditortest::answerCancel();
    kx::ContextMenu menu(drawing.scene.view, QPoint());
    std::string command;
    EXPECT_FALSE(text->onContextMenu(drawing.scene.view, menu, QPointF(), -1, command));
    EXPECT_TRUE(drawing.undoNames().empty());

    // The editor has to open with the present content and a visible format bar before its HTML is
    // replaced and accepted.
    texteditortest::whenEditorShows([](HtmlEditor& editor) {
        EXPECT_FALSE(editor.findChild<QToolBar*>(QStringLiteral("formatToolBar"))->isHidden());
        EXPECT_EQ(editor.plainText(), QStringLiteral("first"));
        editor.setHtml(QStringLiteral("<h1>Second, much longer line</h1><p>and more</p>"));
        texteditortest::press(editor, "okButton");
    });
    kx::ContextMenu again(drawing.scene.view, QPoint());
    EXPECT_TRUE(text->onContextMenu(drawing.scene.view, again, QPointF(), -1, command));
    // The heading and the paragraph are separate blocks, which plain text joins with a newline.
    EXPECT_EQ(text->document().toPlainText(), QStringLiteral("Second, much longer line\nand more"));
    EXPECT_GT(text->box().height(), before.height());
    EXPECT_EQ(drawing.undoNames(), std::vector<std::string>{"文字编辑"});
    // One undo step restores the text and, through a new layout, the box recorded before the edit.
    EXPECT_TRUE(drawing.scene.model.undo());
    EXPECT_EQ(text->document().toPlainText(), QStringLiteral("first"));
    EXPECT_EQ(text->box(), before);

    // onEdit answers the HTML without touching the entity.
    RTextHooks hooks;
    hooks.set("text", Variable("edit me"));
    texteditortest::whenEditorShows([](HtmlEditor& editor) {
        editor.setHtml(QStringLiteral("<i>edited</i>"));
        texteditortest::press(editor, "okButton");
    });
    Variable out;
    // The HTML comes back through out, and storing it is left to the caller, so the document still
    // reads "edit me". A property other than the text, such as pen, is declined.
    ASSERT_TRUE(hooks.onEdit(drawing.scene.view, "text", Variable(), out));
    std::string html;
    ASSERT_TRUE(out.get(html));
    EXPECT_NE(html.find("edited"), std::string::npos);
    EXPECT_EQ(hooks.document().toPlainText(), QStringLiteral("edit me"));
    EXPECT_FALSE(hooks.onEdit(drawing.scene.view, "pen", Variable(), out));
}

// ---- resources of rich text

TEST_F(RTextTest, ImagesLoadOnlyThroughResourceAliases) {
    QTemporaryDir aliasDir;
    QTemporaryDir outside;
    ASSERT_TRUE(aliasDir.isValid() && outside.isValid());
    // The pictures have different sizes, 7 x 5 and 50 x 40, so the size of a loaded image tells
    // which file it came from; 1 x 1 marks the blank placeholder.
    QImage picture(7, 5, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(aliasDir.filePath(QStringLiteral("pic.png"))));
    QImage secret(50, 40, QImage::Format_ARGB32);
    secret.fill(Qt::red);
    ASSERT_TRUE(secret.save(outside.filePath(QStringLiteral("secret.png"))));
    kx::appendResourceAlias(L"rtexttest", aliasDir.path().toStdWString());

    kx::AliasTextDocument document;
    auto sizeOf = [&document](const QString& name) {
        const QVariant v = document.resource(QTextDocument::ImageResource, QUrl(name));
        return v.value<QImage>().size();
    };
    EXPECT_EQ(sizeOf(QStringLiteral(":rtexttest/pic.png")), QSize(7, 5));
    EXPECT_EQ(sizeOf(outside.filePath(QStringLiteral("secret.png"))), QSize(1, 1));
    EXPECT_EQ(sizeOf(QStringLiteral("file://") + outside.filePath(QStringLiteral("secret.png"))),
              QSize(1, 1));
    // This path begins with a valid alias and then climbs out of its directory to a file that
    // exists. The placeholder therefore comes from the alias rule and not from a missing file.
    const QString climb = QStringLiteral(":rtexttest/../") +
                          QDir(aliasDir.path() + QStringLiteral("/.."))
                              .relativeFilePath(outside.filePath(QStringLiteral("secret.png")));
    EXPECT_EQ(sizeOf(climb), QSize(1, 1));
    EXPECT_EQ(sizeOf(QStringLiteral(":nosuchalias/pic.png")), QSize(1, 1));
    // Paths into Qt's compiled-in resources, which begin with ":/", are still served.
    EXPECT_EQ(sizeOf(QStringLiteral(":/HtmlEditor/Resources/bold.png")), QSize(24, 24));

    // Laid out in a document, an outside file shows the blank placeholder only.
    kx::AliasTextDocument shown;
    shown.setHtml(QStringLiteral("<img src=\"%1\"><img src=\":rtexttest/pic.png\">")
                      .arg(outside.filePath(QStringLiteral("secret.png"))));
    // Placeholder and alias picture need 1 + 7 pixels plus margins, well under 40, whereas the
    // outside image alone is 50 wide.
    EXPECT_LT(shown.size().width(), 40);

    // The editor stores an alias reference, or none for a file outside the aliases.
    EXPECT_EQ(kx::AliasTextDocument::imageReference(aliasDir.filePath(QStringLiteral("pic.png"))),
              QStringLiteral(":rtexttest/pic.png"));
    EXPECT_TRUE(
        kx::AliasTextDocument::imageReference(outside.filePath(QStringLiteral("secret.png")))
            .isEmpty());
}

}  // namespace
