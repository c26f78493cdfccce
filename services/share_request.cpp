/*
 * Builds an Android send request step by step through the Java bridge and starts it on the current
 * activity. The picture's path becomes a Java File, then a content address, which is attached
 * beside the texts before the request is started.
 */
#include "services/share_request.h"

namespace cw {

// The picture must already be written, and the authority must be that of a file provider the app
// declares whose paths cover the picture; otherwise getUriForFile throws.
void startShareRequest(JavaBridge& bridge, const std::filesystem::path& picture, const std::string& storeLink,
                       const std::string& fileProviderAuthority) {
    // JNI picks an overload by its signature. This one fits both setAction and setType; the next
    // is putExtra's form for text. The Intent they return is the request itself, so the results
    // are dropped.
    const std::string textSig = "(Ljava/lang/String;)Landroid/content/Intent;";
    const std::string extraTextSig = "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;";

    const JavaRef intentClass = bridge.findClass("android.content.Intent");
    const JavaRef request = bridge.newObject(intentClass, "()V");
    bridge.callObject(request, "setAction", textSig, {bridge.staticStringField(intentClass, "ACTION_SEND")});

    // Checked before use because the activity is both the context for the file provider and the
    // object that starts the request.
    const JavaRef activity = bridge.staticObjectField(bridge.findClass(androidPlayerClass), "currentActivity",
                                                      "Landroid/app/Activity;");
    if (!activity) throw JavaBridgeError("no running activity to share from");
    const JavaRef file = bridge.newObject(bridge.findClass("java.io.File"), "(Ljava/lang/String;)V",
                                          {picture.string()});
    const JavaRef address = bridge.callStaticObject(
        bridge.findClass("androidx.core.content.FileProvider"), "getUriForFile",
        "(Landroid/content/Context;Ljava/lang/String;Ljava/io/File;)Landroid/net/Uri;",
        {activity, fileProviderAuthority, file});

    // The address needs putExtra's Parcelable overload, since a Uri is not a string.
    bridge.callObject(request, "putExtra", "(Ljava/lang/String;Landroid/os/Parcelable;)Landroid/content/Intent;",
                      {bridge.staticStringField(intentClass, "EXTRA_STREAM"), address});
    bridge.callObject(request, "putExtra", extraTextSig,
                      {bridge.staticStringField(intentClass, "EXTRA_TITLE"), std::string(shareTitle)});
    bridge.callObject(request, "putExtra", extraTextSig,
                      {bridge.staticStringField(intentClass, "EXTRA_SUBJECT"), std::string(shareSubject)});
    bridge.callObject(request, "putExtra", extraTextSig,
                      {bridge.staticStringField(intentClass, "EXTRA_TEXT"), storeLink});
    bridge.callObject(request, "setType", textSig, {std::string(shareMimeType)});
    // Without this flag the receiving app could not open the address, as the provider grants
    // access per request.
    bridge.callObject(request, "addFlags", "(I)Landroid/content/Intent;",
                      {bridge.staticIntField(intentClass, "FLAG_GRANT_READ_URI_PERMISSION")});

    bridge.callVoid(activity, "startActivity", "(Landroid/content/Intent;)V", {request});
}

}  // namespace cw
