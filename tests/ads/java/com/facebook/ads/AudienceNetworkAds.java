package com.facebook.ads;

import android.content.Context;
import org.rimblade.standins.Stage;

// Stand-in: the first network's start.
public final class AudienceNetworkAds {
    public static boolean initialized;

    private AudienceNetworkAds() {}

    public static boolean isInitialized(Context context) {
        Stage.call("facebook isInitialized");
        return initialized;
    }

    public static void initialize(Context context) {
        Stage.call("facebook initialize");
        initialized = true;
    }
}
