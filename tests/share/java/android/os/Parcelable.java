package android.os;

// Stand-in: what can travel in an intent.
public interface Parcelable {}
