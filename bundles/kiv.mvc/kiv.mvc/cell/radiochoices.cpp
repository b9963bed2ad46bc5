/*
 * Lays out, paints and hit-tests a row of radio buttons. Painting writes each choice's x and width
 * back into the vector and the hit test reads nothing but those spans, so the row has to be
 * painted before an x can be matched. Measuring adds up the same widths and gaps on its own and
 * leaves the choices untouched.
 */
#include "kiv.mvc/cell/radiochoices.h"

#include <QPainter>
#include <QString>
#include <cstdint>
#include <string>

#include "kiv.grid/istyle.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.mvc/mvcids.h"
#include "kiv/bundle/definelookup.h"

namespace kiv::mvc {

namespace {

constexpr int kLabelGap = 5;
constexpr int kChoiceGap = 10;

void lookUp(gui::IResource* resource, const char* name, ComponentWeakHandle& image) {
    // A handle that still yields a component is kept; one that yields null is looked up again at
    // the next load.
    if (image.get() != nullptr) return;
    IComponent* found = nullptr;
    if (resource->image(name, found) == RESULT_OK && found != nullptr) image.assign(found);
}

// The bundle's image of the name, once.
void loadOwn(const char* name, QImage& image) {
    // A failed lookup or a file that does not load leaves the image null, so the next load tries
    // again.
    if (!image.isNull()) return;
    std::wstring path;
    if (!getResourceDefine(std::string(kBundleName) + ".image." + name, path)) return;
    image.load(QString::fromStdWString(path));
}

void labelSize(grid::IStyle* style, const std::wstring& label, int& width, int& height) {
    width = 0;
    height = 0;
    if (style != nullptr) style->textSize(label, width, height);
}

}  // namespace

void RadioIcons::load(IComponent* host) {
    auto* resource = host != nullptr ? gui::IResource::cast(host->getPlug("resource")) : nullptr;
    if (resource != nullptr) {
        lookUp(resource, "radio_checked", checked_);
        lookUp(resource, "radio_unchecked", unchecked_);
    }
    loadOwn("radio_checked", ownChecked_);
    loadOwn("radio_unchecked", ownUnchecked_);
}

// An image component's owner is its QImage; the bundle's own stands in for a missing one.
const QImage* RadioIcons::imageOf(const ComponentWeakHandle& image, const QImage& own) {
    // The owner is an integer holding the image's address. The pointer returned is borrowed: it
    // leads into the component's image or into the RadioIcons member, so callers must not delete
    // it or keep it beyond either.
    if (IComponent* component = image.get()) {
        const auto* picture =
            reinterpret_cast<const QImage*>(static_cast<std::uintptr_t>(component->owner()));
        if (picture != nullptr && !picture->isNull()) return picture;
    }
    return own.isNull() ? nullptr : &own;
}

void paintRadioChoices(const grid::DrawContext& context, const RadioIcons& icons,
                       const data::Variant& value, std::vector<EnumChoice>& choices,
                       RadioLabels labels) {
    QPainter* painter = context.painter;
    // Without a painter the spans of the last painting stay as they were.
    if (painter == nullptr) return;
    auto* style = grid::IStyle::cast(context.style);
    painter->setBrush(Qt::NoBrush);
    int x = 0;
    for (EnumChoice& choice : choices) {
        choice.x = x;
        const QImage* icon = sameValue(value, choice.value) ? icons.checked() : icons.unchecked();
        if (icon != nullptr) {
            painter->drawImage(QRect(x, 0, RadioIcons::kWidth, RadioIcons::kHeight), *icon);
        }
        int width = 0;
        int height = 0;
        labelSize(style, choice.label, width, height);
        // The span covers icon, gap and label but not the gap after it. With a label 30 wide the
        // first choice spans 0 to 47 and the second starts at 57.
        choice.width = RadioIcons::kWidth + width + kLabelGap;
        // The y is the text's baseline, not its top: a cell 24 high and a label 14 high give 19 -
        // 3 = 16.
        const QPoint at(x + RadioIcons::kWidth + kLabelGap, (context.height + height) / 2 - 3);
        if (labels == RadioLabels::Style) {
            if (style != nullptr) style->drawTextAt(painter, at.x(), at.y(), choice.label);
        } else {
            painter->drawText(at, QString::fromStdWString(choice.label));
        }
        x += RadioIcons::kWidth + kLabelGap + width + kChoiceGap;
    }
}

const EnumChoice* radioChoiceAt(const std::vector<EnumChoice>& choices, int x) {
    for (const EnumChoice& choice : choices) {
        // Both ends count as inside; an x between two spans, such as 50 in the example above,
        // finds nothing.
        if (choice.x <= x && x <= choice.x + choice.width) return &choice;
    }
    return nullptr;
}

bool radioChoicesSize(IComponent* style, const std::vector<EnumChoice>& choices, int& width,
                      int& height) {
    auto* cellStyle = grid::IStyle::cast(style);
    if (cellStyle == nullptr) return false;
    width = 0;
    height = 0;
    for (const EnumChoice& choice : choices) {
        int labelWidth = 0;
        labelSize(cellStyle, choice.label, labelWidth, height);
        // The gap is added after the last choice too, so two labels 30 wide give 2 * 57 = 114.
        width += RadioIcons::kWidth + labelWidth + kLabelGap + kChoiceGap;
    }
    return true;
}

}  // namespace kiv::mvc
