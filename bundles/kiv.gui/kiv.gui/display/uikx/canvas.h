#pragma once
// UiKx::Canvas: a loaded scene file with its units and zoom, the press state the widget keeps,
// the image cache by URL (kept across loads) and the cache of path lookups (emptied by a load).

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QSizeF>
#include <map>
#include <string>

#include "kiv.gui/display/uikx/scene.h"
#include "kiv/data/record.h"

class QPainter;

namespace kiv::gui::UiKx {

class Canvas {
public:
    // What the widget keeps of a press and of its touch hint.
    struct PressState {
        Part* pressed = nullptr;
        QImage touchHint;
        std::wstring touchHintUrl;
        bool showBorder = false;
        QPoint cursor;
    };

    static constexpr int kDpi = 96;
    // The most parts one frame paints, inserted ones counted at each place they show.
    static constexpr std::size_t kMaxPaintedParts = 100000;

    Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Replaces the scene by the file the resource URL names; false (and an empty scene) when
    // it does not resolve or cannot be read.
    bool load(const std::wstring& path);
    // The part at the dotted path below the scene, or null.
    Part* find(const std::string& path);

    void paint(QPainter& painter);
    // False, changing nothing, for a factor outside (0.1, 10).
    bool setZoom(float factor);
    void resize(const QSize& size);
    void updateSceneSize();
    Part* hitTest(const QPointF& point);
    // The image of the resource URL, through the cache; false when it cannot be read.
    bool loadImage(const std::wstring& url, QImage& out);

    float fileScale() const { return fileScale_; }
    float unitScale() const { return unitScale_; }
    float zoom() const { return zoom_; }
    int frameInterval() const { return frameInterval_; }
    const QSizeF& sceneSize() const { return sceneSize_; }
    const std::wstring& path() const { return path_; }
    const data::Record& fileRecord() const { return fileRecord_; }
    bool antialias() const { return antialias_; }
    bool textAntialias() const { return textAntialias_; }
    PressState& pressState() { return press_; }
    Scene& scene() { return scene_; }
    std::size_t cachedImageCount() const { return imageCache_.size(); }

private:
    float fileScale_ = -1;
    float unitScale_;
    float zoom_ = 1;
    int frameInterval_ = 0;
    QSize widgetSize_;
    QSizeF sceneSize_;
    std::wstring path_;
    data::Record fileRecord_;
    bool antialias_ = false;
    bool textAntialias_ = false;
    PressState press_;
    std::map<std::wstring, QImage> imageCache_;
    std::map<std::string, Part*> pathCache_;
    Scene scene_;
};

}  // namespace kiv::gui::UiKx
