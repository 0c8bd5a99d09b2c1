package com.google.android.gms.ads;

// Stand-in: why a load failed.
public class LoadAdError extends AdError {
    public LoadAdError(String message) {
        super(message);
    }
}
