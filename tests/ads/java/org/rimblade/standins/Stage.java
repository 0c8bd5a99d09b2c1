package org.rimblade.standins;

// What the stand-in SDKs share: each call they are given is written to the journal, and a call
// whose line starts with `refused` throws, as a real SDK may.
public final class Stage {
    public static String refused = "";

    private Stage() {}

    public static void call(String line) {
        Journal.add(line);
        if (!refused.isEmpty() && line.startsWith(refused)) {
            throw new IllegalStateException("refused: " + line);
        }
    }

    public static void reset() {
        refused = "";
        Journal.clear();
    }
}
