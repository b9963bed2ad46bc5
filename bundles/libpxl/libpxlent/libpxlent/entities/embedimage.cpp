/*
 * Keeps a picture inside a box of width_ by height_ and leaves drawing, hit tests and grips to the
 * imagebox helpers. The picture arrives as Base64 PNG text through the image property, from
 * importFrom(), or from a file chosen in the context menu, which is recorded as a model action. A
 * null image_ is a valid state that onDraw shows as a missing picture. Size changes by resize() or
 * a grip call regen() only when the helper accepts them.
 */
#include "libpxlent/entities/embedimage.h"

#include <QBuffer>
#include <QByteArray>
#include <QFileDialog>
#include <QPainter>

#include "kx/base/base64.h"
#include "kx/base/log.h"
#include "kx/data/data.h"
#include "kx/edit/contextmenu.h"
#include "kx/model/model.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "libpxlent/entities/imagebox.h"
#include "libpxlent/entities/propertytable.h"
#include "libpxlent/entities/shapesupport.h"

namespace kx {

namespace {

const char* const kImage = "image";
const char* const kLoadCommand = "DbEmbedImage::load";

// Base64 of the standard alphabet: no foreign characters, at most two '=' and only at the end.
bool isBase64(const std::string& text) {
    size_t padding = 0;
    for (const char c : text) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '+' || c == '/';
        if (c == '=') {
            ++padding;
        } else if (!letter || padding != 0) {
            // Once a '=' has been seen, a further letter ends the check, so "QUI=" passes and
            // "QU=I" fails.
            return false;
        }
    }
    // Text without padding is accepted too, but a single character left over holds only six bits,
    // less than a byte.
    return padding <= 2 && text.size() % 4 != 1;
}

// Gives false for a null or empty image and when writing fails; the PNG is built in memory and
// then encoded.
bool encodePng(const QImage& image, std::string& out) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG") || bytes.isEmpty())
        return false;
    return Base64Encode(bytes.constData(), static_cast<uint32_t>(bytes.size()), out);
}

}  // namespace

DbEmbedImage::DbEmbedImage(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container) {
    // A new image has no frame line until the pen property is written.
    pen_ = QPen(Qt::NoPen);
}

DbEmbedImage::~DbEmbedImage() = default;

DbEmbedImage& DbEmbedImage::operator=(const DbEmbedImage& other) {
    if (this == &other) return *this;
    shape::copyEcsPart(*this, other);
    properties().copy(*this, other);
    regen();
    return *this;
}

const PropertyTable<DbEmbedImage>& DbEmbedImage::properties() {
    using Self = DbEmbedImage;
    using Table = PropertyTable<Self>;
    static const Table table({
        Table::member<&Self::width_>("width", R"(type="real")")
            .writtenBy(&shape::storePositive<&Self::width_, Self>),
        Table::member<&Self::height_>("height", R"(type="real")")
            .writtenBy(&shape::storePositive<&Self::height_, Self>),
        Table::member<&Self::mode_>("mode", R"(type="int")")
            .writtenBy([](Self& owner, const Variable& value) {
                long long mode = 0;
                // Values other than the two known modes are refused and leave mode_ as it was.
                if (!value.get(mode) || (mode != imagebox::kStretch && mode != imagebox::kFit))
                    return false;
                owner.mode_ = mode;
                return true;
            }),
        Table::member<&Self::pen_>("pen", R"(type="pen")"),
        // The image as Base64 text of its PNG form.
        Table::field<&Self::image_>(
            kImage, R"(type="string" access=3)",
            [](const Self& owner, Variable& value, PropertyReadReason) {
                std::string text;
                // Without an image the value stays untouched, yet the read still counts as
                // successful.
                if (encodePng(owner.image_, text)) value.set(text);
                return true;
            },
            [](Self& owner, const Variable& value) {
                std::string text;
                // Checked before decoding, because the decoder's result is not looked at below.
                if (!value.get(text) || !isBase64(text)) return false;
                std::string bytes;
                Base64Decode(text.data(), static_cast<uint32_t>(text.size()), bytes);
                // Bytes that are no PNG give a null image, which replaces the old one; empty text
                // therefore clears the picture.
                owner.image_ = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                                                static_cast<int>(bytes.size()), "PNG");
                return true;
            }),
    });
    return table;
}

const char* DbEmbedImage::definitionText() {
    return properties().definitionText();
}

void DbEmbedImage::importFrom(const QRectF& rect, const QImage& image) {
    setBase(rect.topLeft());
    width_ = rect.width();
    height_ = rect.height();
    // A deep copy, since a QImage can wrap a buffer that the caller owns and may release.
    image_ = image.copy();
}

// ---- properties

RESULT DbEmbedImage::onSet(const std::string& name, const Variable& value,
                           PropertyWriteReason reason) {
    const RESULT result = DbECSEntity::onSet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().set(*this, name, value);
}

RESULT DbEmbedImage::onGet(const std::string& name, Variable& value,
                           PropertyReadReason reason) const {
    const RESULT result = DbECSEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().get(*this, name, value, reason);
}

// ---- painting and geometry

void DbEmbedImage::onDraw(View&, QPainter& painter) {
    if (image_.isNull()) {
        imagebox::drawMissing(painter, width_, height_);
        return;
    }
    // The image goes first, so that the frame's line stays on top of its edge.
    imagebox::drawImage(painter, image_, width_, height_, mode_);
    imagebox::drawFrame(painter, pen_, width_, height_);
}

bool DbEmbedImage::onGetBoundRect(QRectF& rect) const {
    rect = imagebox::rect(width_, height_);
    return true;
}

bool DbEmbedImage::onHintTest(View&, const QPointF& point, double, bool) {
    return imagebox::hit(width_, height_, point);
}

bool DbEmbedImage::onSelectByPolygon(View&, const QPolygonF& polygon) {
    return imagebox::crossed(width_, height_, polygon);
}

void DbEmbedImage::onClipChildren(View&, QPainter& painter) {
    imagebox::clip(painter, width_, height_);
}

bool DbEmbedImage::size(double& width, double& height) {
    width = width_;
    height = height_;
    return true;
}

bool DbEmbedImage::resize(double width, double height) {
    if (!imagebox::resize(width_, height_, width, height)) return false;
    regen();
    return true;
}

// ---- grips

int DbEmbedImage::onGetGripPoints(IGripSet& grip) {
    return imagebox::appendGrips(grip, width_, height_);
}

bool DbEmbedImage::onSetGripPoints(const IGripSet& grip, int index, QPointF& point, GripDragMode) {
    if (!imagebox::dragGrip(grip, index, point, width_, height_)) return false;
    regen();
    return true;
}

// ---- context menu

bool DbEmbedImage::loadFromChosenFile(View& view) {
    // Taken before the dialog opens: the dialog runs its own event loop, during which this entity
    // or the view can be destroyed. Both are tested after it closes, before a member is used.
    const DbObjectReader alive(this);
    const QString file = QFileDialog::getOpenFileName(
        view.widget(), QStringLiteral("选择图片文件"), QStringLiteral("."),
        QStringLiteral("PNG Files(*.png);;JPEG Files(*.jpg)"));
    if (file.isEmpty() || !alive.isValid() || !View::isAlive(&view)) return false;
    const QImage loaded(file);
    // A file that is no picture keeps the image there is.
    if (loaded.isNull()) {
        logWrite(L"entity", L"无法读取图片: " + file.toStdWString(), 3, true);
        return false;
    }
    Model& model = view.model();
    // Begun only after the file has loaded, so a failed load leaves no empty action. The object is
    // registered before image_ changes, so that the old picture can still be recorded.
    model.beginAction("改变图片");
    model.appendModifyObjectAction(this, kImage);
    image_ = loaded;
    model.endAction(true);
    requestModel(RMA_UPDATE);
    return true;
}

bool DbEmbedImage::onContextMenu(View& view, ContextMenuEntries& menu, const QPointF& point,
                                 int gripIndex, std::string& command) {
    Data group("menu");
    // The entry is added before the menu goes to the base class, and its id is what command is
    // compared with below.
    ContextMenu::addAction(group, kLoadCommand, "设置图片...");
    menu.push(group);
    // Taken before the base call and tested after it, as this entity may be gone by then.
    const DbObjectReader alive(this);
    if (DbECSEntity::onContextMenu(view, menu, point, gripIndex, command)) return true;
    if (command != kLoadCommand || !alive.isValid() || !View::isAlive(&view)) return false;
    // The result is ignored: a cancelled or failed load still means that the command was handled.
    loadFromChosenFile(view);
    return true;
}

}  // namespace kx
