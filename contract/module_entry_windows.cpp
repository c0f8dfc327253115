// The module's entry hook on Windows. The loader calls it when a process or
// thread attaches or detaches; a gauge module sets nothing up there and
// reports success for every reason.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
