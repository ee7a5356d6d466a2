#pragma once

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

// Whether the Windows build runs under Wine, which emulates some of what Windows does instead
// of doing it: tests that depend on such a detail say so and step aside there, and still run
// on Windows itself.
inline bool BajoWine()
{
#ifdef _WIN32
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
#else
    return false;
#endif
}
