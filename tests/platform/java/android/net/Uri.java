// Stand-in for the Android class of the same name: an address, and the file it stands for.
package android.net;

public final class Uri implements android.os.Parcelable {
    private final String address;
    private final String path;

    public Uri(String address, String path) {
        this.address = address;
        this.path = path;
    }

    public String getPath() { return path; }

    @Override
    public String toString() { return address; }
}
