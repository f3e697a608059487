// orlocfg.exe: the configuration program.
#include <windows.h>

#include "config/app/ConfigRun.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) { return config::RunConfig(instance); }
