package com.google.android.gms.ads;

import android.content.Context;
import android.view.View;
import org.rimblade.standins.Stage;

// Stand-in: a banner view of the second network.
public final class AdView extends View {
    public static AdView newest;
    public AdListener listener;
    private String id = "";

    public AdView(Context context) {
        Stage.call("google new AdView");
        newest = this;
    }

    public void setAdSize(AdSize size) {
        Stage.call("google AdView.setAdSize " + size);
    }

    public void setAdUnitId(String adUnitId) {
        Stage.call("google AdView.setAdUnitId " + adUnitId);
        id = adUnitId;
    }

    public void setAdListener(AdListener listener) {
        Stage.call("google AdView.setAdListener " + id);
        this.listener = listener;
    }

    public void loadAd(AdRequest request) {
        Stage.call("google AdView.loadAd " + id + " " + request);
        if (Stage.failingLoads()) {
            listener.onAdFailedToLoad(new LoadAdError(Stage.failLoadsWith));
        }
    }

    public void destroy() {
        Stage.call("google AdView.destroy " + id);
    }
}
