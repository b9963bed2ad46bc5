#pragma once
// IconImpl ("kiv.gui.Icon", interface kiv::gui::IIcon): one QIcon and the resource id (icon URL)
// it was loaded from; its address is the component's owner.

#include <QIcon>
#include <string>

#include "kiv.gui/graphic/iicon.h"
#include "kiv/base/bytearray.h"
#include "kiv/kit/accessors.h"

namespace kiv::gui {

class IconImpl : public kit::PropertiesByName<IIcon> {
public:
    uint64_t owner() const override { return reinterpret_cast<uintptr_t>(&icon_); }

    RESULT setResourceID(const std::wstring& id) override;
    RESULT resourceID(std::wstring& out) override;
    RESULT setUrl(const std::wstring& url) override;
    RESULT url(std::wstring& out) override;
    RESULT setFromIcon(IComponent* icon) override;
    RESULT loadFile(const std::wstring& path) override;
    RESULT setQIcon(const QIcon* icon) override;
    RESULT loadFromData(const ByteArray& bytes, bool& isNull) override;
    RESULT actualSize(int width, int height, int mode, int state, int& outWidth,
                      int& outHeight) override;
    RESULT addFile(const std::wstring& url, int width, int height, int mode, int state) override;
    RESULT isNull(bool& out) override;

    // Without effect.
    RESULT reserved224() override { return RESULT_OK; }
    RESULT reserved231(unsigned long long, int, int) override { return RESULT_NONE; }

private:
    QIcon icon_;
    std::wstring url_;
};

}  // namespace kiv::gui
