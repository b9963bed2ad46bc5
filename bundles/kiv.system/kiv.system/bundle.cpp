// The declaration of kiv.system: the local context manager, its signals and login statuses.

#include "kiv.system/contextmanagerimpl.h"
#include "kiv.system/icontextmanager.h"
#include "kiv/kit/entry.h"

namespace kiv::system {

namespace {

void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.system");
    bundle.enumDefine("LoginStatue", {{"accepted", LOGIN_ACCEPTED},
                                      {"refused", LOGIN_REFUSED},
                                      {"unreachable", LOGIN_UNREACHABLE},
                                      {"malformedAddress", LOGIN_MALFORMED_ADDRESS}});
    bundle.signal(kLoginSignal, kLoginSignalKey, "the outcome of a login request")
        .signal(kLogoutSignal, kLogoutSignalKey, "a user logged out");
    using C = IContextManager;
    bundle.interface<IContextManager>(C::kInterfaceId)
        .procedure<&C::setServer>("setServer", "#B")
        .procedure<&C::requestLogin>("requestLogin", "#C #C )l")
        .procedure<&C::logout>("logout", "#C")
        .procedure<&C::setAccount>("setAccount", "#C #C");
    bundle.component<ContextManagerImpl>("kiv.system.ContextManager")
        .implements<IContextManager>()
        .singleton()
        .procedure<&ContextManagerImpl::checkQueued>("checkQueued", "")
        .signal(kLoginSignal, kLoginSignalKey)
        .signal(kLogoutSignal, kLogoutSignalKey);
}

}  // namespace

}  // namespace kiv::system

KIV_BUNDLE(kiv::system::declareBundle)
