// Stand-in for the Android class of the same name, with the real constants and method signatures.
package android.content;

import android.net.Uri;
import android.os.Parcelable;
import java.util.TreeMap;

public class Intent {
    public static final String ACTION_SEND = "android.intent.action.SEND";
    public static final String EXTRA_STREAM = "android.intent.extra.STREAM";
    public static final String EXTRA_TITLE = "android.intent.extra.TITLE";
    public static final String EXTRA_SUBJECT = "android.intent.extra.SUBJECT";
    public static final String EXTRA_TEXT = "android.intent.extra.TEXT";
    public static final int FLAG_GRANT_READ_URI_PERMISSION = 1;

    private String action = "";
    private String type = "";
    private int flags;
    private final TreeMap<String, Object> extras = new TreeMap<>();

    public Intent setAction(String action) { this.action = action; return this; }
    public Intent setType(String type) { this.type = type; return this; }
    public Intent addFlags(int flags) { this.flags |= flags; return this; }
    public Intent putExtra(String name, String value) { extras.put(name, value); return this; }
    public Intent putExtra(String name, Parcelable value) { extras.put(name, value); return this; }

    // The request as lines "action=", "type=", "flags=", "extra <name>=<value>", "file=", read by the test.
    public String describe() {
        StringBuilder out = new StringBuilder();
        out.append("action=").append(action).append('\n');
        out.append("type=").append(type).append('\n');
        out.append("flags=").append(flags).append('\n');
        for (java.util.Map.Entry<String, Object> extra : extras.entrySet()) {
            out.append("extra ").append(extra.getKey()).append('=').append(extra.getValue()).append('\n');
        }
        Object stream = extras.get(EXTRA_STREAM);
        out.append("file=").append(stream instanceof Uri ? ((Uri) stream).getPath() : "").append('\n');
        return out.toString();
    }
}
