#include "kiv.pxlt/library/imageutilimpl.h"

#include <QByteArray>
#include <QString>

#include "kiv.pxlt/library/thumbnails.h"
#include "kiv/base/bytearray.h"
#include "kiv/component/metaobject.h"

namespace kiv::pxlt {

ImageUtilImpl::ImageUtilImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
}

ImageUtilImpl::~ImageUtilImpl() {
    runtimeData().release();
}

RESULT ImageUtilImpl::getThumbnail(const std::wstring& path, ByteArray& out) {
    QByteArray bytes;
    if (!makeThumbnail(QString::fromStdWString(path), bytes) || bytes.isEmpty()) {
        return RESULT_NONE;
    }
    out.create(reinterpret_cast<const unsigned char*>(bytes.constData()),
               static_cast<unsigned>(bytes.size()));
    return RESULT_OK;
}

}  // namespace kiv::pxlt
