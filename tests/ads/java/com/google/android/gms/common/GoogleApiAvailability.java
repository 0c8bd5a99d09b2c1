package com.google.android.gms.common;

import android.app.Activity;
import com.google.android.gms.tasks.Task;
import org.rimblade.standins.Stage;

// Stand-in: the check of the services the analytics SDK needs.
public final class GoogleApiAvailability {
    private static final GoogleApiAvailability instance = new GoogleApiAvailability();
    public static Task<Void> check;

    public static GoogleApiAvailability getInstance() {
        return instance;
    }

    public Task<Void> makeGooglePlayServicesAvailable(Activity activity) {
        Stage.call("analytics makeGooglePlayServicesAvailable");
        check = new Task<>();
        return check;
    }
}
