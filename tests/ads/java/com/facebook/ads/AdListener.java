package com.facebook.ads;

// Stand-in: what every ad object reports.
public interface AdListener {
    void onError(Ad ad, AdError error);

    void onAdLoaded(Ad ad);

    void onAdClicked(Ad ad);

    void onLoggingImpression(Ad ad);
}
