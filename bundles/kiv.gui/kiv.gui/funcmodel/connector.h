#pragma once
// ds::Connector: a line of the function model joining a port of one part to a port of
// another: a signal to a signal slot, a plug to a plug slot, or an interface member onto an
// inner part.

#include <QPoint>
#include <QRect>
#include <cstdint>
#include <string>
#include <vector>

#include "kiv/data/record.h"
#include "kiv/data/recordref.h"

class QPainter;

namespace ds {

class Model;
class Part;

struct ConnectorEnd {
    Part* part = nullptr;
    kiv::data::RecordRef port;
    int kind = 0;

    bool isSet() const;
};

class Connector {
public:
    explicit Connector(Model* model);
    ~Connector();
    Connector(const Connector&) = delete;
    Connector& operator=(const Connector&) = delete;

    uint64_t handle() const { return handle_; }
    // Takes the connector's id out of the model, as its deletion does.
    void leaveModel();
    // Makes a connector that left the model, its ends forgotten, a new one of it: no ends or
    // flags, a fresh id.
    void startOver();
    bool isComplete() const { return a.isSet() && b.isSet(); }
    bool isStartSet() const { return a.isSet(); }
    // A number below 0 is kept as 0 (no sequence).
    void setSequence(int number) { sequence = number < 0 ? 0 : number; }
    // Takes the connector off the end's port and forgets the end's part.
    void detachEnd(ConnectorEnd& end);
    // Forgets both ends' parts without taking the connector off their ports, for parts whose
    // anchors go as well.
    void forgetEnds() { a.part = b.part = nullptr; }
    void syncRunLater();
    bool setRunLater(bool on);
    // A plug-slot connector takes the position; the one holding it takes the old one.
    void setOrder(int n);
    bool normalizeSlotOrder(int& order, std::vector<kiv::data::RecordRef>& ordered);
    void toolTip(std::wstring& text) const;
    // Follows the ends' anchors and draws the line and its sequence label where they reach
    // `shown` (model pixels).
    void paint(QPainter& painter, const QRect& shown);

    kiv::data::Record record;
    bool highlighted = false;
    bool runLater = false;
    QPoint from;
    QPoint to;
    int order = 0;
    int sequence = 0;
    ConnectorEnd a;
    ConnectorEnd b;
    std::string type;
    int isInterface = 0;
    Model* owner;

private:
    uint64_t handle_;
};

// True when p is written before q: by sequence number, those without one last.
bool connectorPrecedes(const Connector& p, const Connector& q);

}  // namespace ds
