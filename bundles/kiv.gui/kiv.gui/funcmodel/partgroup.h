#pragma once
// ds::PartGroup: a titled rectangle of the function model that stacks its member parts; kind 0
// is a module group (the parts made from one module template).

#include <QRect>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "kiv/data/record.h"
#include "kiv/data/recordref.h"

class QPainter;

namespace ds {

class Model;
class Part;

class PartGroup {
public:
    PartGroup(uint32_t kind, Model* model, const QPoint& position, const std::string& name,
              const std::wstring& moduleName);
    ~PartGroup();
    PartGroup(const PartGroup&) = delete;
    PartGroup& operator=(const PartGroup&) = delete;

    const std::string& name() const { return record.keyword(); }
    void updateCaption();
    // Adds a member part; false when it is listed already or belongs to another group.
    bool addMember(Part* part);
    bool moveTo(int x, int y);
    void setModuleId(const std::string& id) {
        moduleId = id;
        updateCaption();
    }
    // A module group takes the template's current features: gone ones are removed, new ones
    // added with the next numbers. True when its parts changed.
    bool syncWithModule();
    bool layout();
    void paint(QPainter& painter);

    QRect rect;
    int titleRows = 2;
    kiv::data::Record record;
    std::wstring moduleName;
    std::vector<kiv::data::RecordRef> members;
    std::string moduleId;
    uint32_t kind;
    QString caption;
    Model* owner;

private:
    uint64_t handle_;
};

}  // namespace ds
