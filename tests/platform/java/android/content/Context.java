// Stand-in for the Android class of the same name.
package android.content;

public class Context {}
