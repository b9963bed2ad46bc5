#include "kiv/component/componentservices.h"

#include <atomic>

namespace kiv {

ComponentServices& componentServices() {
    static ComponentServices services;
    return services;
}

uint64_t takeComponentHandle() {
    static std::atomic<uint64_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed);
}

bool isKindOfClass(const std::string& wanted, const std::string& interfaceId) {
    if (wanted.empty() || wanted == interfaceId || wanted == "kiv.IComponent") return true;
    auto related = componentServices().isRelatedClass;
    return related != nullptr && related(wanted, interfaceId);
}

EventSlot* runningNotifyTable() {
    auto table = componentServices().notifyTable;
    return table ? table() : nullptr;
}

const FeatureDefine* featureDefineOf(const std::string& type) {
    auto find = componentServices().findFeatureDefine;
    return find ? find(type) : nullptr;
}

IComponent* liveSingletonOf(const std::string& classId) {
    auto singleton = componentServices().liveSingleton;
    return singleton ? singleton(classId) : nullptr;
}

}  // namespace kiv
