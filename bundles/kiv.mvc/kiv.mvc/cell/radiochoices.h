#pragma once
// The row of radio buttons an enumeration editor or render paints: per choice an icon of
// 12 x 14, 5 pixels, the label, 10 pixels; the checked icon for the choice equal to the value.
// The icons are the images "radio_checked" and "radio_unchecked" of the host's resource, else
// the bundle's own of those names.

#include <QImage>
#include <vector>

#include "kiv.grid/cellevents.h"
#include "kiv.mvc/cell/enumchoice.h"
#include "kiv/component/eventslotweakhandle.h"

namespace kiv::mvc {

class RadioIcons {
public:
    static constexpr int kWidth = 12;
    static constexpr int kHeight = 14;

    // Looks up what is not loaded yet through the host's "resource" plug; what the host lacks
    // comes from the bundle's resources.
    void load(IComponent* host);
    // Null while the image is missing.
    const QImage* checked() const { return imageOf(checked_, ownChecked_); }
    const QImage* unchecked() const { return imageOf(unchecked_, ownUnchecked_); }

private:
    static const QImage* imageOf(const ComponentWeakHandle& image, const QImage& own);

    ComponentWeakHandle checked_;  // the resource's, never released here
    ComponentWeakHandle unchecked_;
    QImage ownChecked_;
    QImage ownUnchecked_;
};

// How a label is drawn: with the painter's font and pen, or with the cell style's.
enum class RadioLabels { Painter, Style };

// Paints the choices from x 0 and stores each one's x and width.
void paintRadioChoices(const grid::DrawContext& context, const RadioIcons& icons,
                       const data::Variant& value, std::vector<EnumChoice>& choices,
                       RadioLabels labels = RadioLabels::Painter);
// The first choice whose stored span holds x, or null.
const EnumChoice* radioChoiceAt(const std::vector<EnumChoice>& choices, int x);
// The sum of 12 + label width + 15 and the last label's height; false without a style.
bool radioChoicesSize(IComponent* style, const std::vector<EnumChoice>& choices, int& width,
                      int& height);

}  // namespace kiv::mvc
