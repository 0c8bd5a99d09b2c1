package com.facebook.ads;

// Stand-in: a rewarded video's reports with the server's word on the reward.
public interface S2SRewardedVideoAdListener extends RewardedVideoAdListener {
    void onRewardServerFailed();

    void onRewardServerSuccess();
}
