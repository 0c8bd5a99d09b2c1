package com.google.android.gms.tasks;

// Stand-in: told when a task ends.
public interface OnCompleteListener<T> {
    void onComplete(Task<T> task);
}
