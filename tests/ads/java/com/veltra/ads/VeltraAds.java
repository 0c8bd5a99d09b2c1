package com.veltra.ads;

import android.app.Activity;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import org.rimblade.standins.Stage;

// Stand-in: the third network, placements made ready by the test.
public final class VeltraAds {
    public enum FinishState { ERROR, SKIPPED, COMPLETED }

    public enum VeltraAdsError { NOT_INITIALIZED, INTERNAL_ERROR, VIDEO_PLAYER_ERROR }

    public static final List<IVeltraAdsListener> listeners = new ArrayList<>();
    public static final Set<String> ready = new HashSet<>();

    private VeltraAds() {}

    public static void addListener(IVeltraAdsListener listener) {
        Stage.call("veltra addListener");
        listeners.add(listener);
    }

    public static void removeListener(IVeltraAdsListener listener) {
        Stage.call("veltra removeListener");
        listeners.remove(listener);
    }

    public static void initialize(Activity activity, String gameId, boolean testMode) {
        Stage.call("veltra initialize " + gameId + " " + testMode);
    }

    public static boolean isReady(String placementId) {
        return ready.contains(placementId);
    }

    public static void show(Activity activity, String placementId) {
        Stage.call("veltra show " + placementId);
    }
}
