#include "kiv.gui/design/previewwidgetimpl.h"

#include <QFile>
#include <QHBoxLayout>
#include <cwctype>

#include "kiv.gui/design/iuiview.h"
#include "kiv.gui/designer/node.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/procargs.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/variant.h"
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
    dropPreviewer();
    binder().releaseWidget();
}

void PreviewWidgetImpl::dropPreviewer() {
    if (IComponent* shown = previewer_.component()) {
        disconnectSignal(shown, EventId(kPreviewLoadedSignal.id, kPreviewLoadedSignal.key), this,
                         "onLoaded");
    }
    previewer_.release();
    currentExtension_.clear();
}

std::wstring PreviewWidgetImpl::extensionOf(const std::wstring& path) {
    for (std::size_t i = path.size(); i > 1; --i) {
        const wchar_t c = path[i - 1];
        if (c == L'/') break;
        if (c != L'.') continue;
        std::wstring extension = path.substr(i - 1);
        for (wchar_t& letter : extension) letter = static_cast<wchar_t>(std::towlower(letter));
        return extension;
    }
    return std::wstring();
}

RESULT PreviewWidgetImpl::registerPreviewer(const std::wstring& extension,
                                            const std::string& classId) {
    if (extension.empty()) return RESULT_NONE;
    previewers_[extension] = classId;
    return RESULT_OK;
}

RESULT PreviewWidgetImpl::isRegistered(const std::wstring& extension) {
    return previewers_.count(extension) != 0 ? RESULT_OK : RESULT_NONE;
}

RESULT PreviewWidgetImpl::openWithPreviewer(const std::wstring& path) {
    std::wstring document = path;
    opened_.insert(path);
    return callProcedure(previewer_.component(), "openDocument", document);
}

IComponent* PreviewWidgetImpl::widgetComponentOf(IComponent* created) {
    if (common::feature::Module(created).isValid()) {
        IComponent* scene = created->getPlug("scene");
        IUiView* view = IUiView::cast(scene);
        if (view == nullptr) return nullptr;
        view->setMode(IUiView::kRunMode);
        return scene;
    }
    feature::DesignHelper helper(created);
    if (!helper.isValid()) return nullptr;
    int width = 1;
    int height = 1;
    data::Record sample;
    bool byUser = false;
    int mode = IUiView::kRunMode;
    IComponent* widget = nullptr;
    bool inner = false;
    void* args[] = {
        ProcArgs::countSlot(7), &width, &height, &sample, &byUser, &mode, &widget, &inner};
    return helper.kpc("createForUiDesign", args) == RESULT_OK ? widget : nullptr;
}

RESULT PreviewWidgetImpl::open(const std::wstring& path) {
    const std::wstring extension = extensionOf(path);
    const auto entry = previewers_.find(extension);
    if (extension.empty() || entry == previewers_.end()) {
        dropPreviewer();
        return RESULT_NONE;
    }
    if (previewer_.isValid() && currentExtension_ == extension && extension != L".pdf") {
        return openWithPreviewer(path);
    }
    dropPreviewer();
    IComponent* created = nullptr;
    try {
        created = createComponent(entry->second, nullptr);
    } catch (...) {
        created = nullptr;
    }
    if (created == nullptr) return RESULT_NONE;
    IComponent* shown = previewer_.bindTo(created) ? widgetComponentOf(created) : nullptr;
    QWidget* widget = shown != nullptr && IWidget::cast(shown) != nullptr
                          ? ui::widgetOfComponent(shown)
                          : nullptr;
    auto* layout = binder().widget() != nullptr
                       ? qobject_cast<QHBoxLayout*>(binder().widget()->layout())
                       : nullptr;
    if (widget == nullptr || layout == nullptr) {
        previewer_.bindTo(nullptr);
        created->release();
        currentExtension_.clear();
        return RESULT_NONE;
    }
    layout->addWidget(widget);
    currentExtension_ = extension;
    connectSignal(created, EventId(kPreviewLoadedSignal.id, kPreviewLoadedSignal.key), this,
                  "onLoaded", false);
    opened_.insert(path);
    const data::Variant queued(path);
    add_runlater(this, &queued);
    return RESULT_OK;
}

RESULT PreviewWidgetImpl::onRunLater(const std::list<data::Variant>& items) {
    if (!previewer_.isValid()) return RESULT_OK;
    for (const data::Variant& item : items) {
        if (item.type() != type::TYPE_WSTR) continue;
        openWithPreviewer(item.toWString());
        break;
    }
    return RESULT_OK;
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

// A failed load keeps the file and passes the report on; a success deletes only a file this
// widget issued and opened, once.
RESULT PreviewWidgetImpl::onLoaded(const std::wstring& path, bool flag) {
    if (!autoDelete_ || !flag) {
        std::wstring loaded = path;
        sendSignal(this, kPreviewLoadedSignal, loaded, flag);
        return RESULT_OK;
    }
    const bool mine = opened_.count(path) != 0 && issued_.count(path) != 0;
    if (!mine) {
        logWriteRecord(kPreviewLogChannel, L"拒绝删除非本预览生成的文件: " + path, 1);
        return RESULT_NONE;
    }
    opened_.erase(path);
    issued_.erase(path);
    QFile::remove(QString::fromStdWString(path));
    return RESULT_OK;
}

}  // namespace kiv::gui
