package org.rimblade.ads;

// Where the ad networks' callbacks cross into the game. Each listener of ours forwards every
// callback here with the number of the game's receiver (one per SDK), the number of the ad
// object it belongs to (0 for the SDK itself), the event's name and its text (a message or a
// placement). The game registers the native side before it makes its first listener; it takes
// the event on whatever thread calls it and never calls back into Java from there.
public final class NativeAdEvents {
    private NativeAdEvents() {}

    public static native void event(int sink, int ad, String name, String text);
}
