// The features the navigation bar calls on the modules it shows.

#include "kiv.gui/bundle.h"
#include "kiv.gui/navigation/uinavinterfaces.h"
#include "kiv/kit/builder.h"

namespace kiv::gui {

void declareNavBarInterfaces(kit::BundleBuilder& bundle) {
    bundle.feature(feature::SitemapModule::kType)
        .service("initSitemapModule", "#B #x @ZEkiv.IComponent")
        .service("onShowSitemapModule", "")
        .service("onHideSitemapModule", "")
        .service("onRequestCloseSitemapModule", "")
        .service("onCloseSitemapModule", "");
}

}  // namespace kiv::gui
