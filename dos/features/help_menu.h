// The Help menu: the document viewer and the About box.
#pragma once
#include <cstdint>
#include "pc/memory.h"

namespace zel {

// The Help menu's line chosen last, and the viewer while it shows a document.
struct HelpState {
    char lastLetter = 0;
    pc::memory::Block<std::uint8_t> docText;   // 8003 bytes while the viewer runs
    int docLength = 0;                 // with the CR LF appended
    int docTop = 0;                    // offset of the first line shown
    int docLastTop = 0;                // the greatest docTop
};
extern HelpState help;

void helpMenu();
// 'H' how to use (ZEL.DOC, or ZEL-LITE.DOC with limited menus), 'E' how to edit.
void viewDocument(char letter);
void showAbout();
// A click on the viewer (screen column and row, 0-based).
void viewerClick(int column, int row);

}  // namespace zel
