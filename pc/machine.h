// The PC's own records as a whole.
#pragma once

namespace pc {

// Puts every record of the services back as a fresh machine has them (text
// mode 3, NumLock on, the whole heap free, the speaker silent). The program's
// reset walks this after its own records.
void resetServices();

}  // namespace pc
