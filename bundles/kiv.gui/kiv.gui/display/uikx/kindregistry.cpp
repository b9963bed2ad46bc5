/*
 * Maps the keyword of a scene record to a function that creates the matching part.
 * Part::loadChildren looks keywords up here and passes over those it does not find.
 */
#include "kiv.gui/display/uikx/kindregistry.h"

#include "kiv.gui/display/uikx/antline.h"
#include "kiv.gui/display/uikx/imageparts.h"
#include "kiv.gui/display/uikx/shapeparts.h"
#include "kiv.gui/display/uikx/stateparts.h"
#include "kiv.gui/display/uikx/structureparts.h"

namespace kiv::gui::UiKx {

namespace {

// Gives all kinds one function type, so Kind needs a (parent, id) constructor. The new part knows
// its parent but is not yet among its children; the caller owns it.
template <class Kind>
Part* create(Part* parent, const std::string& id) {
    return new Kind(parent, id);
}

}  // namespace

const std::map<std::string, PartCreator>& kindRegistry() {
    // Built on the first call. A kind without an entry here is skipped on loading, with no log
    // entry.
    static const std::map<std::string, PartCreator> registry = {
        {"group", &create<Group>},
        {"line", &create<Line>},
        {"polyline", &create<Polyline>},
        {"antline", &create<Antline>},
        {"circle_cr", &create<CircleCR>},
        {"ellipse_cr", &create<EllipseCR>},
        {"arc", &create<Arc>},
        {"box", &create<Box>},
        {"image", &create<Image>},
        {"imagearray", &create<ImageArray>},
        {"text", &create<Text>},
        {"pen", &create<Pen>},
        {"brush", &create<Brush>},
        {"font", &create<Font>},
        {"insert", &create<Insert>},
        {"blockcopy", &create<BlockCopy>},
    };
    return registry;
}

}  // namespace kiv::gui::UiKx
