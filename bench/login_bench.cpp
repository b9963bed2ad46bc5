// A login check of the local context manager's account store against a bare PBKDF2 with the
// same salt size and iteration count: the store should add nothing measurable.

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kiv.system/accountstore.h"

namespace {

std::string storePath() {
    static const std::string path = [] {
        char folder[] = "/tmp/kivloginbenchXXXXXX";
        const char* made = mkdtemp(folder);
        return std::string(made != nullptr ? made : "/tmp") + "/accounts.rec";
    }();
    return path;
}

void BM_BarePbkdf2(benchmark::State& state) {
    const std::string password = "right-password";
    std::vector<unsigned char> salt(16, 7);
    std::vector<unsigned char> hash(32);
    for (auto _ : state) {
        PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), kiv::system::AccountStore::kIterations,
                          EVP_sha256(), static_cast<int>(hash.size()), hash.data());
        benchmark::DoNotOptimize(hash.data());
    }
}
BENCHMARK(BM_BarePbkdf2)->Unit(benchmark::kMillisecond);

void BM_AccountStoreLogin(benchmark::State& state) {
    kiv::system::AccountStore store(storePath());
    store.setAccount(L"operator", L"right-password");
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.check(L"operator", L"right-password"));
    }
}
BENCHMARK(BM_AccountStoreLogin)->Unit(benchmark::kMillisecond);

}  // namespace
