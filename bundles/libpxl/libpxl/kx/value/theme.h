#pragma once
// Named colour themes, as far as theme-aware colours need them: items looked up by name.

#include <QColor>
#include <map>
#include <memory>
#include <string>

namespace kx {

class Theme;

// One named colour of a theme; the shared none item belongs to no theme.
class ThemeItem {
public:
    ThemeItem(const ThemeItem&) = delete;
    ThemeItem& operator=(const ThemeItem&) = delete;

    const std::string& name() const { return name_; }
    const QColor& color() const { return color_; }
    // False for the none item and for an item that belongs to no theme.
    bool isValid() const { return owner_ != nullptr; }

    static const ThemeItem& none();

private:
    friend class Theme;
    ThemeItem(const std::string& name, const QColor& color, const Theme* owner)
        : name_(name), color_(color), owner_(owner) {}

    std::string name_;
    QColor color_;
    const Theme* owner_;
};

// A named colour theme: its items by name.
class Theme {
public:
    Theme() = default;
    Theme(const Theme&) = delete;
    Theme& operator=(const Theme&) = delete;

    // The item of that name, or the none item.
    const ThemeItem& at(const std::string& name) const;
    // Clears this theme, then makes an item of its own for every item of the source.
    void copyFrom(const Theme& source);
    // Adds or replaces the item of that name.
    void append(const std::string& name, const QColor& color);

private:
    std::map<std::string, std::unique_ptr<ThemeItem>> items_;
};

// The one process-wide theme.
Theme& currentTheme();

}  // namespace kx
