package com.google.android.gms.ads;

// Stand-in: why something failed.
public class AdError {
    private final String message;

    public AdError(String message) {
        this.message = message;
    }

    public String getMessage() {
        return message;
    }
}
