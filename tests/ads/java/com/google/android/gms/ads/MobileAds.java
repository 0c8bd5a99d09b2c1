package com.google.android.gms.ads;

import android.content.Context;
import com.google.android.gms.ads.initialization.OnInitializationCompleteListener;
import org.rimblade.standins.Stage;

// Stand-in: the second network's start; the test says when it completes.
public final class MobileAds {
    public static OnInitializationCompleteListener listener;

    private MobileAds() {}

    public static void initialize(Context context, OnInitializationCompleteListener done) {
        Stage.call("google initialize");
        listener = done;
    }
}
