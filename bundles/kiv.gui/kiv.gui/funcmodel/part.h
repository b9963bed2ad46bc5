#pragma once
// ds::Part: one box of the function model: its record (ports copied from a meta or feature
// definition), its side ports and their anchors, its member lists and, for an interface
// feature, the bindings of its properties and services to inner members.

#include <QBrush>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "kiv.gui/funcmodel/portlayout.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"

class QPainter;

namespace ds {

class Model;
class PartGroup;

// An inner part's record and the member record of that part an interface member stands for.
struct Binding {
    kiv::data::RecordRef part;
    kiv::data::RecordRef member;
};
// The shared empty binding: handed to bindService it removes a binding.
const Binding& emptyBinding();

class Part {
public:
    // kKeptWhole: a reload's clear hands the part on whole (see Model::keepsWhole); it goes when
    // the part starts over.
    enum Flag : uint32_t { kToggleHovered = 1, kSelected = 2, kPortHovered = 4, kKeptWhole = 8 };
    enum Side { kLeftSide = 1, kRightSide = 2 };

    Part(Model* owner, const QRect& rect, const QBrush& brush, const QPen& pen,
         const std::string& name, bool interfacePart);
    virtual ~Part();
    Part(const Part&) = delete;
    Part& operator=(const Part&) = delete;

    virtual void clear();
    virtual void updateCaption();
    // Takes the part's entry and id out of the model, as its deletion does.
    void leaveModel();

    // The model-issued id of this part, issued on first use.
    uint64_t handle();
    const std::string& name() const { return record.keyword(); }
    Model* model() const { return owner; }

    void buildPorts(const std::string& key, const std::string& typeId,
                    const kiv::data::Record& definition);
    // Makes a part kept whole by a reload what buildPorts would make of it at `at` from the
    // same, unchanged sections: the type's values and a fresh id in its record, no connectors,
    // flags, group, bindings or look of its own, laid out again (or only moved, when its record,
    // its expansion and the style are those of its last layout); its side ports and anchors stay.
    void startOver(const QRect& at, const std::string& key, const std::string& typeId,
                   const kiv::data::Record& definition);
    bool relayout();
    void updateAnchors();
    // Moves the side ports and the section ports' anchors out (their connector lists emptied);
    // the part is left without ports.
    PortLayout takeLayout();
    // Empties the anchors' connector lists, for connectors that went without leaving them.
    void forgetConnectors() {
        for (auto& entry_ : anchors.entries()) entry_.value.connectors.clear();
    }
    void setGeometry(int x, int y, int w, int h);
    void applyLook(bool external);
    // External parts come through a plug slot; switching it off detaches the part's self port
    // from interface plug slots.
    void setExternal(bool on);
    // An interface feature forgets the bindings to a removed part's record.
    void unbindFrom(const kiv::data::Record& partRecord);
    bool isSelected() const { return (flags & kSelected) != 0; }
    bool isKeptWhole() const { return (flags & kKeptWhole) != 0; }

    // The kind of one of this part's port records; 0 when it is none.
    int portKind(const kiv::data::Record& port) const;
    const kiv::data::Record& portRecord(const std::string& name, int kind) const;
    bool portAt(const QPoint& point, kiv::data::RecordRef& port) const;
    PortAnchor* anchorOf(const kiv::data::Record& port) { return anchors.find(port); }
    const PortAnchor* anchorOf(const kiv::data::Record& port) const { return anchors.find(port); }

    bool propertyBinding(const kiv::data::RecordRef& port, Binding& out) const;
    bool serviceBinding(const kiv::data::RecordRef& port, Binding& out) const;
    void bindProperty(const kiv::data::RecordRef& port, const Binding& binding);
    void bindService(const kiv::data::RecordRef& port, const Binding& binding);

    // Whether the port takes a connector end, `other` being the far end's part (null for the
    // first end); `anchor` gets the port's anchor, null when it has none.
    bool checkConnectionEnd(const kiv::data::RecordRef& port, int& kind, bool singleton,
                            const Part* other, PortAnchor*& anchor);
    void detachConnector(const kiv::data::RecordRef& port, const kiv::data::RecordRef& connector);

    void paint(QPainter& painter);
    // What paint() can touch, in model pixels, painted at that scale: the rectangle with its
    // shadow, self port and port symbols.
    QRect paintedArea(double scale) const;
    void paintPortsAndLists(QPainter& painter);
    void paintPort(QPainter& painter, const kiv::data::Record& port, int side, int index);

    kiv::data::Record record;
    kiv::data::RecordRef selfPort;
    kiv::data::RecordRef propertySection;
    kiv::data::RecordRef serviceSection;
    kiv::data::RecordRef signalSection;
    kiv::data::RecordRef signalSlotSection;
    kiv::data::RecordRef notifySlotSection;
    kiv::data::RecordRef plugSection;
    kiv::data::RecordRef plugSlotSection;
    QBrush brush;
    QPen pen;
    QRect rect;
    int headerRows = 3;
    int portRows = 0;
    unsigned listTop = 0;
    std::vector<kiv::data::RecordRef> leftPorts;
    std::vector<kiv::data::RecordRef> rightPorts;
    PortMap<Binding> propertyBindings;
    PortMap<Binding> serviceBindings;
    bool expanded = false;
    bool isInterface = false;
    uint32_t flags = 0;
    bool hasSelfPort = true;
    bool portsOnRight = false;
    kiv::data::RecordRef hoveredPort;
    PortMap<PortAnchor> anchors;
    kiv::data::RecordRef entry;
    bool isScenePart = false;
    std::wstring displayName;
    kiv::data::RecordRef groupRecord;
    bool isExternal = false;
    Model* owner;
    QString caption;
    // The type the port sections were built from (PortSectionCache::sourceOf); empty before.
    std::string portSource;
    // The port sections are a load's, watched and not changed by the model since (see
    // PortSectionCache).
    bool portsAsBuilt = false;

private:
    // Takes a layout made for the sections just put into the record, when it fits this part.
    void adoptLayout(PortLayout&& layout);

    uint64_t handle_ = 0;
    // The side port lists are already those of the sections: the next relayout keeps them.
    bool listsKept_ = false;
    AnchorPlacement anchored_;
    // The style's font set-up, the unit and the size of the last layout: -1 before the first.
    int laidOutFonts_ = -1;
    int laidOutUnit_ = -1;
    QSize laidOutSize_;
};

}  // namespace ds
