package com.facebook.ads;

// Stand-in: a rewarded video's reports.
public interface RewardedVideoAdListener extends AdListener {
    void onRewardedVideoCompleted();

    void onRewardedVideoClosed();
}
