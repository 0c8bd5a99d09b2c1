package com.facebook.ads;

// Stand-in: a rewarded video's reports with its screen's end.
public interface RewardedVideoAdExtendedListener extends RewardedVideoAdListener {
    void onRewardedVideoActivityDestroyed();
}
