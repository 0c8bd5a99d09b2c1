package com.facebook.ads;

import android.content.Context;
import org.rimblade.standins.Stage;

// Stand-in: a rewarded video; loaded once the test says so.
public class RewardedVideoAd implements Ad {
    public static RewardedVideoAd newest;
    public RewardedVideoAdListener listener;
    public boolean loaded;
    private final String id;

    public RewardedVideoAd(Context context, String placementId) {
        Stage.call("facebook new RewardedVideoAd " + placementId);
        id = placementId;
        newest = this;
    }

    public void setAdListener(RewardedVideoAdListener listener) {
        Stage.call("facebook RewardedVideoAd.setAdListener " + id);
        this.listener = listener;
    }

    public void loadAd() {
        Stage.call("facebook RewardedVideoAd.loadAd " + id);
        if (Stage.failingLoads()) {
            listener.onError(this, new AdError(Stage.failLoadsWith));
        }
    }

    public boolean isAdLoaded() {
        return loaded;
    }

    public boolean isAdInvalidated() {
        return false;
    }

    public boolean show() {
        Stage.call("facebook RewardedVideoAd.show " + id);
        return loaded;
    }

    public void destroy() {
        Stage.call("facebook RewardedVideoAd.destroy " + id);
    }
}
