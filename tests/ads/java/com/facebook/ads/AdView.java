package com.facebook.ads;

import android.content.Context;
import android.view.View;
import org.rimblade.standins.Stage;

// Stand-in: a banner view; the newest one is the one the test's events go to.
public class AdView extends View implements Ad {
    public static AdView newest;
    public AdListener listener;
    private final String id;

    public AdView(Context context, String placementId, AdSize size) {
        Stage.call("facebook new AdView " + placementId + " " + size.height);
        id = placementId;
        newest = this;
    }

    public void setAdListener(AdListener listener) {
        Stage.call("facebook AdView.setAdListener " + id);
        this.listener = listener;
    }

    public void loadAd() {
        Stage.call("facebook AdView.loadAd " + id);
        if (Stage.failingLoads()) {
            listener.onError(this, new AdError(Stage.failLoadsWith));
        }
    }

    public boolean isAdInvalidated() {
        return false;
    }

    public void destroy() {
        Stage.call("facebook AdView.destroy " + id);
    }
}
