// Stand-in for the Android class of the same name, for the JNI bridge test.
package android.os;

public interface Parcelable {}
