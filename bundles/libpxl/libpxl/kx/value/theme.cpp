/*
 * Keeps colour items by name and hands out one process-wide theme. The theme's map owns one hold
 * on each item and clears the item's back pointer before releasing it, so an item held elsewhere
 * survives but is no longer valid. A failed lookup yields the shared none item, never null.
 */
#include "kx/value/theme.h"

namespace kx {

void ThemeItem::setColor(const QColor& color) {
    if (this == &none()) return;
    color_ = color;
}

void ThemeItem::dec() {
    if (holds_ < 2)
        delete this;
    else
        --holds_;
}

const ThemeItem& ThemeItem::none() {
    static const ThemeItem* item = new ThemeItem;
    return *item;
}

Theme::~Theme() {
    clear();
}

const ThemeItem& Theme::at(const std::string& name) const {
    auto it = items_.find(name);
    return it == items_.end() ? ThemeItem::none() : *it->second;
}

bool Theme::setAt(const std::string& name, const QColor& color) {
    auto it = items_.find(name);
    if (it == items_.end()) return false;
    it->second->setColor(color);
    return true;
}

void Theme::copyFrom(const Theme& source) {
    if (&source == this) return;
    clear();
    for (const auto& entry : source.items_) append(entry.first, entry.second->color());
}

void Theme::clear() {
    for (auto& entry : items_) {
        entry.second->theme_ = nullptr;
        entry.second->dec();
    }
    items_.clear();
}

bool Theme::load(const std::wstring&) {
    return false;
}

void Theme::append(const std::string& name, const QColor& color) {
    ThemeItem*& slot = items_[name];
    // The map makes a null slot for a new name, so a non-null slot means a replacement, detached
    // as in clear().
    if (slot) {
        slot->theme_ = nullptr;
        slot->dec();
    }
    slot = new ThemeItem(name, color, this);
}

Theme& currentTheme() {
    static Theme theme;
    return theme;
}

}  // namespace kx
