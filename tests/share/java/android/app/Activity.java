package android.app;

import android.content.Context;
import android.content.Intent;
import org.rimblade.standins.Journal;

// Stand-in: the running activity; keeps the intent it was started with.
public class Activity extends Context {
    public Intent started;

    @Override
    public void startActivity(Intent intent) {
        started = intent;
        Journal.add("startActivity " + intent.describe());
    }
}
