#pragma once
// Included by exactly one source file of each test program that draws through Mesa's software GL.
//
// Mesa unloads its driver before the sanitizer's leak check at exit, so what the driver keeps for the
// whole process shows as leaks in an unknown module that no suppression can name. These programs
// therefore run without the exit leak check; leaks of our own code are checked by every other suite,
// by the valgrind test of a played game and by the demo soak under the sanitizers. An ASAN_OPTIONS
// in the environment still overrides this default.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
