package com.facebook.ads;

import android.content.Context;
import org.rimblade.standins.FacebookFullScreenAd;

// Stand-in: a rewarded video; loaded once the test says so.
public class RewardedVideoAd extends FacebookFullScreenAd<RewardedVideoAdListener> {
    public static RewardedVideoAd newest;
    public static RewardedVideoAd shown;  // the one shown last

    public RewardedVideoAd(Context context, String placementId) {
        super("RewardedVideoAd", placementId);
        newest = this;
    }

    public void setAdListener(RewardedVideoAdListener listener) { listenWith(listener); }

    @Override
    public boolean show() {
        shown = this;
        return super.show();
    }
}
