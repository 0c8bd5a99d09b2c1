package android.net;

import android.os.Parcelable;
import org.rimblade.standins.Journal;

// Stand-in: an address.
public final class Uri implements Parcelable {
    private final String text;

    public Uri(String text) {
        this.text = text;
    }

    public static Uri parse(String text) {
        Journal.add("parse " + text);
        return new Uri(text);
    }

    @Override
    public String toString() {
        return text;
    }
}
