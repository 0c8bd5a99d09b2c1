package com.facebook.ads;

// Stand-in: why a load failed.
public class AdError {
    private final String message;

    public AdError(String message) {
        this.message = message;
    }

    public String getErrorMessage() {
        return message;
    }
}
