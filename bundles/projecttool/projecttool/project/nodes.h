#pragma once
// The folder and file nodes: shells that hold a node view (a file also what customises it)
// and answer their texts as empty.

#include "kiv/component/plugslots.h"
#include "projecttool/editions.h"
#include "projecttool/inodes.h"
#include "projecttool/support/plugtableshell.h"

namespace kiv::projecttool {

template <class E>
class FolderImpl : public PlugTableShell<IFolder<E>> {
public:
    FolderImpl() { this->plugs_.slot(nodeView_, kNodeViewInterface); }
    ~FolderImpl() override {
        this->plugs_.unplugAll();
        this->runtimeData().release();
    }

    bool setNodeView(IComponent* view) override {
        return this->plugs_.install(nodeView_.name(), view);
    }
    bool removeNodeView() override { return nodeView_.unplug(); }

private:
    PlugSlotS<IComponent> nodeView_{"NodeView", this};
};

template <class E>
class FileImpl : public PlugTableShell<IFile<E>> {
public:
    FileImpl() {
        this->plugs_.slot(fileCustom_, E::kIFileCustom).slot(nodeView_, kNodeViewInterface);
    }
    ~FileImpl() override {
        this->plugs_.unplugAll();
        this->runtimeData().release();
    }

    bool setFileCustom(IComponent* custom) override {
        return this->plugs_.install(fileCustom_.name(), custom);
    }
    bool setNodeView(IComponent* view) override {
        return this->plugs_.install(nodeView_.name(), view);
    }
    bool removeFileCustom() override { return fileCustom_.unplug(); }
    bool removeNodeView() override { return nodeView_.unplug(); }

private:
    PlugSlotS<IComponent> fileCustom_{"FileCustom", this};
    PlugSlotS<IComponent> nodeView_{"NodeView", this};
};

}  // namespace kiv::projecttool
