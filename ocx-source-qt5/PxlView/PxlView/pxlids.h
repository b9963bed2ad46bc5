#pragma once
// The fixed texts of the screen control library: keys and the server's two ids.

namespace pxlview5 {

inline constexpr char kViewKey[] = "PxlView5";
inline constexpr char kScrollAreaKey[] = "PxlScrollArea5";

inline constexpr char kTypeLibraryId[] = "{6f1d2a40-5c1e-4b7a-9a52-3e0c7b1d9a01}";
inline constexpr char kApplicationId[] = "{6f1d2a40-5c1e-4b7a-9a52-3e0c7b1d9a02}";
// The controls' own three ids each are their class information "ClassID", "InterfaceID" and
// "EventsID" (PxlView.h, pxlscrollarea.h); the factory reads them from there.

}  // namespace pxlview5
