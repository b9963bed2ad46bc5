#pragma once
// ui::Node: the designer's companion of one designed widget, held in the widget's user data and
// deleted by Qt at the widget's end (after the widget's children, so after their nodes). It is
// no QObject: nothing connects to it, finds it by name or parents to it. It knows its layer, the
// component it stands for (through the design-helper feature), its kind and its record in the
// layer's UI definition, whose keyword is its name.

#include <QObject>
#include <QWidget>
#include <boost/container/flat_set.hpp>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "kiv.gui/features.h"
#include "kiv/base/result.h"
#include "kiv/data/record.h"

class QSpacerItem;

namespace kiv {
class IComponent;
}

namespace kiv::gui::ui {

class DesignLayer;

// Node kinds.
enum NodeKind {
    kPlainWidget = 1,
    kContainer = 2,
    kTabWidget = 3,
    kStackedWidget = 4,
    kSplitter = 5,
    kToolBox = 6,
    kGroupBox = 7,
    kSpacer = 8,
    kAdopted = 9,
    kRoot = 10,
};

inline constexpr const char* kSpacerClass = "kiv.gui.Spacer";

class Node : public QObjectUserData {
public:
    // Named with the exact name, or with a generated one when `generated` is set. A node the
    // widget held before goes.
    Node(QWidget* widget, DesignLayer* layer, const std::string& classId, const std::string& name,
         bool generated, int kind, IComponent* component);
    // The same for a component whose design helper is at hand.
    Node(QWidget* widget, DesignLayer* layer, const std::string& classId, const std::string& name,
         bool generated, int kind, const feature::DesignHelper& helper);
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // A scene's nodes go together and the next scene's come together: the blocks of the nodes
    // let go are kept, up to a bound, for the nodes made next (nodes live on the GUI thread).
    static void* operator new(std::size_t bytes);
    static void operator delete(void* block, std::size_t bytes) noexcept;

    // The node the object holds, or null.
    static Node* of(const QObject* object);
    // Deletes the node the object holds, if any, before the object's end.
    static void deleteOf(QObject* object);

    // Null while the node is being deleted.
    QWidget* widget() const { return widget_; }
    DesignLayer* layer() const { return layer_; }
    const std::string& classId() const { return classId_; }
    int kind() const { return kind_; }
    // The component the node was made for; null for spacers.
    IComponent* component() const { return helper_.component(); }
    const feature::DesignHelper& helper() const { return helper_; }
    void bindComponent(IComponent* component) { helper_.bindTo(component); }

    bool isFree() const { return free_; }
    void setFree(bool free) { free_ = free; }
    bool isMovable() const { return movable_; }
    void setMovable(bool movable) { movable_ = movable; }
    QSpacerItem* spacerItem() const { return spacerItem_; }
    void setSpacerItem(QSpacerItem* item) { spacerItem_ = item; }
    // A dragged spacer's place in its layout while its item is out of it.
    const std::optional<int>& dragPlace() const { return dragPlace_; }
    void setDragPlace(std::optional<int> place) { dragPlace_ = place; }

    data::Record* record() const { return record_; }
    // The layer let go of the record (it went with an ancestor's, or the layer is going).
    void forgetRecord() { record_ = nullptr; }
    void bindRecord(data::Record* record) { record_ = record; }
    void forgetLayer();
    std::string name() const { return record_ != nullptr ? record_->keyword() : std::string(); }
    std::string path() const;

    // False for an empty name, one of digits only, or no parent node with a record.
    bool setName(const std::string& name, bool generated);
    // Moves the node's widget into the target's widget and its record under the target's.
    bool moveTo(Node* target);

    // Flat: a node knows a few names, set once each.
    using PropertyNames = boost::container::flat_set<std::string>;
    // A named node starts with "Geometry" and "Label", shared until another name is set.
    const PropertyNames& propertyNames() const;
    void notePropertySet(const std::string& name);
    // Fills the property record named by its keyword; "____order" carries the field order.
    bool propertyRecord(data::Record& record);
    // Posts the removal, takes a spacer's item out of its layout and lets the widget go.
    void remove();
    // The nearest node above this one's widget, up to the design surface.
    Node* parentNode() const;

    // A page container's page switch: the node becomes the one selected.
    void onContainerCurrentPageChanged();

private:
    // Only Qt (through the user data's virtual destructor) and deleteOf delete a node, so no
    // widget keeps one that is gone.
    ~Node() override;

    // Renames the component and makes it a child of the parent node's component.
    void adoptComponentName(Node* parent, const std::string& name);

    QWidget* widget_;
    std::string classId_;
    feature::DesignHelper helper_;
    int kind_;
    bool free_ = true;
    bool movable_ = true;
    DesignLayer* layer_;
    QSpacerItem* spacerItem_ = nullptr;
    std::optional<int> dragPlace_;
    data::Record* record_ = nullptr;
    bool startsNamed_ = false;
    std::unique_ptr<PropertyNames> propertyNames_;  // null while the shared start holds
};

// Passes a page container's page switches on to its node: a QObject child of the container's
// widget, which looks the node up at each switch.
class PageSwitchWatcher : public QObject {
    Q_OBJECT

public:
    explicit PageSwitchWatcher(QWidget* container);

public Q_SLOTS:
    void onCurrentChanged(int index);
};

// Sets the property the record's keyword names, in the field order of its "____order" if any.
RESULT setPropertyRecord(IComponent* component, const data::Record& property);

// The number a record's "node" value holds for the node.
unsigned long long nodeNumber(const Node* node);

// The Qt widget of a widget component, or null.
QWidget* widgetOfComponent(IComponent* component);

// The component a design-helper feature designs: its "designUiComponent" plug.
IComponent* designComponentOf(const Feature& helper);

}  // namespace kiv::gui::ui
