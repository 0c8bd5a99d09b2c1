package org.rimblade.standins;

import java.util.ArrayList;
import java.util.List;

// What the stand-in Android classes were asked, one line per call, in order.
public final class Journal {
    private static final List<String> lines = new ArrayList<>();

    private Journal() {}

    public static void add(String line) {
        lines.add(line);
    }

    public static void clear() {
        lines.clear();
    }

    // The lines joined by newlines; characters outside ASCII written as a backslash, "u" and
    // four hex digits, so the test sees exactly which UTF-16 units arrived.
    public static String text() {
        StringBuilder out = new StringBuilder();
        for (String line : lines) {
            if (out.length() > 0) {
                out.append('\n');
            }
            for (int i = 0; i < line.length(); ++i) {
                char c = line.charAt(i);
                if (c < 128) {
                    out.append(c);
                } else {
                    out.append(String.format("\\u%04x", (int) c));
                }
            }
        }
        return out.toString();
    }
}
