#include "dos/core/launcher.h"
#include "dos/tools/settings.h"
#include "dos/ui/screen.h"

// Items do not run in this version: the menu screen stays as it is, and
// openMenu is left alone so the run cycle goes on with the menu.
void runItem() { textAttr = activeColors[Normal]; }
