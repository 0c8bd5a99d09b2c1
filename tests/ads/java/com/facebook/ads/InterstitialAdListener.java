package com.facebook.ads;

// Stand-in: an interstitial's reports.
public interface InterstitialAdListener extends AdListener {
    void onInterstitialDisplayed(Ad ad);

    void onInterstitialDismissed(Ad ad);
}
