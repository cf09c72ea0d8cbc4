#include "dos/core/launcher.h"

void runItem() {}
