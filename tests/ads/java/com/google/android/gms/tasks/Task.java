package com.google.android.gms.tasks;

import org.rimblade.standins.Stage;

// Stand-in: work that ends later; the test ends it.
public final class Task<T> {
    public OnCompleteListener<T> listener;
    public boolean successful;

    public Task<T> addOnCompleteListener(OnCompleteListener<T> done) {
        Stage.call("task addOnCompleteListener");
        listener = done;
        return this;
    }

    public boolean isSuccessful() {
        return successful;
    }
}
