#include "kx/value/theme.h"

namespace kx {

const ThemeItem& ThemeItem::none() {
    static const ThemeItem item(std::string(), QColor(), nullptr);
    return item;
}

const ThemeItem& Theme::at(const std::string& name) const {
    auto it = items_.find(name);
    return it == items_.end() ? ThemeItem::none() : *it->second;
}

void Theme::copyFrom(const Theme& source) {
    if (&source == this) return;
    items_.clear();
    for (const auto& entry : source.items_) append(entry.first, entry.second->color());
}

void Theme::append(const std::string& name, const QColor& color) {
    items_[name].reset(new ThemeItem(name, color, this));
}

Theme& currentTheme() {
    static Theme theme;
    return theme;
}

}  // namespace kx
