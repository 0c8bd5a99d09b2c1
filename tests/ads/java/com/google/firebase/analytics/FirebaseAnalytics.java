package com.google.firebase.analytics;

import android.content.Context;
import org.rimblade.standins.Stage;

// Stand-in: the analytics SDK's collection switch.
public final class FirebaseAnalytics {
    private static final FirebaseAnalytics instance = new FirebaseAnalytics();

    public static FirebaseAnalytics getInstance(Context context) {
        return instance;
    }

    public void setAnalyticsCollectionEnabled(boolean enabled) {
        Stage.call("analytics setAnalyticsCollectionEnabled " + enabled);
    }
}
