package com.facebook.ads;

// Stand-in: banner sizes by height.
public final class AdSize {
    public static final AdSize BANNER_HEIGHT_50 = new AdSize(50);
    public static final AdSize BANNER_HEIGHT_90 = new AdSize(90);

    public final int height;

    private AdSize(int height) {
        this.height = height;
    }
}
