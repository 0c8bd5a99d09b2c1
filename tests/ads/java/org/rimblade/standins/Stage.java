package org.rimblade.standins;

// What the stand-in SDKs share: each call they are given is written to the journal, a call
// whose line starts with `refused` throws, as a real SDK may, and while `failLoadsWith` is set
// every load fails with it at once, inside the load call itself.
public final class Stage {
    public static String refused = "";
    public static String failLoadsWith = "";

    private Stage() {}

    public static void call(String line) {
        Journal.add(line);
        if (!refused.isEmpty() && line.startsWith(refused)) {
            throw new IllegalStateException("refused: " + line);
        }
    }

    public static boolean failingLoads() {
        return !failLoadsWith.isEmpty();
    }

    public static void reset() {
        refused = "";
        failLoadsWith = "";
        Journal.clear();
    }
}
