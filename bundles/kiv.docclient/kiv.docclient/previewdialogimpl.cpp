/*
 * Resolves a resource url to a local file, hands it to an opener and tells the user when the file
 * is missing or nothing opens it. The opener and the message box sit in one static shared by all
 * dialogs, where an empty function means the desktop's own.
 */
#include "kiv.docclient/previewdialogimpl.h"

#include <QFileInfo>
#include <QUrl>

#include "kiv.gui/platform/desktopopener.h"
#include "kiv/bundle/guiabout.h"
#include "kiv/resources/resourcepath.h"

namespace kiv::docclient {

namespace {

struct Desktop {
    PreviewDialogImpl::Opener opener;
    PreviewDialogImpl::Messenger messenger;
};

Desktop& desktop() {
    static Desktop installed;
    return installed;
}

void showMessage(const std::wstring& caption, const std::wstring& text) {
    if (desktop().messenger) {
        desktop().messenger(caption, text);
        return;
    }
    showGuiAbout(nullptr, caption, text);
}

}  // namespace

void PreviewDialogImpl::setDesktop(Opener opener, Messenger messenger) {
    // Replaces both at once, so passing two nulls brings the defaults back.
    desktop() = {std::move(opener), std::move(messenger)};
}

PreviewDialogImpl::PreviewDialogImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
}

PreviewDialogImpl::~PreviewDialogImpl() {
    runtimeData().release();
}

RESULT PreviewDialogImpl::openDocument(const std::wstring& url) {
    std::wstring path;
    // The alias table never resolves a rest that climbs out of its folder.
    const QFileInfo file(getResourceUrl(url, path, true) ? QString::fromStdWString(path)
                                                         : QString());
    // A url that does not resolve leaves an empty QFileInfo, whose isFile() is false, so it gets
    // the same message as a missing file or a folder.
    if (path.empty() || !file.isFile()) {
        showMessage(L"错误", L"未找到文档" + url);
        return RESULT_NONE;
    }
    // Refused without a message, unlike a missing document.
    if (file.isExecutable()) return RESULT_NONE;
    const QUrl local = QUrl::fromLocalFile(file.absoluteFilePath());
    const bool opened =
        desktop().opener ? desktop().opener(local) : gui::platform::openWithDesktopQuietly(local);
    // Without a viewer on the desktop the user is told where the document is.
    if (!opened) showMessage(L"信息", L"未能打开文档：" + file.absoluteFilePath().toStdWString());
    return opened ? RESULT_OK : RESULT_NONE;
}

}  // namespace kiv::docclient
