#pragma once
// HLayoutImpl ("kiv.gui.HLayout") and VLayoutImpl ("kiv.gui.VLayout"): box layout components
// that differ only in their Qt layout. The Qt layout is made at construction; a widget takes it
// with its setLayout, another layout with addLayout.

#include <cstdint>
#include <string>

#include "kiv.gui/container/ilayout.h"
#include "kiv.gui/container/uiboxlayout.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

// The operations of both kinds; Interface is IHLayout or IVLayout, UiLayout the Qt layout.
template <class Interface, class UiLayout>
class BoxLayoutComponent : public Interface {
public:
    // Registers the component, then makes its Qt layout.
    BoxLayoutComponent(MetaObject* meta, IComponent* parent);
    ~BoxLayoutComponent() override;

    // kiv::IComponent
    uint64_t owner() const override { return reinterpret_cast<uintptr_t>(binder_.layout()); }
    IComponent* getPlug(const std::string& name) override;
    bool isReady() override { return binder_.layout() != nullptr; }
    RESULT setProperty(const std::string& name, const data::Record& values,
                       const Order& order) override;
    RESULT getProperty(const std::string& name, data::Record& out, Order& order) override;

    // kiv::gui::ILayout
    RESULT setSpacing(unsigned int spacing) override;
    RESULT spacing(unsigned int& out) override;
    RESULT setEnabled(bool enabled) override;
    RESULT isEnabled(bool& out) override;
    RESULT setContentsMargins(int left, int top, int right, int bottom) override;
    RESULT contentsMargins(int& left, int& top, int& right, int& bottom) override;
    RESULT setGeometry(int left, int top, int width, int height) override;
    RESULT geometry(int& left, int& top, int& width, int& height) override;
    IComponent* designUiComponent() override { return this; }
    RESULT createLayout() override;
    RESULT createOn(IComponent* widget) override;
    RESULT addWidget(IComponent* widget) override;
    RESULT addSpacing(int size) override;
    RESULT insertSpacing(int index, int size) override;
    RESULT addStretch(int stretch) override;
    RESULT insertStretch(int index, int stretch) override;
    RESULT count(int& out) override;
    RESULT removeWidget(IComponent* widget) override;
    RESULT removeAt(int index) override;
    RESULT renderToImage(int width, int height, const data::Record& sample,
                         IComponent*& image) override;
    RESULT createForUiDesign(int width, int height, const data::Record& sample, bool applySample,
                             int reserved, IComponent*& layout, bool& flag) override;

    // kiv::gui::IBoxLayout
    RESULT addLayout(IComponent* layout, int stretch) override;
    RESULT insertLayout(int index, IComponent* layout, int stretch) override;
    RESULT insertWidget(int index, IComponent* widget) override;

private:
    // 0 without a Qt layout; else the work is done on it and the answer is 3.
    template <class Work>
    RESULT withLayout(Work work);

    LayoutBinder binder_;
};

using HLayoutImpl = BoxLayoutComponent<IHLayout, UiHBoxLayout>;
using VLayoutImpl = BoxLayoutComponent<IVLayout, UiVBoxLayout>;

}  // namespace kiv::gui
