#pragma once
// Named colour themes: items looked up by name by theme-aware colours.

#include <QColor>
#include <map>
#include <string>

#include "kivcommon/api.h"

namespace kx {

class Theme;

// One named colour of a theme, held through a count; the shared none item belongs to no theme.
class KIV_API ThemeItem {
public:
    ThemeItem() = default;
    ThemeItem(const ThemeItem&) = delete;
    ThemeItem& operator=(const ThemeItem&) = delete;

    const std::string& name() const { return name_; }
    const QColor& color() const { return color_; }
    // Ignored on the none item.
    void setColor(const QColor& color);
    bool isChanged() const { return changed_; }
    // False for the none item and for an item that belongs to no theme.
    bool isValid() const { return theme_ != nullptr && this != &none(); }

    static const ThemeItem& none();

private:
    friend class Theme;
    friend class KxColor;
    ThemeItem(const std::string& name, const QColor& color, Theme* theme)
        : name_(name), color_(color), theme_(theme) {}
    ~ThemeItem() = default;

    void inc() { ++holds_; }
    // Deletes the item when this was the last hold.
    void dec();

    int holds_ = 1;
    std::string name_;
    QColor color_;
    Theme* theme_ = nullptr;
    bool changed_ = false;
};

// A named colour theme: its items by name.
class KIV_API Theme {
public:
    Theme() = default;
    ~Theme();
    Theme(const Theme&) = delete;
    Theme& operator=(const Theme&) = delete;

    // The item of that name, or the none item.
    const ThemeItem& at(const std::string& name) const;
    // Replaces the colour of an existing item; false (nothing added) when there is none.
    bool setAt(const std::string& name, const QColor& color);
    // Clears this theme, then makes an item of its own for every item of the source.
    void copyFrom(const Theme& source);
    // Releases every item (deleted unless held elsewhere).
    void clear();
    // Theme files have no format yet.
    bool load(const std::wstring& path);
    // Adds or replaces the item of that name; how a host fills its theme.
    void append(const std::string& name, const QColor& color);

private:
    std::map<std::string, ThemeItem*> items_;
};

// The one process-wide theme.
KIV_API Theme& currentTheme();

}  // namespace kx
