#include "dos/ui/line_editor.h"

LineEditor editor;

void runLineEditor() {}
void askPassword() {}
int pickWordUnderMouse() { return 0; }
