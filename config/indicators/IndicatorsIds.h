// orlocfg: resource ids of the battery and memory pages; shared by the resource script and the code.
#pragma once

#define IDD_BATTERYPAGE 173
#define IDD_MEMORYPAGE 159
