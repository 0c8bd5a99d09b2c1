package androidx.core.content;

import android.content.Context;
import android.net.Uri;
import java.io.File;
import org.rimblade.standins.Journal;

// Stand-in: hands out content addresses for files under its one root, and refuses any other
// file as the real one does.
public class FileProvider {
    public static String root = "/";

    public static Uri getUriForFile(Context context, String authority, File file) {
        Journal.add("getUriForFile " + context.getClass().getName() + " " + authority + " "
                + file.getPath());
        if (!file.getPath().startsWith(root)) {
            throw new IllegalArgumentException("Failed to find configured root that contains "
                    + file.getPath());
        }
        return new Uri("content://" + authority + "/" + file.getName());
    }
}
