#pragma once
// The folder and file nodes: shells that hold a node view (a file also what customises it)
// and answer their texts as empty.

#include "projecttool/editions.h"
#include "projecttool/inodes.h"
#include "projecttool/support/slotshell.h"

namespace kiv::projecttool {

template <class E>
class FolderImpl : public SlotShell<IFolder<E>> {
public:
    ~FolderImpl() override {
        glue_.unplugAll();
        this->runtimeData().release();
    }

    bool setNodeView(IComponent* view) override { return glue_.install(nodeView_.name(), view); }
    bool removeNodeView() override { return nodeView_.unplug(); }

protected:
    SlotGlue& glue() override { return glue_; }

private:
    SlotMember nodeView_{"NodeView", this};
    SlotGlue glue_{{{kNodeViewInterface, &nodeView_}}};
};

template <class E>
class FileImpl : public SlotShell<IFile<E>> {
public:
    ~FileImpl() override {
        glue_.unplugAll();
        this->runtimeData().release();
    }

    bool setFileCustom(IComponent* custom) override {
        return glue_.install(fileCustom_.name(), custom);
    }
    bool setNodeView(IComponent* view) override { return glue_.install(nodeView_.name(), view); }
    bool removeFileCustom() override { return fileCustom_.unplug(); }
    bool removeNodeView() override { return nodeView_.unplug(); }

protected:
    SlotGlue& glue() override { return glue_; }

private:
    SlotMember fileCustom_{"FileCustom", this};
    SlotMember nodeView_{"NodeView", this};
    SlotGlue glue_{{{E::kIFileCustom, &fileCustom_}, {kNodeViewInterface, &nodeView_}}};
};

}  // namespace kiv::projecttool
