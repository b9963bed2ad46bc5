#include "kiv.grid/tree/recordtreeviewimpl.h"

#include "kiv.grid/gridids.h"
#include "kiv.grid/igrid.h"
#include "kiv.grid/igridview.h"
#include "kiv.grid/itreenodeview.h"
#include "kiv.grid/tree/nodenames.h"
#include "kiv.grid/tree/treenodeviewimpl.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"
#include "kiv/tasks/runlater.h"

namespace kiv::grid {

namespace {

constexpr const char* kSelectRequest = "select";

// The paths of the open nodes of a saved expansion whose parents are open too, parents first.
void collectOpenPaths(const data::Record& saved, const std::string& prefix,
                      std::vector<std::string>& out) {
    for (unsigned int i = 0; i < saved.count(); ++i) {
        const data::Record& node = saved.const_at(i);
        bool open = false;
        if (!node.getValueByName("expend", open) || !open) continue;
        const std::string path = prefix.empty() ? node.keyword() : prefix + "." + node.keyword();
        out.push_back(path);
        collectOpenPaths(node, path, out);
    }
}

}  // namespace

RecordTreeViewImpl::RecordTreeViewImpl(MetaObject* meta, IComponent* parent)
    : handler_(kHandlerSlot, this) {
    plugs_
        .slot(
            focusGroup_, gui::IFocusGroup::kInterfaceId,
            [this](IComponent* group) {
                if (gui::IFocusWidget* view = target()) view->setFocusGroup(group);
            },
            [this](IComponent*) {
                if (gui::IFocusWidget* view = target()) view->clearFocusGroup();
            })
        .emptiedByName()
        .featureSlot(
            handler_, [this](IComponent*) { shareHandlerFeature(handler_.feature()); },
            [this](IComponent*) { shareHandlerFeature(feature::TreeViewEventHandler()); });
    this->runtimeData().create(meta, this, parent, true);
    IComponent* view = createComponent(kTreeNodeViewClass, nullptr);
    treeNodeView_.assign(view);
    ITreeNodeView* nodes = ITreeNodeView::cast(view);
    if (nodes == nullptr) return;
    nodes->createWidget(nullptr);
    if (IGrid* grid = IGrid::cast(nodes->grid())) grid->setSupportResize(true);
}

RecordTreeViewImpl::~RecordTreeViewImpl() {
    clearNodes();
    IComponent* view = treeNodeView_.get();
    treeNodeView_.reset();
    plugs_.unplugAll();
    if (view != nullptr) view->release();
    this->runtimeData().release();
}

ITreeNodeView* RecordTreeViewImpl::nodeView() {
    return ITreeNodeView::cast(treeNodeView_.get());
}

gui::IFocusWidget* RecordTreeViewImpl::target() {
    ITreeNodeView* nodes = nodeView();
    return nodes != nullptr ? gui::IFocusWidget::cast(nodes->gridView()) : nullptr;
}

// ---- component model

uint64_t RecordTreeViewImpl::owner() const {
    auto* self = const_cast<RecordTreeViewImpl*>(this);
    gui::IFocusWidget* view = self->target();
    return view != nullptr ? view->owner() : 0;
}

bool RecordTreeViewImpl::isReady() {
    IComponent* view = treeNodeView_.get();
    return view != nullptr && view->isReady();
}

IComponent* RecordTreeViewImpl::designUiComponent() {
    return target();
}

IComponent* RecordTreeViewImpl::getPlug(const std::string& name) {
    if (name == "designUiComponent") return designUiComponent();
    if (name == "treeNodeView") return treeNodeView();
    return nullptr;
}

bool RecordTreeViewImpl::getPlugs(const std::string& name, std::vector<IComponent*>& out) {
    return plugs_.getPlugs(name, out);
}

// A focus group of another kind, or none, empties its slot.
bool RecordTreeViewImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    if (name == focusGroup_.name()) return plugs_.put(name, plug);
    return plugs_.install(name, plug);
}

void RecordTreeViewImpl::uninstallPlugFromSlot(const std::string& name, IComponent* plug) {
    plugs_.uninstall(name, plug);
}

void RecordTreeViewImpl::onInstallPlug(const std::string& name, IComponent* plug) {
    plugs_.routeInstall(name, plug);
}

void RecordTreeViewImpl::onUninstallPlug(const std::string& name, IComponent* plug) {
    plugs_.routeUninstall(name, plug);
}

// Every node handler gets the handler's feature, an empty one once it goes.
void RecordTreeViewImpl::shareHandlerFeature(const feature::TreeViewEventHandler& shared) {
    for (ComponentWeakHandle& held : nodeHandlers_)
        if (auto* handler = IRecordTreeViewNodeHandler::cast(held.get()))
            handler->setEventFeature(shared);
}

// ---- the tree

// A node open in the old tree is open in the new one when the new tree has it.
RESULT RecordTreeViewImpl::setTreeRecord(const data::Record& tree) {
    auto* nodes = dynamic_cast<TreeNodeViewImpl*>(treeNodeView_.get());
    std::vector<std::string> open;
    if (nodes != nullptr) {
        data::Record saved("expansion");
        if (nodes->saveExpansion(saved) == RESULT_OK) collectOpenPaths(saved, std::string(), open);
    }
    tree_.copyFrom(tree);
    clearNodes();
    if (nodes == nullptr) return RESULT_NONE;
    // The grid loads the new rows once, as it lays out.
    nodes->setQuiet(true);
    const RESULT added = addTopLevelNodes(*nodes);
    nodes->setQuiet(false);
    for (const std::string& path : open) {
        if (nodeRecord(path).isValid()) nodes->expandPath(path);
    }
    return added;
}

RESULT RecordTreeViewImpl::addTopLevelNodes(TreeNodeViewImpl& nodes) {
    for (unsigned int i = 0; i < tree_.count(); ++i) {
        const data::Record& top = tree_.at(i);
        IComponent* made = createComponent(kRecordTreeViewNodeHandlerClass, nullptr);
        if (made == nullptr) return RESULT_NONE;
        auto* handler = IRecordTreeViewNodeHandler::cast(made);
        if (handler == nullptr) {
            made->release();
            return RESULT_NONE;
        }
        nodeHandlers_.emplace_back(made);
        data::RecordRef whole;
        whole = tree_;
        handler->setTreeRecord(whole);
        handler->setEventFeature(handler_.feature());
        data::Record& added = nodes.addChildNode(nodes.nodeRoot(), top.keyword(), handler);
        if (added.isValid()) nodes.addChildNodes(added, top, handler);
    }
    return RESULT_OK;
}

RESULT RecordTreeViewImpl::treeRecord(data::RecordRef& tree) {
    tree = tree_;
    return RESULT_OK;
}

RESULT RecordTreeViewImpl::clearNodes() {
    if (ITreeNodeView* nodes = nodeView()) nodes->clear();
    std::vector<ComponentWeakHandle> handlers;
    handlers.swap(nodeHandlers_);
    for (ComponentWeakHandle& held : handlers)
        if (IComponent* handler = held.get()) handler->release();
    return RESULT_OK;
}

const data::Record& RecordTreeViewImpl::nodeRecord(const std::string& path) const {
    return path.empty() ? data::Record::nil() : nodeAtPath(tree_, path);
}

// ---- selection, refresh

RESULT RecordTreeViewImpl::selectPath(const std::string& path, bool exclusive) {
    data::Record request(kSelectRequest);
    request.setValueByName("path", path).setValueByName("clear", exclusive);
    RunLaterManager::instance().add(this, data::Variant(request));
    return RESULT_OK;
}

RESULT RecordTreeViewImpl::onRunLater(const std::list<data::Variant>& items) {
    ITreeNodeView* nodes = nodeView();
    if (nodes == nullptr) return RESULT_OK;
    std::string path;
    bool exclusive = true;
    for (const data::Variant& item : items) {
        const data::Record* request = item.toRecord();
        if (request == nullptr || request->keyword() != kSelectRequest) continue;
        request->getValueByName("path", path);
        request->getValueByName("clear", exclusive);
    }
    if (!path.empty() && nodeRecord(path).isValid()) nodes->selectNode(path, exclusive);
    return RESULT_OK;
}

RESULT RecordTreeViewImpl::refresh(const std::string& path) {
    return path.empty() ? refreshAll() : RESULT_OK;
}

RESULT RecordTreeViewImpl::refreshAll() {
    ITreeNodeView* nodes = nodeView();
    IGrid* grid = nodes != nullptr ? IGrid::cast(nodes->grid()) : nullptr;
    return grid != nullptr ? grid->resetRenders(0, "", true, true) : RESULT_NONE;
}

RESULT RecordTreeViewImpl::showNode(const std::string& path) {
    if (ITreeNodeView* nodes = nodeView()) nodes->scrollToNode(path);
    return RESULT_OK;
}

// ---- previews

void RecordTreeViewImpl::fillSampleTree(data::Record& sample) {
    data::Record& first = sample.push("中文1");
    first.setValueByName("_title", std::wstring(L"节点1"))
        .setValueByName("_icon", std::string("kiv.desktop.icon.localresource"));
    first.push("sn1")
        .setValueByName("_title", std::wstring(L"子节点1"))
        .setValueByName("_icon", std::string());
    first.push("sn2")
        .setValueByName("_title", std::wstring(L"子节点2"))
        .setValueByName("_icon", std::string());
    sample.push("n2")
        .setValueByName("_title", std::wstring(L"节点2"))
        .setValueByName("_icon", std::string("kiv.desktop.icon.localresource"));
}

// The sample is drawn by a view of its own: the tree record set here stays.
RESULT RecordTreeViewImpl::renderToImage(int width, int height, const data::Record& sample,
                                         IComponent*& image) {
    IComponent* preview = createComponent(kRecordTreeViewClass, nullptr);
    auto* view = IRecordTreeView::cast(preview);
    RESULT drawn = RESULT_NONE;
    if (view != nullptr) {
        data::Record tree("tree");
        fillSampleTree(tree);
        view->setTreeRecord(tree);
        if (gui::IFocusWidget* grid = gui::IFocusWidget::cast(view->designUiComponent()))
            drawn = grid->renderToImage(width, height, sample, image);
    }
    if (preview != nullptr) preview->release();
    return drawn;
}

RESULT RecordTreeViewImpl::createForUiDesign(int width, int height, const data::Record& sample,
                                             bool applySample, int reserved, IComponent*& widget,
                                             bool& flag) {
    if (target() == nullptr) return RESULT_NONE;
    if (reserved == 1) {
        data::Record tree("tree");
        fillSampleTree(tree);
        setTreeRecord(tree);
    }
    return forward(&gui::IWidget::createForUiDesign, width, height, sample, applySample, reserved,
                   widget, flag);
}

}  // namespace kiv::grid
