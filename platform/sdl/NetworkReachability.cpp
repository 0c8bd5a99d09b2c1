/*
 * Lists the network interfaces and judges from them whether the outside might be reached. The
 * browser build reports a single made-up entry and other builds ask the system, so
 * AnyOutsideInterfaceUp applies the same test to both; IsReachable takes a fresh list at each
 * call.
 */
#include "platform/sdl/NetworkReachability.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#endif

namespace eng {

#ifdef __EMSCRIPTEN__

// A page has no interfaces to look at; the browser tells whether it is online.
std::vector<NetworkReachability::Interface> NetworkReachability::ListInterfaces() {
    const bool online = EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
    // Not loopback and with an address, so the online flag alone decides the result.
    return {Interface{"browser", online, false, true}};
}

#else

std::vector<NetworkReachability::Interface> NetworkReachability::ListInterfaces() {
    std::vector<Interface> result;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        // An empty list makes IsReachable answer false.
        return result;
    }
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        Interface i;
        i.name = entry->ifa_name != nullptr ? entry->ifa_name : "";
        i.up = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_RUNNING) != 0;
        i.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        // An entry may have no address at all; it is listed but does not count as reachable.
        const int family = entry->ifa_addr != nullptr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        i.hasAddress = family == AF_INET || family == AF_INET6;
        result.push_back(std::move(i));
    }
    freeifaddrs(list);
    return result;
}

#endif

bool NetworkReachability::AnyOutsideInterfaceUp(std::span<const Interface> interfaces) {
    for (const Interface& i : interfaces) {
        if (i.up && !i.loopback && i.hasAddress) {
            return true;
        }
    }
    return false;
}

bool NetworkReachability::IsReachable() const {
    return AnyOutsideInterfaceUp(ListInterfaces());
}

}  // namespace eng
