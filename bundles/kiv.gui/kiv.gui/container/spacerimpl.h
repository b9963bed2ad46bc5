#pragma once
// SpacerImpl ("kiv.gui.Spacer"): a spacer placed in UI definitions. It has no Qt object; its
// size policy and size hint are accepted and not kept; the form designer shows its symbol.

#include <string>

#include "kiv.gui/container/isplitter.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class SpacerImpl : public ISpacer {
public:
    SpacerImpl(MetaObject* meta, IComponent* parent);
    ~SpacerImpl() override;

    IComponent* getPlug(const std::string& name) override;
    RESULT setProperty(const std::string& name, const data::Record& values,
                       const Order& order) override;
    RESULT getProperty(const std::string& name, data::Record& out, Order& order) override;

    RESULT setSizePolicy(int) override { return RESULT_OK; }
    RESULT sizePolicy(int&) override { return RESULT_OK; }
    RESULT setSizeHint(int, int) override { return RESULT_OK; }
    RESULT sizeHint(int&, int&) override { return RESULT_OK; }
    IComponent* designUiComponent() override { return this; }
    RESULT renderToImage(int width, int height, const data::Record& sample,
                         IComponent*& image) override;
    RESULT createForUiDesign(int width, int height, const data::Record& sample, bool applySample,
                             int reserved, IComponent*& spacer, bool& flag) override;
};

}  // namespace kiv::gui
