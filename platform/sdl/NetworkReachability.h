#pragma once

#include <span>
#include <string>
#include <vector>

namespace eng {

// Whether the internet might be reachable: some network interface other than the loopback one
// is up and has an address. (Asking a server would tell more, but the ad networks only want to
// know whether to try.)
class NetworkReachability {
public:
    struct Interface {
        std::string name;
        bool up = false;
        bool loopback = false;
        bool hasAddress = false;  // an IPv4 or IPv6 address
    };

    bool IsReachable() const;
    // The machine's interfaces (getifaddrs), one entry per address.
    static std::vector<Interface> ListInterfaces();
    static bool AnyOutsideInterfaceUp(std::span<const Interface> interfaces);
};

}  // namespace eng
