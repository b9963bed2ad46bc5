#pragma once
// "kiv.gui.IIcon": one icon; its address is the icon component's owner.

#include <string>

#include "kiv/base/bytearray.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

class QIcon;

namespace kiv::gui {

class IIcon : public BasicComponent {
public:
    KIV_INTERFACE(IIcon, "kiv.gui.IIcon")

    // Stores the id, then loads the file it resolves to: 0 when it does not resolve or the
    // file gives no icon (the id stays stored, the icon unchanged).
    virtual RESULT setResourceID(const std::wstring& id) = 0;
    virtual RESULT resourceID(std::wstring& out) = 0;
    virtual RESULT setUrl(const std::wstring& url) = 0;
    virtual RESULT url(std::wstring& out) = 0;
    // 0 without an icon component.
    virtual RESULT setFromIcon(IComponent* icon) = 0;
    // 0 for a missing file or one Qt makes no icon of; the icon is kept.
    virtual RESULT loadFile(const std::wstring& path) = 0;
    // The icon is valid only during the call; 0 for null. In process only: no procedure, as a
    // caller's number is no icon.
    virtual RESULT setQIcon(const QIcon* icon) = 0;
    // Adds the picture in the bytes (format from the data); isNull tells whether the icon is
    // still null. Nothing for an empty array.
    virtual RESULT loadFromData(const ByteArray& bytes, bool& isNull) = 0;
    // 0 for a null icon.
    virtual RESULT actualSize(int width, int height, int mode, int state, int& outWidth,
                              int& outHeight) = 0;
    // A URL that does not resolve is taken as a file name.
    virtual RESULT addFile(const std::wstring& url, int width, int height, int mode, int state) = 0;
    virtual RESULT isNull(bool& out) = 0;

    // Without effect; named by their table position (each class gives the answer).
    virtual RESULT reserved224() = 0;
    virtual RESULT reserved231(unsigned long long, int, int) = 0;
};

}  // namespace kiv::gui
