#include "src/ads/AnalyticsInit.h"

void AnalyticsInit::Start() {}
