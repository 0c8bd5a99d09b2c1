package org.rimblade.ads;

import com.google.android.gms.ads.AdError;
import com.google.android.gms.ads.rewarded.RewardItem;
import com.google.android.gms.ads.rewarded.RewardedAdCallback;

// What one shown rewarded ad of the second network did, to the game by name.
public final class GoogleRewardedShowListener extends RewardedAdCallback {
    private final int sink;
    private final int ad;

    public GoogleRewardedShowListener(int sink, int ad) {
        this.sink = sink;
        this.ad = ad;
    }

    private void send(String name, String text) {
        NativeAdEvents.event(sink, ad, name, text);
    }

    @Override
    public void onRewardedAdOpened() {
        send("opening", "");
    }

    @Override
    public void onRewardedAdFailedToShow(AdError error) {
        send("failed_to_show", error != null ? error.getMessage() : "");
    }

    @Override
    public void onUserEarnedReward(RewardItem reward) {
        send("earned", "");
    }

    @Override
    public void onRewardedAdClosed() {
        send("closed", "");
    }
}
