#pragma once

// Starts the analytics and crash-report SDK (the ads::AnalyticsSdk service) on its first
// frame: its dependency check runs on the SDK's worker thread, and when it completes, whatever
// its outcome, data collection is switched on. Nothing is logged and no event is sent.

#include "engine/core/Component.h"

class AnalyticsInit : public eng::Cloneable<AnalyticsInit> {
public:
    int StartOrder() const override { return eng::StartOrder::Sdk; }
    void Start() override;
};
