package com.google.android.gms.ads.rewarded;

import com.google.android.gms.ads.AdError;

// Stand-in: what a shown rewarded ad did.
public abstract class RewardedAdCallback {
    public void onRewardedAdOpened() {}

    public void onRewardedAdClosed() {}

    public abstract void onUserEarnedReward(RewardItem reward);

    public void onRewardedAdFailedToShow(AdError error) {}
}
