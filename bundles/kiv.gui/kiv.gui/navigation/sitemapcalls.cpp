#include "kiv.gui/navigation/sitemapcalls.h"

#include "kiv.gui/app/logline.h"
#include "kiv.gui/design/iuiview.h"
#include "kiv.gui/widget/nativewidget.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/support/format.h"

namespace kiv::gui::sitemap {

namespace {

constexpr const char* kSitemapCallsSource = "bundles/kiv.gui/kiv.gui/UiSiteMapMainWindow";

}  // namespace

IComponent* sceneOf(IComponent* module) {
    return module != nullptr ? module->getPlug("scene") : nullptr;
}

QWidget* viewOf(IComponent* module) {
    IComponent* scene = sceneOf(module);
    if (IUiView::cast(scene) == nullptr) return nullptr;
    return nativeWidget(scene);
}

void log(const wchar_t* channel, int line, const std::wstring& text) {
    writeLogLine(channel, kSitemapCallsSource, line, text, 3);
}

int scopeOf(const std::string& cached) {
    if (cached == "sitemap") return 1;
    if (cached == "global") return 2;
    return 0;
}

bool exactId(const data::Record& item, std::string& out) {
    const data::Variant& value = item.getValueByName("id");
    if (value.type() != type::TYPE_STR) return false;
    return item.getValueByName("id", out);
}

}  // namespace kiv::gui::sitemap
