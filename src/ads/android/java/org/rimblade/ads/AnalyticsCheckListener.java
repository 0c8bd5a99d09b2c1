package org.rimblade.ads;

import com.google.android.gms.tasks.OnCompleteListener;
import com.google.android.gms.tasks.Task;

// The end of the analytics SDK's dependency check, to the game: "available" when it
// succeeded, "unavailable" otherwise.
public final class AnalyticsCheckListener implements OnCompleteListener<Void> {
    private final int sink;

    public AnalyticsCheckListener(int sink) {
        this.sink = sink;
    }

    @Override
    public void onComplete(Task<Void> task) {
        NativeAdEvents.event(sink, 0, "dependencies",
                task.isSuccessful() ? "available" : "unavailable");
    }
}
