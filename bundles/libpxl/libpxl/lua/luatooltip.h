#pragma once
// The tooltip of the current view for the `this` table. The view's own members are used where
// it has them (kx::View::current, kx::View::showTooltip); until then there is no current view.

#include <QPointF>
#include <string>
#include <type_traits>
#include <utility>

#include "kx/view/view.h"

namespace lua {
namespace detail {

template <class V, class = void>
struct HasTooltip : std::false_type {};
template <class V>
struct HasTooltip<V, std::void_t<decltype(V::current()), decltype(std::declval<V&>().showTooltip(
                                                             QPointF(), std::wstring()))>>
    : std::true_type {};

}  // namespace detail

// Shows (a non-empty text) or hides the tooltip of the current view; false without one.
template <class V = kx::View>
bool showViewTooltip(const QPointF& point, const std::wstring& text) {
    if constexpr (detail::HasTooltip<V>::value) {
        V* view = V::current();
        if (!view) return false;
        view->showTooltip(point, text);
        return true;
    } else {
        (void)point;
        (void)text;
        return false;
    }
}

}  // namespace lua
