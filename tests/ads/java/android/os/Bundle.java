package android.os;

import java.util.LinkedHashMap;
import java.util.Map;

// Stand-in: named values.
public final class Bundle {
    private final Map<String, String> values = new LinkedHashMap<>();

    public void putString(String key, String value) {
        values.put(key, value);
    }

    @Override
    public String toString() {
        return values.toString();
    }
}
