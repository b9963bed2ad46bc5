#pragma once
// Ids of the MVC bundle: its name, features, signals and the component ids others create.

namespace kiv::mvc {

constexpr const char* kBundleName = "kiv.mvc";

constexpr const char* kStyleManagerClass = "kiv.mvc.StyleManager";
constexpr const char* kBusinessObjectListManagerClass = "kiv.mvc.BusinessObjectListManager";
constexpr const char* kBusinessObjectListClass = "kiv.mvc.BusinessObjectList";
constexpr const char* kBusinessObjectListLogClass = "kiv.mvc.BusinessObjectListLog";
constexpr const char* kMetaManagerClass = "kiv.mvc.MetaManager";
constexpr const char* kStateMachineControlClass = "kiv.mvc.MVCStateMachineControl";
constexpr const char* kUIViewClass = "kiv.mvc.UIView";

// Announced by a component from itself at the end of its initialisation procedure.
constexpr const char* kComponentInitSignal = "kiv.mvc.signal.module.ComponentInit";
// Sent by a form or grid-form view whose current object passed its checks.
constexpr const char* kViewDataChangedSignal = "kiv.mvc.signal.view.ViewDataChanged";

// The procedure a data provider's `request` calls on its receiver, with the provider, the
// receiver and the request's argument.
inline constexpr char kDataRequestCallback[] = "onDataRequest";
inline constexpr char kDataRequestCallbackKey[] = "!ZEkiv.IComponent !ZEkiv.IComponent #x";

namespace feature {
inline constexpr char kDataProvider[] = "kiv.mvc.feature.DataProvider";
inline constexpr char kDBView[] = "kiv.mvc.feature.DBView";
inline constexpr char kDBViewSet[] = "kiv.mvc.feature.DBViewSet";
inline constexpr char kComponentPropertyView[] = "kiv.mvc.feature.ComponentPropertyView";
inline constexpr char kQueryModule[] = "kiv.mvc.feature.QueryModule";
inline constexpr char kObjectSelector[] = "kiv.mvc.feature.ObjectSelector";
}  // namespace feature

}  // namespace kiv::mvc
