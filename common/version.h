// The one version of the system. A macro, so the Windows programs'
// resources take it too; the build reads it from here for its own version,
// and a test checks the documents and the manual page name it.
#pragma once
#define ZEL_VERSION "3.1"
