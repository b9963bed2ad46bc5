#pragma once
// "kiv.docclient.IPreviewDialog": shows a document of the library with the desktop's own viewer.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::docclient {

class IPreviewDialog : public BasicComponent {
public:
    KIV_INTERFACE(IPreviewDialog, "kiv.docclient.IPreviewDialog")

    // Resolves the resource url inside its alias folder and hands the file to the desktop's
    // document opener; 0 (and "未找到文档%s" shown) for a missing document, 0 for an executable.
    virtual RESULT openDocument(const std::wstring& url) = 0;
};

}  // namespace kiv::docclient
