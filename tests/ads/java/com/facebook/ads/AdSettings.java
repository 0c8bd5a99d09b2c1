package com.facebook.ads;

import org.rimblade.standins.Stage;

// Stand-in: the first network's settings.
public final class AdSettings {
    private AdSettings() {}

    public static void setUrlPrefix(String prefix) {
        Stage.call("facebook setUrlPrefix '" + prefix + "'");
    }
}
