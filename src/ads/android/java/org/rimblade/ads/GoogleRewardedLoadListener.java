package org.rimblade.ads;

import com.google.android.gms.ads.LoadAdError;
import com.google.android.gms.ads.rewarded.RewardedAdLoadCallback;

// How one rewarded ad of the second network's load ended, to the game by name.
public final class GoogleRewardedLoadListener extends RewardedAdLoadCallback {
    private final int sink;
    private final int ad;

    public GoogleRewardedLoadListener(int sink, int ad) {
        this.sink = sink;
        this.ad = ad;
    }

    @Override
    public void onRewardedAdLoaded() {
        NativeAdEvents.event(sink, ad, "loaded", "");
    }

    @Override
    public void onRewardedAdFailedToLoad(LoadAdError error) {
        NativeAdEvents.event(sink, ad, "failed", error != null ? error.getMessage() : "");
    }
}
