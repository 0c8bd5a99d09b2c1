#pragma once

// Whether the device can reach the internet, as the platform reports it. Registered as an
// engine service; when none is registered the internet counts as reachable.
class InternetReachability {
public:
    virtual ~InternetReachability() = default;
    virtual bool IsInternetReachable() const = 0;
};
