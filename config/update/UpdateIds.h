// orlocfg: resource ids of the Update page; shared by the resource script and the code.
#pragma once

#define IDD_UPDATEPAGE 170
