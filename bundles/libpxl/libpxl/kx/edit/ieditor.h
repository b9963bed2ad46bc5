#pragma once
// The view's active editor, as far as entities see it.

class QPainter;

namespace kx {

class DbEntity;
class View;

// The interface of a view's active editor: its feature bits and its decoration of entities.
class IEditor {
public:
    // Feature bits an editor reports.
    enum Features : unsigned {
        FeatureSingleEntity = 1,
        FeatureSelect = 2,
        FeatureGrip = 4,
        FeatureTransform = 8,
        FeatureFill = 16,
        FeatureBind = 32,
    };

    virtual ~IEditor() = default;
    virtual unsigned features() const = 0;
    // Draws over an entity after the entity painted itself in design mode.
    virtual void drawEntityDecoration(View& view, QPainter& painter, DbEntity* entity) = 0;
};

}  // namespace kx
