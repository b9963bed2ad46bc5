#pragma once
// Where two images differ, told for a test's failure message.

#include <QImage>
#include <string>

namespace kivtest {

// Empty when the two images have the same size and pixels; otherwise their sizes, or the count
// of differing pixels and the first of them. Pixels are compared as unpremultiplied ARGB, so
// images of two formats compare by what they show.
inline std::string imageDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return "sizes " + std::to_string(a.width()) + "x" + std::to_string(a.height()) + " and " +
               std::to_string(b.width()) + "x" + std::to_string(b.height());
    const QImage left = a.convertToFormat(QImage::Format_ARGB32);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    std::string first;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            if (left.pixel(x, y) == right.pixel(x, y)) continue;
            if (count++ == 0) first = " first at " + std::to_string(x) + "," + std::to_string(y);
        }
    }
    return count == 0 ? std::string() : std::to_string(count) + " pixels" + first;
}

}  // namespace kivtest
