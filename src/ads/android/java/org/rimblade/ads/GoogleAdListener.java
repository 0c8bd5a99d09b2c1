package org.rimblade.ads;

import com.google.android.gms.ads.AdListener;
import com.google.android.gms.ads.LoadAdError;
import com.google.android.gms.ads.initialization.InitializationStatus;
import com.google.android.gms.ads.initialization.OnInitializationCompleteListener;

// The second network's listener of a banner view or an interstitial (and, with ad 0, of the
// SDK's start): every event goes to the game by name, on the thread the SDK raised it on.
public final class GoogleAdListener extends AdListener
        implements OnInitializationCompleteListener {
    private final int sink;
    private final int ad;

    public GoogleAdListener(int sink, int ad) {
        this.sink = sink;
        this.ad = ad;
    }

    private void send(String name, String text) {
        NativeAdEvents.event(sink, ad, name, text);
    }

    @Override
    public void onInitializationComplete(InitializationStatus status) {
        send("init", "");
    }

    @Override
    public void onAdLoaded() {
        send("loaded", "");
    }

    @Override
    public void onAdFailedToLoad(LoadAdError error) {
        send("failed", error != null ? error.getMessage() : "");
    }

    @Override
    public void onAdOpened() {
        send("opening", "");
    }

    @Override
    public void onAdClosed() {
        send("closed", "");
    }

    @Override
    public void onAdLeftApplication() {
        send("left_application", "");
    }
}
