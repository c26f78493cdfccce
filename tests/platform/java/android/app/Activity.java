// Stand-in for the Android class of the same name: describes the request it was asked to start.
package android.app;

import android.content.Intent;

public class Activity extends android.content.Context {
    // The last request started, as Intent.describe() gives it.
    public static String lastRequest = "";

    public void startActivity(Intent intent) {
        if (intent == null) throw new NullPointerException("intent");
        lastRequest = intent.describe();
    }
}
