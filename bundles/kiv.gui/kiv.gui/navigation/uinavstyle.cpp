#include "kiv.gui/navigation/uinavstyle.h"

#include "kiv.gui/widget/conversions.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kiv::gui {

namespace {

constexpr int kCommandPointSize = 11;
constexpr int kAreaPointSize = 12;
constexpr int kGroupPointSize = 14;
constexpr int kItemPointSize = 11;

QFont sizedFont(int pointSize) {
    QFont font;
    font.setPointSize(pointSize);
    return font;
}

// Only a narrow text is a colour.
void readColor(const data::Record& record, const char* key, QColor& out) {
    const data::Variant& value = record.getValueByName(key);
    if (value.type() != type::TYPE_STR) return;
    out = stringToColor(value.toString());
}

void readInt(const data::Record& record, const char* key, int& out) {
    int value = 0;
    if (record.getValueByName(key, value)) out = value;
}

void readSize(const data::Record& record, const char* key, QSize& out) {
    const data::Record& size = record.const_at(key);
    if (!size.isValid()) return;
    int value = 0;
    if (size.getValueByName("width", value)) out.setWidth(value);
    if (size.getValueByName("height", value)) out.setHeight(value);
}

void readFont(const data::Record& record, const char* key, QFont& out) {
    const data::Record& font = record.const_at(key);
    if (font.isValid()) recordToFont(font, out);
}

void readState(const data::Record& record, const char* key, UiNavStyle::State& out) {
    const data::Record& state = record.const_at(key);
    if (!state.isValid()) return;
    readColor(state, "color", out.color);
    readColor(state, "background", out.background);
}

}  // namespace

void UiNavStyle::Navigator::read(const data::Record& section) {
    if (!section.isValid()) return;
    readInt(section, "size", size);
    readColor(section, "background", background);
}

void UiNavStyle::Spliter::read(const data::Record& section) {
    if (!section.isValid()) return;
    readInt(section, "space", space);
    readInt(section, "ratio", ratio);
    readColor(section, "color", color);
}

UiNavStyle::Command::Command()
    : normal{{220, 220, 220, 255}, {0, 0, 0, 0}},
      hover{{200, 200, 200, 255}, {220, 220, 220, 128}},
      selected{{0, 0, 0, 255}, {220, 220, 200, 255}},
      font(sizedFont(kCommandPointSize)) {}

void UiNavStyle::Command::read(const data::Record& section) {
    if (!section.isValid()) return;
    readState(section, "normal", normal);
    readState(section, "hover", hover);
    readState(section, "selected", selected);
    readFont(section, "font", font);
    readSize(section, "imagesize", imagesize);
    readInt(section, "space", space);
    readInt(section, "margin", margin);
}

UiNavStyle::Area::Area()
    : normal{{250, 250, 250, 255}, {0, 32, 80, 255}},
      hover{{250, 250, 250, 255}, {220, 220, 220, 128}},
      selected{{250, 250, 250, 255}, {10, 42, 90, 255}},
      font(sizedFont(kAreaPointSize)) {}

void UiNavStyle::Area::read(const data::Record& section) {
    if (!section.isValid()) return;
    readColor(section, "background", background);
    readState(section, "normal", normal);
    readState(section, "hover", hover);
    readState(section, "selected", selected);
    readFont(section, "font", font);
    readSize(section, "size", size);
    readSize(section, "imagesize", imagesize);
    readInt(section, "space", space);
    readInt(section, "itemspace", itemspace);
}

UiNavStyle::Menu::Menu()
    : hover{{0, 0, 0, 255}, {220, 220, 220, 128}},
      groupFont(sizedFont(kGroupPointSize)),
      itemFont(sizedFont(kItemPointSize)) {}

void UiNavStyle::Menu::read(const data::Record& section) {
    if (!section.isValid()) return;
    readColor(section, "background", background);
    const data::Record& normal = section.const_at("normal");
    if (normal.isValid()) readColor(normal, "color", normalColor);
    readState(section, "hover", hover);
    readColor(section, "image_background", imageBackground);
    readFont(section, "group_font", groupFont);
    readFont(section, "item_font", itemFont);
    readSize(section, "imagesize", imagesize);
    readInt(section, "space", space);
    readInt(section, "count_col", countCol);
}

bool UiNavStyle::read(const data::Record& style) {
    if (!style.isValid()) return true;
    readColor(style, "background", background);
    readColor(style, "color", color);
    navigator.read(style.const_at("navigator"));
    command.read(style.const_at("command"));
    spliter.read(style.const_at("spliter"));
    area.read(style.const_at("area"));
    menu.read(style.const_at("menu"));
    client_navigator.read(style.const_at("client_navigator"));
    client_command.read(style.const_at("client_command"));
    client_spliter.read(style.const_at("client_spliter"));
    return true;
}

}  // namespace kiv::gui
