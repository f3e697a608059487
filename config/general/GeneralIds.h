// orlocfg: resource ids of the General page (language, colour scheme, close method, autorun) and the About box; shared by the resource script and the code.
#pragma once

#define IDD_GENERALPAGE 152
