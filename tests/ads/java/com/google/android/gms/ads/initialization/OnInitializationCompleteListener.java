package com.google.android.gms.ads.initialization;

// Stand-in: told once the second network has started.
public interface OnInitializationCompleteListener {
    void onInitializationComplete(InitializationStatus status);
}
