#include "dos/core/text_file.h"

int openTextRead(TextFile&, std::string_view) { return 2; }
int openTextWrite(TextFile&, std::string_view) { return 5; }
bool textEof(TextFile&) { return true; }
std::string readTextLine(TextFile&, std::size_t) { return {}; }
int writeTextLine(TextFile&, std::string_view) { return 0; }
int closeText(TextFile&) { return 0; }
