#include "kiv.gui/graphic/iconimpl.h"

#include <QFileInfo>
#include <QPixmap>

#include "kiv.gui/bundle.h"
#include "kiv.gui/platform/text.h"
#include "kiv/kit/builder.h"
#include "kiv/resources/resourcepath.h"

namespace kiv::gui {

RESULT IconImpl::setResourceID(const std::wstring& id) {
    url_ = id;
    std::wstring path;
    if (!getResourceUrl(id, path, true)) return RESULT_NONE;
    return loadFile(path);
}

RESULT IconImpl::resourceID(std::wstring& out) {
    out = url_;
    return RESULT_OK;
}

RESULT IconImpl::setUrl(const std::wstring& url) {
    return setResourceID(url);
}

RESULT IconImpl::url(std::wstring& out) {
    return resourceID(out);
}

RESULT IconImpl::setFromIcon(IComponent* icon) {
    auto* other = dynamic_cast<IconImpl*>(icon);
    if (other == nullptr) return RESULT_NONE;
    icon_ = other->icon_;
    return RESULT_OK;
}

RESULT IconImpl::loadFile(const std::wstring& path) {
    const QString file = platform::fromWide(path);
    if (!QFileInfo(file).isFile()) return RESULT_NONE;
    // QIcon(file) is lazy: a file that is no picture gives an icon with no sizes.
    const QPixmap picture(file);
    if (picture.isNull()) return RESULT_NONE;
    QIcon loaded(file);
    if (loaded.isNull()) return RESULT_NONE;
    icon_ = loaded;
    return RESULT_OK;
}

RESULT IconImpl::setQIcon(const QIcon* icon) {
    if (icon == nullptr) return RESULT_NONE;
    icon_ = *icon;
    return RESULT_OK;
}

RESULT IconImpl::loadFromData(const ByteArray& bytes, bool& isNull) {
    if (!bytes.isValid() || bytes.size() == 0) return RESULT_OK;
    QPixmap picture;
    picture.loadFromData(bytes.getBuffer(), bytes.size());
    icon_.addPixmap(picture, QIcon::Normal, QIcon::Off);
    isNull = icon_.isNull();
    return RESULT_OK;
}

RESULT IconImpl::actualSize(int width, int height, int mode, int state, int& outWidth,
                            int& outHeight) {
    if (icon_.isNull()) return RESULT_NONE;
    const QSize size = icon_.actualSize(QSize(width, height), static_cast<QIcon::Mode>(mode),
                                        static_cast<QIcon::State>(state));
    outWidth = size.width();
    outHeight = size.height();
    return RESULT_OK;
}

RESULT IconImpl::addFile(const std::wstring& url, int width, int height, int mode, int state) {
    std::wstring path;
    if (!getResourceUrl(url, path, true)) path = url;
    icon_.addFile(platform::fromWide(path), QSize(width, height), static_cast<QIcon::Mode>(mode),
                  static_cast<QIcon::State>(state));
    return RESULT_OK;
}

RESULT IconImpl::isNull(bool& out) {
    out = icon_.isNull();
    return RESULT_OK;
}

void declareIconInterfaces(kit::BundleBuilder& bundle) {
    using I = IIcon;
    bundle.interface<IIcon>(I::kInterfaceId)
        .property<&I::resourceID, &I::setResourceID>("ResourceID", ")C", "#C", {"_resourceID"})
        .procedure<&I::setUrl>("setUrl", "#C")
        .procedure<&I::url>("url", ")C")
        .procedure<&I::setFromIcon>("setFromIcon", "@ZEkiv.gui.IIcon")
        .procedure<&I::loadFile>("loadFile", "#C")
        .procedure<&I::loadFromData>("loadFromData", "#A )7")
        .procedure<&I::actualSize>("actualSize", "!l !l !l !l )l )l")
        .procedure<&I::addFile>("addFile", "#C !l !l !l !l")
        .procedure<&I::isNull>("isNull", ")7")
        .procedure<&I::reserved224>("reserved224")
        .procedure<&I::reserved231>("reserved231");
}

void declareIconClass(kit::BundleBuilder& bundle) {
    bundle.component<IconImpl>("kiv.gui.Icon").implements<IIcon>();
}

}  // namespace kiv::gui
