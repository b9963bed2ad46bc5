#include "kiv.gui/design/previewwidgetimpl.h"

#include <QFile>
#include <QHBoxLayout>

#include "kiv.gui/signals.h"
#include "kiv/log/log.h"

namespace kiv::gui {

namespace {

constexpr const wchar_t* kPreviewLogChannel = L"PreviewWidget";
constexpr std::size_t kMaxSuffix = 32;

// A dot and letters, digits, '_' or '-' only: nothing that could leave the folder.
bool isPlainSuffix(const std::wstring& suffix) {
    if (suffix.size() > kMaxSuffix) return false;
    for (wchar_t c : suffix) {
        const bool plain = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') ||
                           (c >= L'0' && c <= L'9') || c == L'_' || c == L'-' || c == L'.';
        if (!plain) return false;
    }
    return true;
}

}  // namespace

PreviewWidgetImpl::PreviewWidgetImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

PreviewWidgetImpl::~PreviewWidgetImpl() {
    binder().releaseWidget();
}

RESULT PreviewWidgetImpl::createWidget(IComponent* parent) {
    const bool isNew = binder().widget() == nullptr;
    const RESULT made = FocusWidgetComponent::createWidget(parent);
    if (isNew && binder().widget() != nullptr) new QHBoxLayout(binder().widget());
    return made;
}

RESULT PreviewWidgetImpl::setAutoDelect(bool autoDelete) {
    autoDelete_ = autoDelete;
    return RESULT_OK;
}

RESULT PreviewWidgetImpl::isAutoDelect(bool& out) {
    out = autoDelete_;
    return RESULT_OK;
}

RESULT PreviewWidgetImpl::issueTemporaryFile(const std::wstring& suffix, std::wstring& path) {
    if (!isPlainSuffix(suffix)) return RESULT_NONE;
    if (folder_ == nullptr) folder_ = std::make_unique<QTemporaryDir>();
    if (!folder_->isValid()) return RESULT_NONE;
    const QString name =
        QStringLiteral("preview-%1").arg(++issuedCount_) + QString::fromStdWString(suffix);
    path = folder_->filePath(name).toStdWString();
    issued_.insert(path);
    return RESULT_OK;
}

RESULT PreviewWidgetImpl::onLoaded(const std::wstring& path, bool flag) {
    if (!autoDelete_) {
        std::wstring loaded = path;
        sendSignal(this, kPreviewLoadedSignal, loaded, flag);
        return RESULT_OK;
    }
    if (issued_.erase(path) == 0) {
        logWriteRecord(kPreviewLogChannel, L"拒绝删除非本预览生成的文件: " + path, 1);
        return RESULT_NONE;
    }
    QFile::remove(QString::fromStdWString(path));
    return RESULT_OK;
}

}  // namespace kiv::gui
