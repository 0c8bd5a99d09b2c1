package android.content;

// Stand-in: what starts activities.
public abstract class Context {
    public abstract void startActivity(Intent intent);
}
