#pragma once
// The stored size hints every bound Qt class adds: while both parts of a stored hint are 0 or
// more the widget reports it, otherwise the Qt class's own hint.

#include <QSize>

namespace kiv::gui {

template <class QtBase>
class SizeHinted : public QtBase {
public:
    using QtBase::QtBase;

    void setSizeHintOverride(const QSize& size) { sizeHint_ = size; }
    void setMinimumSizeHintOverride(const QSize& size) { minimumSizeHint_ = size; }

    QSize sizeHint() const override { return counts(sizeHint_) ? sizeHint_ : QtBase::sizeHint(); }
    QSize minimumSizeHint() const override {
        return counts(minimumSizeHint_) ? minimumSizeHint_ : QtBase::minimumSizeHint();
    }

protected:
    static bool counts(const QSize& size) { return size.width() >= 0 && size.height() >= 0; }
    const QSize& minimumSizeHintOverride() const { return minimumSizeHint_; }

private:
    QSize sizeHint_{-1, -1};
    QSize minimumSizeHint_{-1, -1};
};

}  // namespace kiv::gui
