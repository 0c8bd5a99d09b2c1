package org.rimblade.standins;

import com.facebook.ads.Ad;
import com.facebook.ads.AdError;
import com.facebook.ads.AdListener;

// What the first network's full-screen stand-ins share: each call is recorded under the
// class's name and the placement; loaded once the test says so.
public abstract class FacebookFullScreenAd<L extends AdListener> implements Ad {
    public L listener;
    public boolean loaded;
    private final String name;
    private final String id;

    protected FacebookFullScreenAd(String name, String placementId) {
        Stage.call("facebook new " + name + " " + placementId);
        this.name = name;
        id = placementId;
    }

    protected void listenWith(L listener) {
        record("setAdListener");
        this.listener = listener;
    }

    public void loadAd() {
        record("loadAd");
        if (Stage.failingLoads()) {
            listener.onError(this, new AdError(Stage.failLoadsWith));
        }
    }

    public boolean isAdLoaded() { return loaded; }

    public boolean isAdInvalidated() { return false; }

    public boolean show() {
        record("show");
        return loaded;
    }

    public void destroy() { record("destroy"); }

    private void record(String method) { Stage.call("facebook " + name + "." + method + " " + id); }
}
