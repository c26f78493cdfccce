#pragma once
// What the build variant (menu::platformVersion, the CMake option CORALWICK_PLATFORM_VERSION) switches.
// Kept as functions of the variant so every variant's rule can be checked in any build.

// Advertising (banner and interstitial) runs only in variants 0 and 3; in every other variant no
// advertising object is created and the placement operations do nothing.
constexpr bool advertisingActive(int platformVersion) { return platformVersion == 0 || platformVersion == 3; }
