package com.facebook.ads;

import android.content.Context;
import org.rimblade.standins.FacebookFullScreenAd;

// Stand-in: a full-screen interstitial; loaded once the test says so.
public class InterstitialAd extends FacebookFullScreenAd<InterstitialAdListener> {
    public static InterstitialAd newest;

    public InterstitialAd(Context context, String placementId) {
        super("InterstitialAd", placementId);
        newest = this;
    }

    public void setAdListener(InterstitialAdListener listener) { listenWith(listener); }
}
