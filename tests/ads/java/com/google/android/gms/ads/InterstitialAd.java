package com.google.android.gms.ads;

import android.content.Context;
import org.rimblade.standins.Stage;

// Stand-in: an interstitial of the second network; loaded once the test says so.
public final class InterstitialAd {
    public static InterstitialAd newest;
    public AdListener listener;
    public volatile boolean loaded;
    private String id = "";

    public InterstitialAd(Context context) {
        Stage.call("google new InterstitialAd");
        newest = this;
    }

    public void setAdUnitId(String adUnitId) {
        Stage.call("google InterstitialAd.setAdUnitId " + adUnitId);
        id = adUnitId;
    }

    public void setAdListener(AdListener listener) {
        Stage.call("google InterstitialAd.setAdListener " + id);
        this.listener = listener;
    }

    public void loadAd(AdRequest request) {
        Stage.call("google InterstitialAd.loadAd " + id + " " + request);
        if (Stage.failingLoads()) {
            listener.onAdFailedToLoad(new LoadAdError(Stage.failLoadsWith));
        }
    }

    public boolean isLoaded() {
        return loaded;
    }

    public void show() {
        Stage.call("google InterstitialAd.show " + id);
    }
}
