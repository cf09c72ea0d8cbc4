// Text between the DOS side (menu files, batch files, the screen: code page
// 437) and the host. Where the host's locale is UTF-8, text that leaves for
// the host (a command line, an argument, a name in a host path) goes as
// UTF-8, and host names come back as their CP437 bytes where the code page
// has every character of them; a name it cannot hold stays as the host
// spells it. Elsewhere bytes pass unchanged.
#pragma once
#include <string>
#include <string_view>

namespace pc::text {

// LC_ALL, else LC_CTYPE, else LANG names a UTF-8 character set.
bool hostIsUtf8();
// DOS text as the host reads it. Text that is UTF-8 already (a host name
// that came back as it was, ASCII) is left as it is.
std::string hostTextOf(std::string_view dosText);
// A host name as the DOS side shows and matches it.
std::string dosTextOf(std::string_view hostText);

}  // namespace pc::text
