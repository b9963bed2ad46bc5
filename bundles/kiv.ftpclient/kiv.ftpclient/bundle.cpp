// The declaration of kiv.ftpclient: the FTP client.

#include "kiv.ftpclient/ftpclient.h"
#include "kiv/kit/entry.h"

namespace kiv::ftpclient {

namespace {

void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.ftpclient");
    bundle.interface<IFtpClient>(kFtpClientId)
        .property<&IFtpClient::getUseTls, &IFtpClient::setUseTls>("UseTls", ")7", "!7", {"_useTls"})
        .procedure<&IFtpClient::connect>("connect", "#B")
        .procedure<&IFtpClient::login>("login", "#B #B")
        .procedure<&IFtpClient::setTransferMode>("setTransferMode", "!l")
        .procedure<&IFtpClient::upload>("upload", "#C #C")
        .procedure<&IFtpClient::close>("close", "");
    bundle.component<FtpClientImpl>(kFtpClientClass).implements<IFtpClient>();
}

}  // namespace

}  // namespace kiv::ftpclient

KIV_BUNDLE(kiv::ftpclient::declareBundle)
