package org.rimblade.ads;

import com.veltra.ads.IVeltraAdsListener;
import com.veltra.ads.VeltraAds;

// The third network's one listener: placements ready, started and finished (the outcome as the
// event's name: finished, skipped or failed, the placement as its text) and errors.
public final class VeltraAdListener implements IVeltraAdsListener {
    private final int sink;

    public VeltraAdListener(int sink) {
        this.sink = sink;
    }

    private void send(String name, String text) {
        NativeAdEvents.event(sink, 0, name, text != null ? text : "");
    }

    @Override
    public void onVeltraAdsReady(String placementId) {
        send("ready", placementId);
    }

    @Override
    public void onVeltraAdsStart(String placementId) {
        send("started", placementId);
    }

    @Override
    public void onVeltraAdsFinish(String placementId, VeltraAds.FinishState result) {
        String outcome = result == VeltraAds.FinishState.COMPLETED ? "finished"
                : result == VeltraAds.FinishState.SKIPPED          ? "skipped"
                                                                   : "failed";
        send(outcome, placementId);
    }

    @Override
    public void onVeltraAdsError(VeltraAds.VeltraAdsError error, String message) {
        send("error", message);
    }
}
