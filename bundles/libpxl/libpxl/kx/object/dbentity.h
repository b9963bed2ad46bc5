#pragma once
// Drawing objects with a shape: visibility, cached bounds and mouse-listener bits.

#include <QRectF>
#include <string>

#include "kx/object/dbobject.h"

namespace kx {

class DbEntity : public DbObject {
public:
    // The cached bounding rectangle in the entity's own coordinates.
    const QRectF& boundRect() const;

    bool visible() const { return status(StatusVisible); }
    void setVisible(bool on) { setStatus(StatusVisible, on); }
    bool enabled() const { return status(StatusEnabled); }

    // Recomputes the press, release, move and wheel listener bits from every connected signal.
    void updateListenerStatus();

protected:
    explicit DbEntity(ClassDefine* classDefine = nullptr, IObjectContainer* container = nullptr);

    void onConnectEvent(const std::string& signal, DbObject* target) override;
    void onDisconnectEvent(const std::string& signal, DbObject* target) override;

    // The bounding rectangle in the entity's own coordinates; false when there is none.
    virtual bool onGetBoundRect(QRectF& rect) const;

private:
    mutable QRectF boundRect_;
};

}  // namespace kx
