package com.google.android.gms.ads.rewarded;

import android.app.Activity;
import android.content.Context;
import com.google.android.gms.ads.AdRequest;
import org.rimblade.standins.Stage;

// Stand-in: a rewarded ad of the second network; loaded once the test says so.
public final class RewardedAd {
    public static RewardedAd newest;
    public static RewardedAd shown;  // the one shown last
    public RewardedAdLoadCallback loadCallback;
    public RewardedAdCallback showCallback;
    public volatile boolean loaded;
    private final String id;

    public RewardedAd(Context context, String adUnitId) {
        Stage.call("google new RewardedAd " + adUnitId);
        id = adUnitId;
        newest = this;
    }

    public void loadAd(AdRequest request, RewardedAdLoadCallback callback) {
        Stage.call("google RewardedAd.loadAd " + id + " " + request);
        loadCallback = callback;
        if (Stage.failingLoads()) {
            callback.onRewardedAdFailedToLoad(
                    new com.google.android.gms.ads.LoadAdError(Stage.failLoadsWith));
        }
    }

    public boolean isLoaded() {
        return loaded;
    }

    public void show(Activity activity, RewardedAdCallback callback) {
        Stage.call("google RewardedAd.show " + id);
        showCallback = callback;
        shown = this;
    }
}
