package com.google.android.gms.ads.rewarded;

// Stand-in: what the player earned (not looked at).
public interface RewardItem {}
