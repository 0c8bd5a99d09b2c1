package com.google.android.gms.ads;

// Stand-in: the standard banner size.
public final class AdSize {
    public static final AdSize BANNER = new AdSize();

    private AdSize() {}

    @Override
    public String toString() {
        return "320x50";
    }
}
