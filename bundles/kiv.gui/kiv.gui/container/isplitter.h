#pragma once
// kiv::gui::ISplitter ("kiv.gui.ISplitter"): panes side by side or one above the other, with
// remembered sizes that may wait for their panes; kiv::gui::ISpacer ("kiv.gui.ISpacer"): a layout
// spacer of UI definitions, without a Qt object.

#include <string>
#include <vector>

#include "kiv.gui/container/iframes.h"
#include "kiv.gui/container/ipagecontainer.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/data/record.h"

namespace kiv {
class ByteArray;
}

namespace kiv::gui {

class ISplitter : public IFrame, public IPageContainer {
public:
    KIV_INTERFACE(ISplitter, "kiv.gui.ISplitter")

    virtual RESULT setChildrenCollapsible(bool collapsible) = 0;
    virtual RESULT isChildrenCollapsible(bool& out) = 0;
    virtual RESULT setHandleWidth(int width) = 0;
    virtual RESULT handleWidth(int& out) = 0;
    virtual RESULT setOpaqueResize(bool opaque) = 0;
    virtual RESULT isOpaqueResize(bool& out) = 0;
    // "Horizontal" or "Vertical", in any letter case.
    virtual RESULT setOrientation(const std::string& name) = 0;
    virtual RESULT setOrientationType(int type) = 0;
    virtual RESULT orientationType(int& out) = 0;
    virtual RESULT setSizes(const std::vector<int>& sizes) = 0;
    virtual RESULT sizes(std::vector<int>& out) = 0;
    virtual RESULT setSizesString(const std::string& text) = 0;
    virtual RESULT sizesString(std::string& out) = 0;
    virtual RESULT setSupportSaveStatus(bool support) = 0;
    virtual RESULT isSupportSaveStatus(bool& out) = 0;
    virtual RESULT widget(int index, IComponent*& pane) = 0;
    virtual RESULT refresh() = 0;
    virtual RESULT count(int& out) = 0;
    virtual RESULT addWidget(IComponent* pane) = 0;
    virtual RESULT insertWidget(int index, IComponent* pane) = 0;
    virtual RESULT indexOf(IComponent* pane, int& index) = 0;
    virtual RESULT setStretchFactor(int index, int stretch) = 0;
    virtual RESULT setCollapsible(int index, bool collapsible) = 0;
    virtual RESULT saveState(ByteArray& out) = 0;
    virtual RESULT restoreState(const ByteArray& state) = 0;
    // The sizes text under "sizes".
    virtual RESULT restoreStatus(const data::Record& state) = 0;
    virtual RESULT saveStatus(data::Record& state) = 0;

    // Without effect; named by their table position (each class gives the answer).
    virtual RESULT reserved638(unsigned long long, data::Record&, unsigned long long) = 0;
};

class ISpacer : public BasicComponent {
public:
    KIV_INTERFACE(ISpacer, "kiv.gui.ISpacer")

    // Accepted and ignored.
    virtual RESULT setSizePolicy(int policy) = 0;
    virtual RESULT sizePolicy(int& out) = 0;
    virtual RESULT setSizeHint(int width, int height) = 0;
    virtual RESULT sizeHint(int& width, int& height) = 0;
    virtual IComponent* designUiComponent() = 0;
    virtual RESULT renderToImage(int width, int height, const data::Record& sample,
                                 IComponent*& image) = 0;
    virtual RESULT createForUiDesign(int width, int height, const data::Record& sample,
                                     bool applySample, int reserved, IComponent*& spacer,
                                     bool& flag) = 0;
};

}  // namespace kiv::gui
