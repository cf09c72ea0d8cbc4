// Placeholder definitions so everything links while the layer is written.
#include "pc/backend.h"

namespace pc {
bool startTerminal(const std::string&, const std::vector<std::string>&) { return false; }
void stopTerminal() {}
}  // namespace pc
