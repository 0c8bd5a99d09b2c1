package com.google.android.gms.ads.rewarded;

import com.google.android.gms.ads.LoadAdError;

// Stand-in: how a rewarded ad's load ended.
public abstract class RewardedAdLoadCallback {
    public void onRewardedAdLoaded() {}

    public void onRewardedAdFailedToLoad(LoadAdError error) {}
}
