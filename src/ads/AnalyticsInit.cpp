#include "src/ads/AnalyticsInit.h"

#include "engine/core/Engine.h"
#include "src/ads/sdk/AnalyticsSdk.h"

void AnalyticsInit::Start() {
    ads::AnalyticsSdk* sdk = engine().Services().Get<ads::AnalyticsSdk>();
    if (sdk == nullptr) {
        return;
    }
    // Completes on the SDK's worker thread: only the SDK itself is touched there.
    sdk->CheckAndFixDependencies(
        [sdk](ads::DependencyStatus) { sdk->SetAnalyticsCollectionEnabled(true); });
}
