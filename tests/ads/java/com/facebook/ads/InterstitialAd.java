package com.facebook.ads;

import android.content.Context;
import org.rimblade.standins.Stage;

// Stand-in: a full-screen interstitial; loaded once the test says so.
public class InterstitialAd implements Ad {
    public static InterstitialAd newest;
    public InterstitialAdListener listener;
    public boolean loaded;
    private final String id;

    public InterstitialAd(Context context, String placementId) {
        Stage.call("facebook new InterstitialAd " + placementId);
        id = placementId;
        newest = this;
    }

    public void setAdListener(InterstitialAdListener listener) {
        Stage.call("facebook InterstitialAd.setAdListener " + id);
        this.listener = listener;
    }

    public void loadAd() {
        Stage.call("facebook InterstitialAd.loadAd " + id);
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
        Stage.call("facebook InterstitialAd.show " + id);
        return loaded;
    }

    public void destroy() {
        Stage.call("facebook InterstitialAd.destroy " + id);
    }
}
