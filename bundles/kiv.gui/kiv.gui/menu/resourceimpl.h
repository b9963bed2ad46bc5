/*
 * Declares a resource store that finds menu and tool-bar defines by name, holds at most one status
 * bar define, and shares files through a cache component. Lookups and create methods hand out
 * plain pointers, which stay owned here and must not be used after the matching remove or clear.
 * Dead tool-bar entries are weeded out lazily when the list is next used.
 */
#pragma once
// ResourceImpl ("kiv.gui.Resource"): the defines of one UI definition, each a child component
// released with it, and named icons and images holding one use each of the file resource cache.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kiv.gui/menu/iresource.h"
#include "kiv/component/component.h"
#include "kiv/component/componentcontainer.h"

namespace kiv::gui {

class ResourceImpl : public IResource {
public:
    ~ResourceImpl() override;

    RESULT icon(const std::string& name, IComponent*& out) override;
    RESULT image(const std::string& name, IComponent*& out) override;
    RESULT menuDefine(const std::string& name, IComponent*& out) override;
    RESULT createMenuDefine(const std::string& name, IComponent*& out) override;
    RESULT removeMenuDefine(const std::string& name) override;
    RESULT mergeMenuDefine(IComponent* define) override;
    RESULT toolBarDefine(const std::string& name, IComponent*& out) override;
    RESULT createToolBarDefine(const std::string& name, IComponent*& out) override;
    RESULT removeToolBarDefine(const std::string& name) override;
    RESULT mergeToolBarDefine(IComponent* define) override;
    RESULT createStatusBarDefine(IComponent*& out) override;
    RESULT statusBarDefine(IComponent*& out) override;
    RESULT menuDefines(std::vector<IComponent*>& out) override;
    RESULT toolBarDefines(std::vector<IComponent*>& out) override;
    RESULT mergeMenuDefinesInto(IComponent* other) override;
    RESULT mergeToolBarDefinesInto(IComponent* other) override;
    RESULT mergeStatusBarDefineInto(IComponent* other) override;
    RESULT clearMenuDefines() override;
    RESULT clearToolBarDefines() override;
    RESULT clearStatusBarDefine() override;
    RESULT clearIcons() override;
    RESULT clearImages() override;
    RESULT clearAll() override;

private:
    struct Named {
        // Kept because the cache is addressed by path, also when the use is given back.
        std::wstring path;
        IComponent* component = nullptr;  // held by the cache while this entry holds a use
    };
    using NamedMap = std::map<std::string, Named>;
    using ToolBarEntry = std::pair<std::string, std::unique_ptr<Component>>;

    IComponent* cache();
    // icons must match the map passed, true with icons_ and false with images_; otherwise uses
    // would be registered and released on the wrong side of the cache.
    RESULT named(NamedMap& map, const std::string& name, bool icons, IComponent*& out);
    RESULT clearNamed(NamedMap& map, bool icons);
    void dropDeadToolBars();

    ComponentMap menus_;
    // A vector, so tool bars are listed in the order they were created.
    std::vector<ToolBarEntry> toolBars_;
    Component statusBar_;
    NamedMap icons_;
    NamedMap images_;
    // Stays empty until the first icon or image is asked for.
    Component cache_;
};

}  // namespace kiv::gui
