package com.google.android.gms.ads;

// Stand-in: what a banner view or an interstitial reports.
public abstract class AdListener {
    public void onAdLoaded() {}

    public void onAdFailedToLoad(LoadAdError error) {}

    public void onAdOpened() {}

    public void onAdClosed() {}

    public void onAdLeftApplication() {}
}
