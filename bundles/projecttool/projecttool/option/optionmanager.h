#pragma once
// The option manager, one per process: the option pages the tools register (navigator path ->
// page module URL, and the order they came in) and the options dialog built from the content
// module on each showing.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kiv.gui/dialog/dialogfeatures.h"
#include "kiv.gui/dialog/idialog.h"
#include "kiv/base/codepage.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/feature.h"
#include "kiv/component/procedurecall.h"
#include "kiv/kit/accessors.h"
#include "projecttool/ioptionmanager.h"
#include "projecttool/modulefeature.h"
#include "projecttool/option/optiongeometry.h"
#include "projecttool/platform/screengeometry.h"

namespace kiv::projecttool {

template <class E>
class OptionManagerImpl : public kit::PropertiesByName<IOptionManager<E>> {
public:
    ~OptionManagerImpl() override { this->runtimeData().release(); }

    RESULT setContentModule(const std::wstring& url) override {
        contentModule_ = url;
        return RESULT_OK;
    }
    RESULT getContentModule(std::wstring& url) override {
        url = contentModule_;
        return RESULT_OK;
    }
    RESULT hasOptionPages(bool& any) override {
        any = !order_.empty();
        return RESULT_OK;
    }
    RESULT addOptionPage(const std::wstring& path, const std::wstring& pageModule) override {
        pages_[path] = pageModule;
        order_.push_back(path);
        return RESULT_OK;
    }

    RESULT showOptionDialog(const std::wstring& title, const std::wstring& iconUrl) override {
        gui::Dialog dialog(createComponent(std::string(kDialogClass), nullptr));
        gui::IDialog* window = dialog.get();
        if (window == nullptr) return RESULT_NONE;
        IComponent* content = createComponent(contentModule_, dialog.component());
        if (!gui::feature::DialogFeature(content).isValid()) return RESULT_NONE;
        registerPages(content);
        geometry_ = placeOptionDialog(sceneSize(content), platform::primaryScreenSize(), geometry_);
        if constexpr (E::kTitledOptionDialog) {
            window->setWindowTitle(title);
            std::string icon;
            unicodeToAnsi(iconUrl, icon);
            window->setIconId(icon);
        }
        window->setGeometry(geometry_->x, geometry_->y, geometry_->width, geometry_->height);
        window->installPlugToSlot(kDialogFeatureSlot, content);
        int answer = 0;
        if (window->exec(answer) != RESULT_OK) return RESULT_NONE;
        return answer == kAccepted ? RESULT_OK : RESULT_NONE;
    }
    // The first edition's procedure: the dialog without title and icon.
    RESULT showUntitledOptionDialog() { return showOptionDialog(std::wstring(), std::wstring()); }

    RESULT attachOptionModule(Feature& handle) override {
        IComponent* content = createComponent(contentModule_, nullptr);
        if (content == nullptr) return RESULT_NONE;
        if (!Feature(E::kOptionManagerModule, content).isValid()) {
            content->release();
            return RESULT_NONE;
        }
        registerPages(content);
        handle.____attach(content);
        return RESULT_OK;
    }

    // The geometry the last showing computed.
    const std::optional<DialogGeometry>& dialogGeometry() const { return geometry_; }

private:
    static constexpr const char* kDialogClass = "kiv.gui.Dialog";
    static constexpr const char* kDialogFeatureSlot = "dialogFeature";
    static constexpr int kAccepted = 1;  // QDialog::Accepted

    // Every registration in its order, a path added twice registered twice.
    void registerPages(IComponent* content) {
        Feature options(E::kOptionManagerModule, content);
        for (const std::wstring& path : order_) {
            if (!options.isValid()) return;
            std::wstring page = pages_[path];
            std::wstring registered = path;
            callProcedure(options.component(), "registerOptionPage", registered, page);
        }
    }

    static std::optional<DialogSize> sceneSize(IComponent* content) {
        ModuleFeature module(content);
        if (!module.isValid()) return std::nullopt;
        gui::IWidget* scene = gui::IWidget::cast(module.component()->getPlug("scene"));
        int x = 0;
        int y = 0;
        DialogSize size;
        if (scene == nullptr || scene->geometry(x, y, size.width, size.height) != RESULT_OK) {
            return std::nullopt;
        }
        return size;
    }

    std::map<std::wstring, std::wstring> pages_;
    std::vector<std::wstring> order_;
    std::optional<DialogGeometry> geometry_;
    std::wstring contentModule_ = E::kContentModule;
};

}  // namespace kiv::projecttool
