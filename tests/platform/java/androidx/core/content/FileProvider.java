// Stand-in for the AndroidX class of the same name: a content address for a file in the shared folder.
package androidx.core.content;

import android.content.Context;
import android.net.Uri;
import java.io.File;

public class FileProvider {
    // The authority the app's manifest declares.
    public static final String authority = "com.coralwick.aquarium.fileprovider";

    public static Uri getUriForFile(Context context, String authority, File file) {
        if (context == null) throw new NullPointerException("context");
        if (!authority.equals(FileProvider.authority)) {
            throw new IllegalArgumentException("Couldn't find meta-data for provider with authority " + authority);
        }
        return new Uri("content://" + authority + "/files/" + file.getName(), file.getPath());
    }
}
