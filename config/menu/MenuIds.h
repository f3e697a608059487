// orlocfg: resource ids of the Menu page and the Font dialog; shared by the resource script and the code.
#pragma once

#define IDD_MENUPAGE 113
