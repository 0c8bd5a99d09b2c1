package android.content;

import android.os.Parcelable;
import java.util.LinkedHashMap;
import java.util.Map;
import org.rimblade.standins.Journal;

// Stand-in with the constants and methods of Android's own, each call written to the journal.
public class Intent {
    public static final String ACTION_SEND = "android.intent.action.SEND";
    public static final String ACTION_CHOOSER = "android.intent.action.CHOOSER";
    public static final String EXTRA_STREAM = "android.intent.extra.STREAM";
    public static final String EXTRA_TEXT = "android.intent.extra.TEXT";
    public static final String EXTRA_INTENT = "android.intent.extra.INTENT";
    public static final String EXTRA_TITLE = "android.intent.extra.TITLE";
    public static final int FLAG_GRANT_READ_URI_PERMISSION = 1;

    public String action;
    public String type;
    public int flags;
    public final Map<String, Object> extras = new LinkedHashMap<>();

    public Intent() {
        Journal.add("new Intent");
    }

    public Intent setAction(String action) {
        Journal.add("setAction " + action);
        this.action = action;
        return this;
    }

    public Intent setType(String type) {
        Journal.add("setType " + type);
        this.type = type;
        return this;
    }

    public Intent addFlags(int flags) {
        Journal.add("addFlags " + flags);
        this.flags |= flags;
        return this;
    }

    public Intent putExtra(String name, String value) {
        Journal.add("putExtra " + name + " text " + value);
        extras.put(name, value);
        return this;
    }

    public Intent putExtra(String name, Parcelable value) {
        Journal.add("putExtra " + name + " parcelable " + value);
        extras.put(name, value);
        return this;
    }

    public static Intent createChooser(Intent target, CharSequence title) {
        Journal.add("createChooser " + title);
        Intent chooser = new Intent();
        chooser.action = ACTION_CHOOSER;
        chooser.extras.put(EXTRA_INTENT, target);
        chooser.extras.put(EXTRA_TITLE, title);
        return chooser;
    }

    // "ACTION TYPE flags=N {extras}", with a chooser's target inside.
    public String describe() {
        StringBuilder out = new StringBuilder(action + " " + type + " flags=" + flags + " {");
        String separator = "";
        for (Map.Entry<String, Object> extra : extras.entrySet()) {
            Object value = extra.getValue();
            out.append(separator).append(extra.getKey()).append('=');
            out.append(value instanceof Intent ? ((Intent) value).describe() : String.valueOf(value));
            separator = ", ";
        }
        return out.append('}').toString();
    }
}
