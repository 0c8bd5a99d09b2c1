package org.rimblade.ads;

import com.facebook.ads.Ad;
import com.facebook.ads.AdError;
import com.facebook.ads.AdListener;
import com.facebook.ads.InterstitialAdExtendedListener;
import com.facebook.ads.RewardedVideoAdExtendedListener;
import com.facebook.ads.S2SRewardedVideoAdListener;

// The first network's listener for one ad object (banner, interstitial or rewarded video):
// every callback goes to the game by name.
public final class FacebookAdListener
        implements AdListener, InterstitialAdExtendedListener, RewardedVideoAdExtendedListener,
                S2SRewardedVideoAdListener {
    private final int sink;
    private final int ad;

    public FacebookAdListener(int sink, int ad) {
        this.sink = sink;
        this.ad = ad;
    }

    private void send(String name, String text) {
        NativeAdEvents.event(sink, ad, name, text);
    }

    @Override
    public void onAdLoaded(Ad loaded) {
        send("loaded", "");
    }

    @Override
    public void onError(Ad failed, AdError error) {
        send("failed", error != null ? error.getErrorMessage() : "");
    }

    @Override
    public void onLoggingImpression(Ad shown) {
        send("impression", "");
    }

    @Override
    public void onAdClicked(Ad clicked) {
        send("clicked", "");
    }

    @Override
    public void onInterstitialDisplayed(Ad shown) {
        send("displayed", "");
    }

    @Override
    public void onInterstitialDismissed(Ad closed) {
        send("closed", "");
    }

    @Override
    public void onInterstitialActivityDestroyed() {
        send("destroyed", "");
    }

    @Override
    public void onRewardedVideoCompleted() {
        send("complete", "");
    }

    @Override
    public void onRewardedVideoClosed() {
        send("closed", "");
    }

    @Override
    public void onRewardedVideoActivityDestroyed() {
        send("destroyed", "");
    }

    @Override
    public void onRewardServerSuccess() {
        send("validated", "");
    }

    @Override
    public void onRewardServerFailed() {
        send("not_validated", "");
    }
}
