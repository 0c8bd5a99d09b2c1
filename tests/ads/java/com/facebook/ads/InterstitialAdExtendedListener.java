package com.facebook.ads;

// Stand-in: an interstitial's reports with its screen's end.
public interface InterstitialAdExtendedListener extends InterstitialAdListener {
    void onInterstitialActivityDestroyed();
}
