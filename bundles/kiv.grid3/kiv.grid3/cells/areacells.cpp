#include "kiv.grid3/cells/areacells.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <functional>
#include <limits>
#include <tuple>

#include "kiv.grid3/cells/gcache.h"
#include "kiv.grid3/data/icontroller.h"
#include "kiv/base/sysutils.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"

void GCell::draw(G3::IController* controller, QPainter* painter, const QSizeF& size) {
    const QRectF rect(QPointF(0, 0), size);
    if (type == Text) {
        style.drawText(controller->fontScale(), painter, rect, QString::fromStdWString(text));
    } else if (type == Image) {
        QImage image;
        if (controller->cache()->getImage(text, image)) style.drawImage(painter, rect, image);
    }
}

void GCell::appendValue(G3::IController*, QList<QVariant>& values) const {
    if (type == Text) {
        values.append(QVariant(QString::fromStdWString(text)));
    } else if (type == Image) {
        values.append(QVariant(QImage()));
    }
}

bool GCell::textOverflows(G3::IController* controller, const QSizeF& size) {
    if (type != Text) return false;
    QImage scratch(10, 10, QImage::Format_RGB32);
    QPainter painter(&scratch);
    const float scale = controller->unitScale();
    painter.scale(scale, scale);
    return !style.drawText(controller->fontScale(), &painter, QRectF(QPointF(0, 0), size),
                           QString::fromStdWString(text));
}

GCellTable::~GCellTable() {
    clearCells();
}

void GCellTable::clearCells() {
    cells.clear();
    order.clear();
}

void GCellTable::computeExtent() {
    columnCount = 0;
    rowCount = 0;
    std::vector<std::tuple<int, int, std::wstring>> keyed;
    for (auto& entry : cells) {
        const GCell& cell = *entry.second;
        columnCount = std::max(columnCount, cell.x + cell.w);
        rowCount = std::max(rowCount, cell.y + cell.h);
        keyed.emplace_back(cell.y, cell.x, entry.first);
        entry.second->first = false;
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    order.clear();
    for (const auto& key : keyed) order.push_back(std::get<2>(key));
    if (!order.empty()) cells[order.front()]->first = true;
}

float GSizeTable::at(int index) const {
    const auto found = sizes.find(index);
    return found == sizes.end() ? defaultSize : found->second;
}

int GSizeTable::lastCustomIndex() const {
    return sizes.empty() ? -1 : sizes.rbegin()->first;
}

bool readAreaCell(GCell& cell, const kiv::data::Record& record) {
    int x = 0;
    int y = 0;
    const kiv::data::Record& position = record.at("position");
    if (position.isValid()) {
        position.getValueByName("x", x);
        position.getValueByName("y", y);
    }
    int w = cell.w;
    int h = cell.h;
    record.getValueByName("width", w);
    record.getValueByName("height", h);
    if (x < 0 || x > kMaxCellPosition || y < 0 || y > kMaxCellPosition) return false;
    if (w < 1 || w > kMaxCellSpan || h < 1 || h > kMaxCellSpan) return false;
    cell.x = x;
    cell.y = y;
    cell.w = w;
    cell.h = h;
    cell.id += L"_" + kiv::toWString(kiv::generateGuid());
    cell.type = GCell::None;
    cell.style.read(record);
    return true;
}

void readPresize(const kiv::data::Record& area, bool perIndex, float minimumSize,
                 float& defaultSize, std::map<int, float>& presets) {
    const kiv::data::Record& list = area.at("presize");
    const unsigned int count = list.isValid() ? list.count() : 0;
    if (count == 0) return;
    const bool eachIndex = perIndex || count > 1;
    for (unsigned int i = 0; i < count; ++i) {
        const kiv::data::Record& item = list.at(i);
        int index = 0;
        float value = 0;
        if (!item.getValueByName("index", index) || !item.getValueByName("value", value)) continue;
        if (!eachIndex) {
            defaultSize = value;
            continue;
        }
        if (index >= 0 && index < std::numeric_limits<int>::max() && value > minimumSize) {
            presets[index + 1] = value;
        }
    }
}

namespace {

// Sums count sizes; offset takes the sum of the ones before `current` when it lies inside.
double sumSpan(int count, int current, const std::function<float(int)>& sizeAt, double& offset) {
    double total = 0;
    offset = 0;
    for (int i = 0; i < count; ++i) {
        if (i == current) offset = -total;
        total += sizeAt(i);
    }
    if (current < 0 || current >= count) offset = 0;
    return total;
}

}  // namespace

bool mergedRegionGeometry(const GMergedRegion& region, int base, int column, int row,
                          int viewOffset, const GSizeTable& primary, const GSizeTable& secondary,
                          GCellGeometry& out) {
    out.width = sumSpan(
        region.w, column - region.x, [&](int i) { return primary.at(region.x + i + base); },
        out.columnOffset);
    out.height = sumSpan(
        region.h, row - region.y,
        [&](int j) { return secondary.at(viewOffset + region.y + j - row); }, out.rowOffset);
    return region.w > 1 || region.h > 1;
}

bool mergedRegionGeometryVertical(const GMergedRegion& region, int base, int column, int row,
                                  int viewOffset, const GSizeTable& primary,
                                  const GSizeTable& secondary, GCellGeometry& out) {
    out.width = sumSpan(
        region.w, column - region.x,
        [&](int i) { return secondary.at(viewOffset + region.x + i - column); }, out.columnOffset);
    out.height = sumSpan(
        region.h, row - region.y, [&](int j) { return primary.at(region.y + j + base); },
        out.rowOffset);
    return region.w > 1 || region.h > 1;
}

namespace {

// The size of the span [start, start + span) of units given by sizeAt(0..), and the sum of
// the units before it.
void spanOf(int start, int span, const std::function<float(int)>& sizeAt, double& before,
            double& size) {
    double total = 0;
    before = 0;
    for (int i = 0; i < start + span; ++i) {
        if (i == start) before = total;
        total += sizeAt(i);
    }
    size = total - before;
}

}  // namespace

bool areaCellGeometry(const GCell& cell, int base, const GSizeTable& primary,
                      const GSizeTable& secondary, GCellGeometry& out) {
    spanOf(
        cell.x, cell.w, [&](int i) { return primary.at(base + i); }, out.columnOffset, out.width);
    spanOf(
        cell.y, cell.h, [&](int i) { return secondary.at(i + 1); }, out.rowOffset, out.height);
    return out.width > 0.0001 && out.height > 0.0001;
}

bool areaCellGeometryVertical(const GCell& cell, int base, const GSizeTable& primary,
                              const GSizeTable& secondary, GCellGeometry& out) {
    spanOf(
        cell.x, cell.w, [&](int i) { return secondary.at(i + 1); }, out.columnOffset, out.width);
    spanOf(
        cell.y, cell.h, [&](int i) { return primary.at(base + i); }, out.rowOffset, out.height);
    return out.width > 0.0001 && out.height > 0.0001;
}

float areaExtentSize(const GCellTable& area, const GSizeTable& sizes, bool vertical, int start) {
    const int count = vertical ? area.rowCount : area.columnCount;
    if (sizes.lastCustomIndex() < start) return count * sizes.defaultSize;
    float total = 0;
    for (int i = 0; i < count; ++i) total += sizes.at(start + i);
    return total;
}
